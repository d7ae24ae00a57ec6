#include <gtest/gtest.h>

#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/Analytics.h"
#include "runtime/device/services/BaiduAds.h"
#include "runtime/device/services/Leaderboard.h"
#include "runtime/device/services/LocalNotifications.h"
#include "runtime/device/services/ShareSheet.h"

namespace {

using namespace rt;

struct StandIns : testing::Test {
    void SetUp() override {
        LocalNotifications::resetForTests();
        AdMobAds::resetForTests();
        BaiduAds::resetForTests();
        Leaderboard::resetForTests();
        ShareSheet::resetForTests();
        Analytics::resetForTests();
    }
    // Collects the types of the events a stand-in sends.
    static std::vector<std::string>& listen(StandIn& s, std::initializer_list<std::string> types,
                                            std::vector<std::string>& into) {
        // One listener per type, with the vector's address as the owner argument. The lambda keeps
        // a reference, so the vector must live as long as events can still arrive.
        for (auto& t : types)
            s.addEventListener(t, nullptr, &into, [&into](Event& e) {
                // The cast is unchecked, so the types passed in must be ones that are sent as
                // ServiceEvent.
                auto& se = static_cast<ServiceEvent&>(e);
                // An event with text is noted as type:text, as with ":no fill" further down; one
                // without text leaves the bare type.
                into.push_back(e.type() + (se.text.empty() ? "" : ":" + se.text));
            });
        return into;
    }
};

LocalNotification reminder() {
    LocalNotification n;
    n.code = "ClickNoticationEvent";
    n.title = "鳍浪争霸最强版";
    n.body = n.tickerText = "Hello，鱼宝宝们想你了哦！！";
    n.actionLabel = "OK";
    // A fixed moment instead of the clock keeps runs alike; the second term is seven days in
    // milliseconds.
    n.fireDateMs = 1'780'000'000'000 + 604'800'000;
    n.repeat = LocalNotification::Repeat::Day;
    n.badge = 1;
    n.icon = "message";
    // The opening test reads this entry back from the event, which shows that the data travels
    // with the notification.
    n.actionData = {{"sampleData", "the notication data"}};
    return n;
}

TEST_F(StandIns, OnADesktopEveryServiceIsMissingAndOnlyRecords) {
    auto& notes = LocalNotifications::instance();
    auto& admob = AdMobAds::instance();
    auto& baidu = BaiduAds::instance();
    auto& board = Leaderboard::instance();
    auto& share = ShareSheet::instance();
    std::vector<std::string> events;
    listen(admob, {AdMobAds::RECEIVED_AD, AdMobAds::PRESENT_SCREEN, AdMobAds::FAILED_TO_RECEIVE_AD}, events);
    listen(baidu, {BaiduAds::INTERSTITIAL_RECEIVED}, events);
    // The three services share one list, so a single check at the end proves that none of them
    // sent any of these events.
    listen(board, {Leaderboard::AUTH_SUCCEEDED, Leaderboard::AUTH_FAILED}, events);

    for (StandIn* s : std::initializer_list<StandIn*>{&notes, &admob, &baidu, &board, &share}) EXPECT_FALSE(s->isSupported());
    notes.notifyUser(reminder());
    // The call is recorded, but nothing is scheduled and so there is nothing to open.
    EXPECT_TRUE(notes.scheduled().empty());
    EXPECT_FALSE(notes.open("ClickNoticationEvent"));

    admob.init("ca-app-pub-0000000000000000/0000000000");
    admob.showBanner("BANNER", "CENTER", "TOP");
    admob.loadInterstitial("ca-app-pub-0000000000000000/1111111111");
    // This plays the network's answer and not a call of the game, which is why the expected record
    // below goes from loadInterstitial straight to showInterstitial. Without support it makes
    // nothing ready.
    admob.deliverInterstitial();
    admob.showInterstitial();
    EXPECT_FALSE(admob.bannerShown());
    EXPECT_FALSE(admob.isInterstitialReady());

    baidu.setKeys("abcd1234", "abcd1234");
    baidu.showBanner("BANNER", "TOP_CENTER");
    baidu.cacheInterstitial();
    baidu.deliverInterstitial();
    EXPECT_FALSE(baidu.supportDevice());
    EXPECT_FALSE(baidu.bannerShown());
    // Keys given to an unsupported service are not taken over.
    EXPECT_TRUE(baidu.bannerKey().empty());

    board.authenticate();
    // Even a successful answer does not sign the player in while the service is unsupported.
    board.finishAuthentication(true);
    EXPECT_FALSE(board.isAuthenticated());

    EXPECT_FALSE(share.shareFile("咕噜鳍", "come and play", "/tmp/x.jpg"));
    EXPECT_FALSE(share.isServiceAvailable("twitter"));
    EXPECT_TRUE(share.shares().empty());

    EXPECT_TRUE(events.empty());
    // Every call is there to read, in order, with its arguments.
    EXPECT_EQ(admob.calls(), (std::vector<std::string>{"init ca-app-pub-0000000000000000/0000000000",
                                                       "showBanner BANNER CENTER TOP 0 0",
                                                       "loadInterstitial ca-app-pub-0000000000000000/1111111111 wait",
                                                       "showInterstitial"}));
    // callCount() is asked by the bare name, though the call was made with arguments.
    EXPECT_EQ(baidu.callCount("showBanner"), 1u);
    // finishAuthentication() came later but leaves no record, being the platform's side.
    EXPECT_EQ(board.lastCall(), "authenticate");
    EXPECT_EQ(notes.calls().size(), 1u);
    // The availability question asked after shareFile is not recorded either, so shareFile is
    // still the last call.
    EXPECT_EQ(share.lastCall(), "shareFile 咕噜鳍 come and play /tmp/x.jpg");
}

TEST_F(StandIns, ASupportedNotificationServiceKeepsOnePerCodeAndReportsTheOpening) {
    auto& notes = LocalNotifications::instance();
    notes.setSupported(true);
    notes.notifyUser(reminder());
    auto again = reminder();
    // The time differs by one second so that the check can tell a replaced entry from a second one
    // that was ignored.
    again.fireDateMs += 1000;
    notes.notifyUser(again);  // every launch schedules it again under the same code
    ASSERT_EQ(notes.scheduled().size(), 1u);
    EXPECT_EQ(notes.scheduled()[0].fireDateMs, again.fireDateMs);

    std::string code, data;
    notes.addEventListener(LocalNotifications::NOTIFICATION_ACTION, nullptr, &code, [&](Event& e) {
        auto& se = static_cast<ServiceEvent&>(e);
        code = se.text;
        data = se.data["sampleData"];
    });
    // The listener runs inside open(): code and data are compared right afterwards with no frame
    // in between.
    EXPECT_TRUE(notes.open("ClickNoticationEvent"));
    EXPECT_EQ(code, "ClickNoticationEvent");
    EXPECT_EQ(data, "the notication data");
    // This holds although the reminder is set to repeat daily.
    EXPECT_TRUE(notes.scheduled().empty());  // removed when selected
}

TEST_F(StandIns, SupportedAdvertNetworksCanBeDrivenThroughTheirEvents) {
    auto& admob = AdMobAds::instance();
    admob.setSupported(true);
    std::vector<std::string> events;
    listen(admob, {AdMobAds::RECEIVED_AD, AdMobAds::PRESENT_SCREEN, AdMobAds::DISMISS_SCREEN, AdMobAds::FAILED_TO_RECEIVE_AD},
           events);
    admob.init("unit-banner");
    admob.showBanner("BANNER", "CENTER", "TOP");
    EXPECT_TRUE(admob.bannerShown());
    admob.destroyBanner();
    EXPECT_FALSE(admob.bannerShown());

    // Were this to present anything, the list compared below would hold one more PRESENT_SCREEN at
    // its start.
    admob.showInterstitial();  // nothing ready: nothing shown
    admob.loadInterstitial("unit-inter");
    EXPECT_FALSE(admob.isInterstitialReady());
    // Loading alone does not make the advert ready; this answer does, and it sends RECEIVED_AD.
    admob.deliverInterstitial();
    EXPECT_TRUE(admob.isInterstitialReady());
    admob.showInterstitial();
    admob.dismissInterstitial();
    // A second load is answered with a failure, whose reason becomes the event's text.
    admob.loadInterstitial("unit-inter");
    admob.failToReceive("no fill");
    // The banner shown earlier adds nothing here: the single RECEIVED_AD belongs to the
    // interstitial.
    EXPECT_EQ(events, (std::vector<std::string>{AdMobAds::RECEIVED_AD, AdMobAds::PRESENT_SCREEN,
                                                AdMobAds::DISMISS_SCREEN, AdMobAds::FAILED_TO_RECEIVE_AD + ":no fill"}));

    auto& baidu = BaiduAds::instance();
    baidu.setSupported(true);
    std::vector<std::string> bevents;
    listen(baidu, {BaiduAds::INTERSTITIAL_RECEIVED, BaiduAds::INTERSTITIAL_DISMISSED, BaiduAds::BANNER_FAILED}, bevents);
    baidu.setKeys("k1", "k2");
    // The second argument of setKeys() is the key for interstitials.
    EXPECT_EQ(baidu.interstitialKey(), "k2");
    baidu.cacheInterstitial();
    baidu.deliverInterstitial();
    baidu.showInterstitial();
    baidu.dismissInterstitial();
    // answer() sends the named event directly, so no banner has to be shown first.
    baidu.answer(BaiduAds::BANNER_FAILED, "timeout");
    EXPECT_EQ(bevents, (std::vector<std::string>{BaiduAds::INTERSTITIAL_RECEIVED, BaiduAds::INTERSTITIAL_DISMISSED,
                                                 BaiduAds::BANNER_FAILED + ":timeout"}));
}

TEST_F(StandIns, LeaderboardShareAndAnalyticsAnswerWhenDriven) {
    auto& board = Leaderboard::instance();
    board.setSupported(true);
    board.authenticate();
    board.finishAuthentication(true);
    EXPECT_TRUE(board.isAuthenticated());

    auto& share = ShareSheet::instance();
    share.setSupported(true);
    auto pic = std::make_shared<BitmapData>(4, 3, false);
    EXPECT_TRUE(share.shareTo("twitter", "come and play", pic));
    // No service is named here; the entry is filed under "system", as checked below.
    EXPECT_TRUE(share.shareFile("咕噜鳍", "come and play", "plenWick/1.jpg"));
    ASSERT_EQ(share.shares().size(), 2u);
    EXPECT_EQ(share.shares()[0].picture->width(), 4);
    EXPECT_EQ(share.shares()[1].service, "system");

    auto& a = Analytics::instance();
    // The loop at the end searches the recorded calls for the first 16 of this key's 24
    // characters, so a record that kept just that much would fail too.
    a.startWithAppkeyAndChannelId("0123456789abcdef01234567", "admob_baidu");
    a.startSession();
    a.eventWithAccumulation("share", 1);
    a.eventWithAccumulation("share", 1);
    a.eventWithLabelAndAccumulation("playPass", "pass 3", 1);
    EXPECT_EQ(a.count("share"), 2);
    EXPECT_EQ(a.count("playPass", "pass 3"), 1);
    // Labelled events are counted apart: the one under "pass 3" does not add to the count without
    // a label.
    EXPECT_EQ(a.count("playPass"), 0);
    EXPECT_TRUE(a.sessionStarted());
    // The account key is never kept in the clear.
    for (auto& c : a.calls()) EXPECT_EQ(c.find("0123456789abcdef"), std::string::npos) << c;
}

}  // namespace
