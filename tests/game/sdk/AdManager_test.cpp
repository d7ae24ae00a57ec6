// Advert mediation against a loopback server: the mix request, its replies good and bad, and the
// network each banner and interstitial goes to, read from the stand-ins' call lines.
#include <mutex>

#include "game/sdk/SdkFixture.h"
#include "runtime/device/LoopbackServer.h"

namespace {

using sdktest::SdkFixture;

// Builds one record of the reply. keys is a prefix: "mixAdmob" gives "mixAdmobBanner" and
// "mixAdmobInterstitial". The shares are written with six decimals, 70 as 70.000000, and the texts
// go in unescaped, so they must hold no quotes or backslashes.
std::string record(const std::string& adtype, const std::string& keys, double banner, double interstitial) {
    return R"({"adtype": ")" + adtype + R"(", "bannerKey": ")" + keys + R"(Banner", "interstitialKey": ")" + keys +
           R"(Interstitial", "bannerPercent": )" + std::to_string(banner) + R"(, "interstitialPercent": )" +
           std::to_string(interstitial) + "}";
}

// A mix reply: AdMob's and Baidu's shares of banners and of interstitials.
std::string mixOf(double admobBanner, double baiduBanner, double admobInterstitial = 50, double baiduInterstitial = 50,
                  bool admobFirst = true, const std::string& admobType = "ADMOB") {
    // Only AdMob's adtype can vary. The key prefixes stay fixed, so a test can tell from a key
    // which record was taken, whatever the spelling or order.
    std::string admob = record(admobType, "mixAdmob", admobBanner, admobInterstitial);
    std::string baidu = record("BAIDU", "mixBaidu", baiduBanner, baiduInterstitial);
    return R"({"errorCode": 0, "result": [)" + (admobFirst ? admob + ", " + baidu : baidu + ", " + admob) + "]}";
}

struct Mediation : SdkFixture {
    std::mutex m;
    HttpReply reply{200, "{}"};
    LoopbackServer server{[this](const HttpRequestSeen&) {
        // The handler copies the reply under the same lock serve() writes it with, so a request
        // gets the body and the pause of one serve() call, never a mixture.
        std::lock_guard<std::mutex> g(m);
        return reply;
    }};
    rt::AdMobAds& admob() { return rt::AdMobAds::instance(); }
    rt::BaiduAds& baidu() { return rt::BaiduAds::instance(); }

    void SetUp() override {
        SdkFixture::SetUp();
        admob().setSupported(true);
        baidu().setSupported(true);
    }
    void serve(std::string body, int pauseMs = 0) {
        std::lock_guard<std::mutex> g(m);
        reply.body = std::move(body);
        // Written on each call, so a pause set for one reply does not carry over to the next.
        reply.pauseMs = pauseMs;
    }
    // A fresh manager on this device, with the mix reply read and both stand-ins' lines cleared.
    void startWith(const std::string& body, const std::string& os = sdktest::LINUX, const std::string& lang = "en") {
        // The order matters: the old manager goes first, then the device, the body and the address
        // are set, because initAdManager() sends the request and picks the platform's rule from
        // them.
        AdManager::resetForTests();
        device(os, lang);
        serve(body);
        rt::Settings::set("GET_AD_DATA_PHP_URL", server.url("/mix"));
        initAdManager();
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(settle());
        // Drops the lines noted while starting, so a test sees just the calls it causes. The keys
        // the networks were given remain, and some tests read them.
        admob().clearCalls();
        baidu().clearCalls();
    }
    // Random draws given out, each the next value; counted.
    int draws = 0;
    void drawsOf(std::vector<double> percents) {
        draws = 0;
        // Turns percents into the 0 to 1 scale of the random source, 69.9 into 0.699, and starts
        // over when the list runs out. The list must not be empty, since its size is the divisor
        // of the remainder.
        rt::Random::setSource([this, percents] { return percents[size_t(draws++) % percents.size()] / 100; });
    }
};

// Gives the "no calls" arm of a ?: the same type as its Lines arm; a bare {} is not allowed there.
const std::vector<std::string> NONE;
using Lines = std::vector<std::string>;

