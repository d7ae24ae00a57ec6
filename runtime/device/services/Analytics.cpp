/*
 * Adds up event counts in memory, keyed by event id and label together, and notes whether the
 * service and a session were started. Counting does not depend on either flag.
 */
#include "runtime/device/services/Analytics.h"

namespace rt {
namespace {
std::shared_ptr<Analytics>& single() {
    static auto s = std::make_shared<Analytics>();
    return s;
}
}  // namespace

Analytics& Analytics::instance() { return *single(); }
void Analytics::resetForTests() { single() = std::make_shared<Analytics>(); }

// The key identifies the maker's account: the call is recorded without it.
void Analytics::startWithAppkeyAndChannelId(const std::string& appKey, const std::string& channel) {
    record("startWithAppkeyAndChannelId", appKey.empty() ? "(no key)" : "(key)", channel);
    started_ = true;
}

void Analytics::startSession() {
    record("startSession");
    session_ = true;
}

void Analytics::eventWithAccumulation(const std::string& eventId, int count) {
    record("eventWithAccumulation", eventId, count);
    // A pair not seen before starts at 0, so counts of 2 and 3 for one event add up to 5.
    counts_[{eventId, ""}] += count;
}

void Analytics::eventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int count) {
    record("eventWithLabelAndAccumulation", eventId, label, count);
    counts_[{eventId, label}] += count;
}

int Analytics::count(const std::string& eventId, const std::string& label) const {
    // Uses find() because operator[] would insert an entry for an event that was never counted,
    // and cannot be called in a const method.
    auto it = counts_.find({eventId, label});
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace rt
