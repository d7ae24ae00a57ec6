#pragma once
// The base of the stand-ins for the mobile services a desktop lacks (notifications, the two advert
// networks, the leaderboard, the share sheet, analytics). Each one records every call it gets, in
// order, as a line of words ("showBanner BANNER CENTER TOP 0 0"), answers as a device without the
// service would (unsupported, nothing shown, no events), and can be switched on and driven by tests
// to answer otherwise: the service's events are sent through answer().
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/EventDispatcher.h"

namespace rt {

class ServiceEvent : public Event {
public:
    explicit ServiceEvent(const std::string& type, std::string text = {}) : Event(type), text(std::move(text)) {}
    std::string text;                           // a failure text, a service name, a code
    std::map<std::string, std::string> data;    // anything more the event carries
};

class StandIn : public EventDispatcher {
public:
    bool isSupported() const { return supported_; }
    // Tests: a device that has the service.
    void setSupported(bool on) { supported_ = on; }

    const std::vector<std::string>& calls() const { return calls_; }
    size_t callCount(std::string_view prefix) const;
    bool called(std::string_view prefix) const { return callCount(prefix) > 0; }
    std::string lastCall() const { return calls_.empty() ? std::string() : calls_.back(); }
    void clearCalls() { calls_.clear(); }

    // Tests: the service answers with an event, now.
    void answer(ServiceEvent& e) { dispatchEvent(e); }
    void answer(const std::string& type, std::string text = {}) {
        ServiceEvent e(type, std::move(text));
        dispatchEvent(e);
    }

protected:
    template <typename... Args>
    void record(const Args&... words) {
        std::ostringstream out;
        bool first = true;
        ((out << (first ? "" : " ") << words, first = false), ...);
        calls_.push_back(out.str());
    }

private:
    bool supported_ = false;
    std::vector<std::string> calls_;
};

}  // namespace rt