TEST_F(Mediation, TheMixRequestSendsItsQueryEncodedAndAValidMixIsKept) {
    startWith(mixOf(70, 30));
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].method, "GET");
    // The system name holds a space, which must arrive as %20.
    EXPECT_EQ(server.seen()[0].target, "/mix?i=21&o=Linux%206.1.0-13-amd64&l=en");
    EXPECT_EQ(AdManager::instance()->errorCode(), 0);
    // Which record is AdMob's: "admob" in any case, first or second.
    const struct {
        bool admobFirst;
        const char* type;
    } orders[] = {{true, "ADMOB"}, {true, "admob"}, {false, "admob"}, {false, "AdMob"}};
    for (auto& o : orders) {
        SCOPED_TRACE(std::string(o.type) + (o.admobFirst ? " first" : " second"));
        // The four shares all differ, so records taken in the wrong order, or a banner share read
        // as an interstitial one, would show in the checks below.
        startWith(mixOf(70, 30, 20, 60, o.admobFirst, o.type));
        EXPECT_EQ(AdManager::instance()->admobRecord().bannerKey, "mixAdmobBanner");
        EXPECT_EQ(AdManager::instance()->admobRecord().bannerPercent, 70);
        EXPECT_EQ(AdManager::instance()->baiduRecord().interstitialKey, "mixBaiduInterstitial");
        EXPECT_EQ(AdManager::instance()->baiduRecord().interstitialPercent, 60);
    }
    // On English Android AdMob was started by init; the mix only sets its banner unit.
    AdManager::resetForTests();
    admob().clearCalls(), baidu().clearCalls();
    serve(mixOf(70, 30));
    initAdManager();
    ASSERT_TRUE(settle());
    EXPECT_EQ(admob().calls(), (Lines{"init admobAndroidBanner", "setBannerUnitId mixAdmobBanner"}));
    EXPECT_EQ(baidu().calls(), (Lines{"setKeys mixBaiduBanner mixBaiduInterstitial"}));
}

TEST_F(Mediation, BannersGoWhereTheMixSends) {
    // The comparison is strict: at 70/30 a draw of 69.9 is below 70 and goes to AdMob, while 70
    // itself goes to Baidu. A share of 0 settles it without a draw. With 0/0 Baidu is used,
    // although this English Android device would use AdMob if it had no mix.
    const struct {
        double admob, baidu;
        std::vector<double> draw;  // empty: no draw may be made
        bool admobShown;
    } cases[] = {
        {70, 30, {69.9}, true}, {70, 30, {70}, false},  // the larger share decides by itself
        {30, 50, {49.9}, false}, {30, 50, {50}, true},  // so 30/50 is one half each
        {50, 50, {49.9}, true}, {50, 50, {50}, false},  // a tie uses AdMob's share
        {0, 40, {}, false},     {40, 0, {}, true},      {0, 0, {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.admob) + "/" + std::to_string(c.baidu));
        startWith(mixOf(c.admob, c.baidu));
        // A case that expects no draw still gets a value to hand out, so an unexpected draw is
        // counted and fails the next check instead of dividing by zero.
        drawsOf(c.draw.empty() ? std::vector<double>{0} : c.draw);
        AdManager::instance()->showBanner(AdManager::IAB_BANNER, AdManager::CENTER, AdManager::TOP);
        EXPECT_EQ(draws, c.draw.empty() ? 0 : 1);
        // Whichever network is chosen, the other is told to take its banner down, so two are not
        // left up together. The requested IAB_BANNER reaches both networks as BANNER on this
        // device.
        if (c.admobShown) {
            EXPECT_EQ(baidu().calls(), Lines{"hideBanner"});
            EXPECT_EQ(admob().calls(), Lines{"showBanner BANNER CENTER TOP 0 0"});
        } else {
            EXPECT_EQ(admob().calls(), Lines{"destroyBanner"});
            EXPECT_EQ(baidu().calls(), Lines{"showBanner BANNER TOP_CENTER"});
        }
    }
}

