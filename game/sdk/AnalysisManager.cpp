/*
 * Counts each launch in a key-value store and posts the unreported count to the statistics
 * address. setAnalytics opens the store, updates and flushes the counters, then sends them; the
 * reply arrives later as an event. Only an acknowledging reply clears the unreported count, so a
 * failed report is made up for by the next launch.
 */
#include "sdk/AnalysisManager.h"

#include <cerrno>
#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/device/WebLoader.h"
#include "sdk/GlobalConfig.h"
#include "sdk/SdkRequest.h"

namespace {
// Holds the single instance. It can be emptied by resetForTests, after which instance() makes a
// new one.
std::shared_ptr<AnalysisManager>& slot() {
    static std::shared_ptr<AnalysisManager> one;
    return one;
}

// The reply counts as an acknowledgement only when it is a number above 0, blanks around it allowed.
bool acknowledged(const std::string& reply) {
    const char* begin = reply.c_str();
    char* end = nullptr;
    errno = 0;
    // strtod skips leading blanks and stops at the first character that is no part of the number:
    // "3\n" passes, while "3 ok" fails on the rest and "0" on the value.
    double v = std::strtod(begin, &end);
    if (end == begin || errno != 0) return false;
    while (*end == ' ' || *end == '\n' || *end == '\r' || *end == '\t') ++end;
    return *end == '\0' && v > 0;
}
}  // namespace

const std::shared_ptr<AnalysisManager>& AnalysisManager::instance() {
    if (!slot()) slot() = std::make_shared<AnalysisManager>();
    return slot();
}

// Call it once per launch, since each call adds one to both counters. Without a store nothing is
// counted or sent.
void AnalysisManager::setAnalytics(int32_t appId, const std::string& prefix) {
    APP_ID = appId;
    SO = rt::KeyValueStore::open(prefix + std::to_string(appId));
    if (!SO) {
        rt::traceAll("统计存储无法打开：", prefix + std::to_string(appId));
        return;
    }
    if (!SO->has("newUser")) {
        SO->setInt("cachePlayTimes", 1);
        SO->setBool("newUser", true);
        SO->setInt("playTimes", 1);
    } else {
        // After two unacknowledged launches the stored value is 2, so the third reports 3; once
        // that is acknowledged the next launch reports 1.
        SO->setInt("cachePlayTimes", SO->getInt("cachePlayTimes").value_or(0) + 1);
        SO->setBool("newUser", false);
        SO->setInt("playTimes", SO->getInt("playTimes").value_or(0) + 1);
    }
    // Flushed before the request goes out, so the launch is counted even if the game ends before a
    // reply.
    SO->flush();
    rt::traceAll("AnalysisManager: launch", SO->getInt("playTimes").value_or(0), "unreported",
                 SO->getInt("cachePlayTimes").value_or(0));

    _request = sdk::SdkRequest::post(GlobalConfig::ANALYSIS_PHP_URL(),
                                    {{"appID", std::to_string(appId)},
                                     {"newUser", SO->getBool("newUser").value_or(false) ? "true" : "false"},
                                     {"cachePlayTimes", std::to_string(SO->getInt("cachePlayTimes").value_or(0))}});
    // The loader is made once and reused, so the listeners are added only once.
    if (!_loader) {
        _loader = std::make_shared<rt::WebLoader>();
        _loader->addEventListener(rt::Event::COMPLETE, this, &AnalysisManager::onReply);
        _loader->addEventListener(rt::WebEvent::IO_ERROR, this, &AnalysisManager::onError);
    }
    _loader->load(_request);
}

void AnalysisManager::onReply(rt::Event&) {
    const std::string& reply = _loader->data();
    rt::traceOutside("统计发送成功：", reply);
    if (!SO || !acknowledged(reply)) return;
    SO->setBool("newUser", false);
    SO->setInt("cachePlayTimes", 0);
    SO->flush();
}

void AnalysisManager::onError(rt::Event& e) {
    rt::traceOutside("统计发送失败：", static_cast<rt::WebEvent&>(e).text);
}

bool AnalysisManager::newUser() const { return SO && SO->getBool("newUser").value_or(false); }
int64_t AnalysisManager::playTimes() const { return SO ? SO->getInt("playTimes").value_or(0) : 0; }

// Drops the handles only; the counters in the store are not cleared here.
void AnalysisManager::resetForTests() {
    slot().reset();
    SO.reset();
    APP_ID = 0;
}
