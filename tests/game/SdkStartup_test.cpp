// Start-up with every address set: the statistics report, the house advert and the advert mix each
// go out once, to a loopback server, and their answers are taken.
#include <chrono>
#include <thread>

#include "StartupFixture.h"
#include "runtime/device/LoopbackServer.h"
#include "runtime/device/Settings.h"
#include "runtime/device/WebLoader.h"
#include "sdk/AnalysisManager.h"
#include "sdk/adManager/AdManager.h"
#include "sdk/adManager/MyAdManager.h"

namespace {

// The report has to be sent to exactly /stat, while the two advert addresses match only with a
// query: /ad?i=21 gets the advert, a bare /ad gets the 404.
HttpReply answer(const HttpRequestSeen& r) {
    if (r.target == "/stat") return {200, "1"};
    if (r.target.rfind("/ad?", 0) == 0)
        return {200, R"({"errorCode": 0, "result": {"pic": "http://127.0.0.1/p.png", "link": "https://example.org/"}})"};
    if (r.target.rfind("/mix?", 0) == 0)
        return {200, R"({"errorCode": 0, "result": [
            {"adtype": "BAIDU", "bannerKey": "b1", "interstitialKey": "b2", "bannerPercent": 30, "interstitialPercent": 50},
            {"adtype": "admob", "bannerKey": "a1", "interstitialKey": "a2", "bannerPercent": 70, "interstitialPercent": 50}]})"};
    return {404, "no"};
}

TEST_F(StartupFixture, WithEveryAddressSetEachRequestGoesOutOnce) {
    LoopbackServer server(answer);
    rt::Settings::set("ANALYSIS_PHP_URL", server.url("/stat"));
    rt::Settings::set("AD_PHP_URL", server.url("/ad"));
    rt::Settings::set("GET_AD_DATA_PHP_URL", server.url("/mix"));
    rt::Settings::set("HOMEPAGE_URL", "https://example.org/");
    launch();
    auto start = std::chrono::steady_clock::now();
    // The limit is read from the real steady clock because the fixture's own clock moves only when
    // frame() steps it. Three requests seen is not enough to stop: the loop also waits until no
    // transfer is active, so the answers have arrived before they are checked.
    while ((server.seen().size() < 3 || rt::Web::active() > 0) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        rt::Web::poll(5);
        frame();
    }
    // What these further frames send and the server sees also counts against the three.
    for (int i = 0; i < 10; ++i) frame();
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    // The result points into the local list seen, or is null. No prefix here begins another, so
    // three requests and three finds mean one of each.
    auto find = [&](const std::string& prefix) -> const HttpRequestSeen* {
        for (auto& r : seen)
            if (r.target.rfind(prefix, 0) == 0) return &r;
        return nullptr;
    };
    const HttpRequestSeen* stat = find("/stat");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->method, "POST");
    EXPECT_EQ(stat->body, "appID=21&newUser=true&cachePlayTimes=1");
    EXPECT_NE(stat->contentType.find("application/x-www-form-urlencoded"), std::string::npos);
    const HttpRequestSeen* ad = find("/ad");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->method, "GET");
    // The values come from the fixture's device, with each space in the system name sent as %20.
    EXPECT_EQ(ad->target, "/ad?i=21&o=Linux%206.1.0-13-amd64&l=en&v=1.0.0");
    const HttpRequestSeen* mix = find("/mix");
    ASSERT_TRUE(mix);
    EXPECT_EQ(mix->method, "GET");
    EXPECT_EQ(mix->target, "/mix?i=21&o=Linux%206.1.0-13-amd64&l=en");
    // The answers were taken: the launch acknowledged, an advert, a mix.
    EXPECT_EQ(AnalysisManager::SO->getInt("cachePlayTimes").value_or(-1), 0);
    EXPECT_FALSE(AnalysisManager::instance()->newUser());
    EXPECT_TRUE(MyAdManager::hasAd());
    EXPECT_EQ(AdManager::instance()->errorCode(), 0);
    // The key a1 belongs to the second entry of the mix, so the record follows adtype and not
    // position.
    EXPECT_EQ(AdManager::instance()->admobRecord().bannerKey, "a1");
}

}  // namespace