TEST_F(Mediation, InterstitialsGoWhereTheMixSendsAndShowOnTheRememberedNetwork) {
    const struct {
        double admob, baidu;
        std::vector<double> draw;
        bool admob_;
    } cases[] = {
        {20, 60, {59.9}, false}, {20, 60, {60}, true}, {70, 30, {69.9}, true},
        {0, 60, {}, false},      {20, 0, {}, true},    {0, 0, {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.admob) + "/" + std::to_string(c.baidu));
        // The banner shares stay at 50/50, which would need a draw. If interstitials were decided
        // by them, the cases that expect no draw would fail.
        startWith(mixOf(50, 50, c.admob, c.baidu));
        drawsOf(c.draw.empty() ? std::vector<double>{0} : c.draw);
        AdManager::instance()->cacheInterstitial();
        EXPECT_EQ(draws, c.draw.empty() ? 0 : 1);
        // The choice is made when caching and kept, because the interstitial must later be shown
        // by the network that loaded it.
        EXPECT_EQ(AdManager::instance()->interstitialNetwork(), c.admob_ ? sdk::AdNetwork::AdMob : sdk::AdNetwork::Baidu);
        EXPECT_EQ(admob().calls(), c.admob_ ? Lines{"loadInterstitial mixAdmobInterstitial wait"} : NONE);
        EXPECT_EQ(baidu().calls(), c.admob_ ? NONE : Lines{"cacheInterstitial"});
        // Shown on that network once it has one.
        c.admob_ ? admob().deliverInterstitial() : baidu().deliverInterstitial();
        // Without this the caching lines would still be in the lists, and the checks below could
        // not tell what showInterstitial itself called.
        admob().clearCalls(), baidu().clearCalls();
        AdManager::instance()->showInterstitial();
        EXPECT_EQ(admob().calls(), c.admob_ ? Lines{"showInterstitial"} : NONE);
        EXPECT_EQ(baidu().calls(), c.admob_ ? NONE : Lines{"showInterstitial"});
    }
}

