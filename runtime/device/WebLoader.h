#pragma once
// Loads one web request at a time, asynchronously. Replies are polled once per display frame (the
// Network phase) and delivered as events on the main thread, never inside load():
//   WebEvent::PROGRESS  bytes loaded and total (0 when the server gives no length), when they move
//   Event::COMPLETE     the reply is in data() (text or binary bytes alike)
//   WebEvent::IO_ERROR  text() says why: no address, not http(s), refused, timed out, HTTP status >= 400,
//                       reply too large (past the request's maxBytes)
// The transfer keeps the loader alive until it ends, so a caller may let go of it. The loader must be
// shared-owned (std::make_shared).
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/device/WebRequest.h"

namespace rt {

class WebEvent : public Event {
public:
    static inline const std::string PROGRESS = "progress";
    static inline const std::string IO_ERROR = "ioError";

    WebEvent(const std::string& type, uint64_t loaded, uint64_t total, std::string text = {}, int status = 0)
        : Event(type), bytesLoaded(loaded), bytesTotal(total), text(std::move(text)), status(status) {}

    uint64_t bytesLoaded, bytesTotal;
    std::string text;
    int status;  // the HTTP status, 0 when no reply came
};

class WebLoader : public EventDispatcher {
public:
    ~WebLoader() override;

    // Starts the request; one already running on this loader is cancelled first.
    void load(const WebRequest& request);
    // Cancels a running request; nothing more is delivered for it.
    void close();
    bool busy() const { return busy_; }

    const std::string& data() const { return data_; }
    int status() const { return status_; }
    uint64_t bytesLoaded() const { return loaded_; }
    uint64_t bytesTotal() const { return total_; }

private:
    friend class Web;
    void finish(int status, std::string data);
    void fail(int status, std::string text);
    void progress(uint64_t loaded, uint64_t total);

    std::string data_;
    int status_ = 0;
    uint64_t loaded_ = 0, total_ = 0;
    bool busy_ = false;
    uint64_t transfer_ = 0;  // id of the running transfer, 0 when none
};

// The transfer engine behind every loader (libcurl's multi interface).
class Web {
public:
    // Moves transfers on and delivers what has happened; waitMs > 0 waits up to that long for
    // activity first (tests). The display-frame loop calls it with 0 at the Network phase.
    static void poll(int waitMs = 0);
    static size_t active();
    // Cancels everything and frees the engine (program end, tests).
    static void shutdown();
};

}  // namespace rt
