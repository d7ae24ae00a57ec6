#pragma once
// A display container that loads a library or a picture from a game path in the application folder
// and then holds its content as its one child: a fresh instance of the library's root timeline, or a
// Bitmap of the picture. Paths ending in .png, .jpg or .jpeg are pictures; others are libraries (".kpa"
// is added to a path without an extension).
//
// Events on contentLoaderInfo(), never inside load(): LoadEvent::PROGRESS (at least one before the
// end), then Event::COMPLETE with the content in place, or LoadEvent::IO_ERROR naming the file and the
// fault. Event::CANCEL on the loader itself when close(), unload() or a new load() cuts a running load
// short. A new load replaces the content only when it completes. The loader must be shared-owned.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Event.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class FileRead;
class Loader;

class LoadEvent : public Event {
public:
    static inline const std::string PROGRESS = "progress";
    static inline const std::string IO_ERROR = "ioError";

    LoadEvent(const std::string& type, uint64_t loaded, uint64_t total, std::string text = {})
        : Event(type), bytesLoaded(loaded), bytesTotal(total), text(std::move(text)) {}

    uint64_t bytesLoaded, bytesTotal;
    std::string text;
};

// What the loader reports of its load.
class LoaderInfo : public EventDispatcher {
public:
    explicit LoaderInfo(Loader* loader) : loader_(loader) {}
    // The game path asked for (as given to load).
    const std::string& url() const { return url_; }
    uint64_t bytesLoaded() const { return loaded_; }
    uint64_t bytesTotal() const { return total_; }
    // The loader (nullptr once it is gone) and its content.
    Loader* loader() const { return loader_; }
    DisplayObjectPtr content() const;

private:
    friend class Loader;
    Loader* loader_;
    std::string url_;
    uint64_t loaded_ = 0, total_ = 0;
};

class Loader : public DisplayObjectContainer {
public:
    Loader();
    ~Loader() override;

    void load(const std::string& path, SymbolSpace space = SymbolSpace::Own);
    // Cancels a running load.
    void close();
    // Cancels a running load and takes the content away.
    void unload();
    // As unload, stopping every clip in the content first.
    void unloadAndStop();

    // nullptr while the loader holds nothing.
    const DisplayObjectPtr& content() const { return content_; }
    template <typename T>
    std::shared_ptr<T> contentAs() const { return std::dynamic_pointer_cast<T>(content_); }
    bool empty() const { return content_ == nullptr; }
    // The library of the content, nullptr for a picture or nothing.
    const LibraryPtr& library() const { return library_; }
    bool loading() const { return read_ != nullptr; }

    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return info_; }

    // The file a game path names (".kpa" added to a library path without an extension).
    static std::string filePath(const std::string& path);
    static constexpr const char* LIBRARY_EXTENSION = ".kpa";

private:
    void finish(const std::string& file, const std::string& bytes, SymbolSpace space);
    void failLoad(const std::string& text, bool logged = false);
    void setContent(DisplayObjectPtr content, LibraryPtr library);
    bool cancelRunning();

    std::shared_ptr<LoaderInfo> info_;
    std::shared_ptr<FileRead> read_;
    DisplayObjectPtr content_;
    LibraryPtr library_;
};

using LoaderPtr = std::shared_ptr<Loader>;

}  // namespace rt