TEST_F(Mediation, BannerSizesPositionsAndTypesByDevice) {
    const struct {
        const char* os;
        double admob, baidu;  // a mix that picks one network without a draw
        // What is asked for and what is passed on differ by device. On the iPad both networks
        // receive the IAB size as given. On Android, Baidu gets BANNER even for IAB_MRECT, while
        // AdMob keeps IAB_MRECT and turns the leaderboard and IAB_BANNER into BANNER.
        std::string type, horizontal, vertical;
        // Baidu takes one joined name with the vertical part first, and a vertical CENTER becomes
        // MIDDLE: RIGHT with CENTER is MIDDLE_RIGHT. For a pair without such a name Baidu gets no
        // call, yet AdMob's banner is still taken down.
        Lines admobLines, baiduLines;
    } cases[] = {
        {sdktest::LINUX, 0, 50, "IAB_MRECT", "LEFT", "BOTTOM", {"destroyBanner"}, {"showBanner BANNER BOTTOM_LEFT"}},
        {sdktest::LINUX, 0, 50, "BANNER", "RIGHT", "CENTER", {"destroyBanner"}, {"showBanner BANNER MIDDLE_RIGHT"}},
        {sdktest::LINUX, 0, 50, "BANNER", "CENTER", "LEFT", {"destroyBanner"}, {}},  // no such row: nothing shown
        {"iPad OS 17.2", 0, 50, "IAB_MRECT", "CENTER", "TOP", {"destroyBanner"}, {"showBanner IAB_MRECT TOP_CENTER"}},
        {sdktest::LINUX, 50, 0, "IAB_LEADERBOARD", "CENTER", "TOP", {"showBanner BANNER CENTER TOP 5 7"}, {"hideBanner"}},
        {sdktest::LINUX, 50, 0, "IAB_BANNER", "LEFT", "BOTTOM", {"showBanner BANNER LEFT BOTTOM 5 7"}, {"hideBanner"}},
        {sdktest::LINUX, 50, 0, "IAB_MRECT", "RIGHT", "TOP", {"showBanner IAB_MRECT RIGHT TOP 5 7"}, {"hideBanner"}},
        {"iPhone OS 17.2", 50, 0, "IAB_BANNER", "CENTER", "TOP", {"showBanner BANNER CENTER TOP 5 7"}, {"hideBanner"}},
        {"iPad OS 17.2", 50, 0, "IAB_LEADERBOARD", "CENTER", "TOP", {"showBanner IAB_LEADERBOARD CENTER TOP 5 7"}, {"hideBanner"}},
        {"iPad OS 17.2", 50, 0, "IAB_BANNER", "CENTER", "TOP", {"showBanner IAB_BANNER CENTER TOP 5 7"}, {"hideBanner"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.type + " " + c.horizontal + " " + c.vertical);
        startWith(mixOf(c.admob, c.baidu), c.os);
        // The offsets 5 and 7 appear in AdMob's lines only; Baidu's call carries none.
        AdManager::instance()->showBanner(c.type, c.horizontal, c.vertical, 5, 7);
        EXPECT_EQ(admob().calls(), c.admobLines);
        EXPECT_EQ(baidu().calls(), c.baiduLines);
    }
    // hideBanner takes both down.
    AdManager::instance()->hideBanner();
    EXPECT_EQ(baidu().lastCall(), "hideBanner");
    EXPECT_EQ(admob().lastCall(), "destroyBanner");
}

TEST_F(Mediation, WithoutAMixThePlatformDecides) {
    // Only Android set to zh-CN goes to Baidu; zh-TW counts with the other languages, and an
    // iPhone uses AdMob even in zh-CN. Windows follows the iPhone's rule, down to the interstitial
    // unit. The unit is left empty in the Baidu row, where it is not read.
    const struct {
        const char* os;
        const char* lang;
        bool admob_;
        const char* interstitialUnit;
    } cases[] = {
        {sdktest::LINUX, "en", true, "admobAndroidInterstitial"},
        {sdktest::LINUX, "zh-TW", true, "admobAndroidInterstitial"},
        {sdktest::LINUX, "zh-CN", false, ""},
        {"iPhone OS 17.2", "zh-CN", true, "admobIosInterstitial"},
        {"Windows 10", "en", true, "admobIosInterstitial"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.lang);
        startWith("not a mix", c.os, c.lang);
        EXPECT_EQ(AdManager::instance()->errorCode(), -1);
        drawsOf({0});
        AdManager::instance()->showBanner(AdManager::IAB_BANNER, AdManager::CENTER, AdManager::TOP);
        AdManager::instance()->cacheInterstitial();
        // Neither the banner nor the interstitial may use chance without a mix; the value supplied
        // above is there only so that a draw would be counted.
        EXPECT_EQ(draws, 0);
        if (c.admob_) {
            EXPECT_EQ(admob().calls(), (Lines{"showBanner BANNER CENTER TOP 0 0",
                                              std::string("loadInterstitial ") + c.interstitialUnit + " wait"}));
            EXPECT_EQ(baidu().calls(), Lines{"hideBanner"});
        } else {
            EXPECT_EQ(admob().calls(), Lines{"destroyBanner"});
            EXPECT_EQ(baidu().calls(), (Lines{"showBanner BANNER TOP_CENTER", "cacheInterstitial"}));
        }
    }
    // Before any cacheInterstitial AdMob is tried, and shows nothing without a ready interstitial;
    // Windows shows none at all.
    startWith("not a mix");
    AdManager::instance()->showInterstitial();
    EXPECT_EQ(admob().calls(), NONE);
    startWith("not a mix", "Windows 10");
    AdManager::instance()->cacheInterstitial();
    // An interstitial is delivered first, so the empty list below comes from the Windows rule and
    // not from having nothing to show.
    admob().deliverInterstitial();
    admob().clearCalls();
    AdManager::instance()->showInterstitial();
    EXPECT_EQ(admob().calls(), NONE);
}

TEST_F(Mediation, MalformedRepliesChangeNothing) {
    // Two well-formed records, so the case that uses them can be refused only for its errorCode
    // being text. In the same way the case over the cap is a valid mix followed by spaces, wrong
    // in nothing but its size.
    const std::string two = record("ADMOB", "a", 50, 50) + ", " + record("BAIDU", "b", 50, 50);
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"not JSON", "<html>oops</html>"},
        {"errorCode as text", R"({"errorCode": "0", "result": [)" + two + "]}"},
        {"one record", R"({"errorCode": 0, "result": [)" + record("ADMOB", "a", 50, 50) + "]}"},
        {"result not a list", R"({"errorCode": 0, "result": {"adtype": "ADMOB"}})"},
        {"records not objects", R"({"errorCode": 0, "result": [1, 2]})"},
        {"over the cap", mixOf(0, 100) + std::string(sdk::SdkRequest::TEXT_MAX_BYTES, ' ')},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass, so the length check reads this case's lines alone, and after the
        // loop the log holds only those of the last case, the one over the cap.
        log->clear();
        startWith(c.body, sdktest::LINUX, "zh-CN");
        EXPECT_EQ(AdManager::instance()->errorCode(), -1);
        EXPECT_FALSE(AdManager::instance()->hasMix());
        // Still the Chinese Android rule: Baidu, with the keys init gave it.
        EXPECT_EQ(baidu().bannerKey(), "baiduAndroid");
        AdManager::instance()->showBanner();
        EXPECT_EQ(baidu().calls(), Lines{"showBanner BANNER TOP_CENTER"});
        // The reply reaches the log escaped and cut.
        for (auto& line : log->lines()) EXPECT_LE(line.size(), 400u) << line.substr(0, 80);
    }
    EXPECT_TRUE(log->contains("reply too large"));
    // A code other than 0 is kept: the mix failed, the platform's rule stays.
    startWith(R"({"errorCode": 3})");
    EXPECT_EQ(AdManager::instance()->errorCode(), 3);
    EXPECT_FALSE(AdManager::instance()->hasMix());
}

