#pragma once
// Launch statistics: every launch is counted in a local store and reported to the maker's statistics
// address (a setting). Launches the server has not acknowledged are reported again with the next one.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/device/KeyValueStore.h"
#include "runtime/device/WebRequest.h"

namespace rt {
class Event;
class WebLoader;
}  // namespace rt

class AnalysisManager : public rt::Object {
public:
    static inline int32_t APP_ID = 0;
    static inline std::shared_ptr<rt::KeyValueStore> SO;

    static const std::shared_ptr<AnalysisManager>& instance();

    // Counts this launch in the store named prefix + id and sends the report.
    void setAnalytics(int32_t appId, const std::string& prefix);
    bool newUser() const;
    int64_t playTimes() const;

    // The form of the last report sent (tests).
    const rt::WebRequest& request() const { return _request; }

    static void resetForTests();

private:
    void onReply(rt::Event& e);
    void onError(rt::Event& e);

    std::shared_ptr<rt::WebLoader> _loader;
    rt::WebRequest _request;
};
