/*
 * Forwards analytics calls to the device's service and traces them. The two count methods first
 * append to _counts, which counts() hands out in call order until resetForTests empties it.
 */
#include "sdk/UMAnalyticsManager.h"

#include "runtime/core/Log.h"
#include "runtime/device/services/Analytics.h"

UMAnalyticsManager& UMAnalyticsManager::instance() {
    static UMAnalyticsManager wrapper;
    return wrapper;
}

void UMAnalyticsManager::startWithAppkeyAndChannelId(const std::string& appKey, const std::string& channel) {
    // The key is a setting; it is never written out.
    _started = !appKey.empty();
    // An empty key still goes on to the service; only started() then stays false and the trace
    // says so.
    rt::Analytics::instance().startWithAppkeyAndChannelId(appKey, channel);
    rt::traceAll("analytics: start, channel", channel, appKey.empty() ? "(no key set)" : "");
}

void UMAnalyticsManager::startSession() {
    _session = true;
    rt::Analytics::instance().startSession();
    rt::trace("analytics: session");
}

void UMAnalyticsManager::eventWithAccumulation(const std::string& eventId, int count) {
    // The empty label marks a count made without one.
    _counts.push_back({eventId, "", count});
    rt::Analytics::instance().eventWithAccumulation(eventId, count);
    rt::traceAll("analytics:", eventId, count);
}

void UMAnalyticsManager::eventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int count) {
    _counts.push_back({eventId, label, count});
    rt::Analytics::instance().eventWithLabelAndAccumulation(eventId, label, count);
    rt::traceAll("analytics:", eventId, label, count);
}

// Clears the wrapper's own record only; the device's service is not told.
void UMAnalyticsManager::resetForTests() {
    _counts.clear();
    _started = _session = false;
}
