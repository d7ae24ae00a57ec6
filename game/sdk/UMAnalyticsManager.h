#pragma once
// The analytics wrapper. This desktop build has no analytics service: every call goes to the device's
// stand-in, and every count is also written to the debug log and kept, so the counts the game makes can
// be checked.
#include <memory>
#include <string>
#include <vector>

class UMAnalyticsManager {
public:
    struct Count {
        std::string eventId;
        std::string label;  // empty for an unlabelled count
        int count = 0;
    };

    static UMAnalyticsManager& instance();

    void startWithAppkeyAndChannelId(const std::string& appKey, const std::string& channel);
    void startSession();
    void eventWithAccumulation(const std::string& eventId, int count);
    void eventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int count);

    const std::vector<Count>& counts() const { return _counts; }
    bool started() const { return _started; }
    void resetForTests();

private:
    std::vector<Count> _counts;
    bool _started = false;
    bool _session = false;
};