TEST_F(Mediation, AMixHeldButInTimeRulesOnlyTheCallsAfterIt) {
    // The server holds this reply for 400 ms. The test does the steps of startWith() itself,
    // because that helper waits for the reply before it returns.
    serve(mixOf(0, 100), 400);
    rt::Settings::set("GET_AD_DATA_PHP_URL", server.url("/mix"));
    initAdManager();
    // Two frames let init finish its work while the reply is still held back.
    frames(2);
    admob().clearCalls(), baidu().clearCalls();
    AdManager::instance()->showBanner();
    EXPECT_EQ(admob().calls(), Lines{"showBanner BANNER CENTER TOP 0 0"});  // English Android without a mix
    ASSERT_TRUE(settle());
    EXPECT_EQ(AdManager::instance()->errorCode(), 0);
    admob().clearCalls(), baidu().clearCalls();
    // The same call as before the reply: at 0/100 it now goes to Baidu without a draw.
    AdManager::instance()->showBanner();
    EXPECT_EQ(baidu().calls(), Lines{"showBanner BANNER TOP_CENTER"});
}

TEST_F(Mediation, ADismissedInterstitialPreloadsTheNextOnlyWithAutoCache) {
    for (bool autoCache : {true, false}) {
        for (const char* lang : {"en", "zh-CN"}) {  // AdMob, then Baidu
            SCOPED_TRACE(std::string(lang) + (autoCache ? " autoCache" : ""));
            startWith("not a mix", sdktest::LINUX, lang);
            // A static setting, so it is written on each pass rather than left as the previous
            // pass had it.
            AdManager::autoCache = autoCache;
            bool isAdmob = std::string(lang) == "en";
            rt::StandIn& network = isAdmob ? static_cast<rt::StandIn&>(admob()) : baidu();
            const char* preload = isAdmob ? "loadInterstitial" : "cacheInterstitial";
            AdManager::instance()->cacheInterstitial();
            isAdmob ? admob().deliverInterstitial() : baidu().deliverInterstitial();
            AdManager::instance()->showInterstitial();
            log->clear();
            isAdmob ? admob().dismissInterstitial() : baidu().dismissInterstitial();
            EXPECT_EQ(log->count("onInterstitialDismissEvent"), 1u);
            // The count runs from the clearing in startWith(). The explicit cacheInterstitial() is
            // the first call, and the preload after the dismissal, made only with autoCache, is
            // the second.
            EXPECT_EQ(network.callCount(preload), autoCache ? 2u : 1u);
        }
    }
}

TEST_F(Mediation, EachBaiduFailureIsOneLineAfterAMixOnChineseAndroid) {
    startWith(mixOf(50, 50), sdktest::LINUX, "zh-CN");
    ASSERT_EQ(AdManager::instance()->errorCode(), 0);
    // Init and the mix both subscribed: still one line each.
    baidu().answer(rt::BaiduAds::BANNER_FAILED, "no fill\nforged line");
    baidu().answer(rt::BaiduAds::INTERSTITIAL_FAILED, "timeout");
    EXPECT_EQ(log->count("获得baidu banner广告失败："), 1u);
    // The line break in the network's message is written as \x0a, so the whole message stays on
    // one log line.
    EXPECT_TRUE(log->contains("获得baidu banner广告失败：no fill\\x0aforged line"));
    EXPECT_EQ(log->count("获得baidu全屏广告失败：timeout"), 1u);
    // AdMob was started by the mix there, but its events are not heard.
    EXPECT_TRUE(admob().initialised());
    EXPECT_EQ(admob().bannerUnitId(), "mixAdmobBanner");
    // The same kind of failure that gave a line for Baidu is raised on AdMob, and must leave none.
    admob().failToReceive("x");
    EXPECT_FALSE(log->contains("获得google广告失败："));
}

}  // namespace
