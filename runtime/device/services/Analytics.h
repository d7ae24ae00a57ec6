#pragma once
// The analytics service: counted events, with or without a label. Nothing leaves the machine; the
// stand-in keeps the counts so tests can read them.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/device/services/StandIn.h"

namespace rt {

class Analytics : public StandIn {
public:
    static Analytics& instance();
    static void resetForTests();

    void startWithAppkeyAndChannelId(const std::string& appKey, const std::string& channel);
    void startSession();
    void eventWithAccumulation(const std::string& eventId, int count);
    void eventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int count);

    bool started() const { return started_; }
    bool sessionStarted() const { return session_; }
    // The sum of the counts of an event (with that label; "" for the unlabelled ones).
    int count(const std::string& eventId, const std::string& label = "") const;

private:
    bool started_ = false, session_ = false;
    std::map<std::pair<std::string, std::string>, int> counts_;
};

}  // namespace rt
