// The SDK without a server, the leaderboard login, the SDK's mask, and outside text in the log.
#include "game/sdk/SdkFixture.h"
#include "runtime/device/LoopbackServer.h"
#include "runtime/display/Sprite.h"

namespace {

using sdktest::SdkFixture;

struct Offline : SdkFixture {};

TEST_F(Offline, WithoutAServerEveryRequestEndsInItsLogLineAndNothingChanges) {
    // Its replies are held for 2000 ms, well past the 300 ms time-out set below.
    LoopbackServer slow([](const HttpRequestSeen&) { return HttpReply{200, "1", "text/plain", 0, 2000}; });
    const struct {
        const char* name;
        std::string address;  // for all four settings
        // Text that must turn up in the log lines; for the dead port only the host is looked for,
        // not the wording of the system's error.
        const char* why;
    } cases[] = {
        {"no address set", "", "no address set"},
        {"server down", "http://127.0.0.1:" + std::to_string(LoopbackServer::deadPort()) + "/x", "127.0.0.1"},
        {"held past the time-out", slow.url("/x"), "timed out"},
    };
    // Shortened from the fixture's 3000 so that the slow case ends soon; TearDown puts the normal
    // value back.
    sdk::SdkRequest::timeoutMs = 300;
    int launches = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty address leaves the settings unset, as SetUp left them. That case has to run
        // first, because later ones write the settings and nothing clears them inside the loop.
        for (const char* key : {"ANALYSIS_PHP_URL", "AD_PHP_URL", "GET_AD_DATA_PHP_URL", "HOMEPAGE_URL"})
            if (!c.address.empty()) rt::Settings::set(key, c.address);
        // These resets stand for a new launch. The stored play count has to outlive them, reading
        // 1, 2 and 3 over the three cases.
        AnalysisManager::resetForTests();
        AdManager::resetForTests();
        MyAdManager::resetForTests();
        log->clear();
        AnalysisManager::instance()->setAnalytics(21, "plenWick");
        MyAdManager::init(21, &rt::stage());
        initAdManager();
        ++launches;
        ASSERT_TRUE(settle());
        // One failure prefix for each of the three requests started above: the statistics, the
        // house advert and the advert data. A count of one also rules out a retry that logs again.
        for (const char* line : {"统计发送失败：", "获得自家广告失败：", "获得官网广告数据失败："}) {
            EXPECT_EQ(log->count(line), 1u) << line;
            EXPECT_TRUE(log->contains(std::string(line))) << line;
        }
        size_t whyLines = 0;
        for (auto& l : log->lines()) whyLines += l.find(c.why) != std::string::npos;
        // At least three, one reason per failed request; a further line may mention the same text.
        EXPECT_GE(whyLines, 3u) << c.why;
        // The launches stay counted for the next report; no mix, no advert.
        EXPECT_EQ(AnalysisManager::SO->getInt("cachePlayTimes").value_or(0), launches);
        EXPECT_EQ(AdManager::instance()->errorCode(), -1);
        EXPECT_FALSE(MyAdManager::hasAd());
        opened.clear();
        MyAdManager::showAd();
        EXPECT_FALSE(MyAdManager::clip());
        // Only a home page address set opens: here it is unset, dead or slow (opening it is the browser's).
        EXPECT_EQ(opened.size(), c.address.empty() ? 0u : 1u);
    }
}

// Inside this suite the plain name Leaderboard means the fixture, so the service has to be written
// rt::Leaderboard.
struct Leaderboard : SdkFixture {
    rt::Leaderboard& board() { return rt::Leaderboard::instance(); }
};

TEST_F(Leaderboard, OnASupportedDeviceEachResultIsALogLineAndLoginWaitsForNeed) {
    // Comes before init, which looks for the service; after a reset it counts as unsupported, as
    // the end of this test uses.
    board().setSupported(true);
    GameCenterManager::init();
    EXPECT_TRUE(GameCenterManager::hasController());
    const struct {
        const std::string& type;
        const char* line;
    } results[] = {{rt::Leaderboard::CATEGORIES_FAILED, "leaderboardCategoriesFailed"},
                   {rt::Leaderboard::CATEGORIES_LOADED, "leaderboardCategoriesLoaded"},
                   {rt::Leaderboard::VIEW_FINISHED, "leaderboardViewFinished"},
                   {rt::Leaderboard::SCORE_SUBMITTED, "submitScoreSuccess"},
                   {rt::Leaderboard::SCORE_FAILED, "submitScoreFailed"}};
    for (auto& r : results) {
        log->clear();
        rt::ServiceEvent e(r.type);
        // The line break is outside text trying to start a log line of its own. It must be written
        // as the four characters \x0a, so that one event stays one line.
        e.data["categories"] = "weekly\nforged";
        board().answer(e);
        ASSERT_EQ(log->lines().size(), 1u) << r.line;
        EXPECT_EQ(log->lines()[0].rfind(r.line, 0), 0u) << log->lines()[0];
        EXPECT_NE(log->lines()[0].find("weekly\\x0aforged"), std::string::npos) << log->lines()[0];
    }
    // A score or the view before the player is signed in starts the sign-in instead.
    GameCenterManager::submitScore("weekly", 120);
    GameCenterManager::showRankView("weekly");
    GameCenterManager::login();
    EXPECT_EQ(board().calls(), (std::vector<std::string>{"authenticate", "authenticate", "authenticate"}));
    board().finishAuthentication(true);
    // Drops the three sign-in calls, so the list below starts from the signed-in state. The login
    // that follows adds nothing to it, because the player is already in.
    board().clearCalls();
    GameCenterManager::login();
    GameCenterManager::submitScore("weekly", 120);
    GameCenterManager::showRankView("weekly");
    EXPECT_EQ(board().calls(), (std::vector<std::string>{"submitScore weekly 120", "showLeaderboard weekly"}));

    // Where the service is missing nothing is asked of it.
    GameCenterManager::resetForTests();
    // Resetting the service as well takes away the support set at the top, so this init finds none
    // and the calls after it must leave no trace.
    rt::Leaderboard::resetForTests();
    GameCenterManager::init();
    GameCenterManager::login();
    GameCenterManager::submitScore("weekly", 1);
    EXPECT_TRUE(board().calls().empty());
}

struct SdkMask : SdkFixture {
    void SetUp() override {
        SdkFixture::SetUp();
        // Supplies the mask without loading a pack. It is only 100 by 100, so the stage size
        // checked below has to come from PopManager stretching it.
        SymbolSource::setMake([](const std::string& name) -> rt::DisplayObjectPtr {
            if (name != "Mask_mc") return nullptr;
            auto m = std::make_shared<rt::Sprite>();
            m->graphics().beginFill(0, 0.6);
            m->graphics().drawRect(0, 0, 100, 100);
            return m;
        });
    }
    void TearDown() override {
        // The fixture's resetAll does not cover SymbolSource, so the replacement is undone here or
        // it would leak into later tests.
        SymbolSource::resetForTests();
        SdkFixture::TearDown();
    }
};

TEST_F(SdkMask, OneStageSizedMaskPerViewDirectlyUnderIt) {
    auto below = std::make_shared<rt::Sprite>(), view = std::make_shared<rt::Sprite>(), above = std::make_shared<rt::Sprite>();
    rt::stage().addChild(below);
    rt::stage().addChild(view);
    rt::stage().addChild(above);
    sdk::PopManager::show(view, &rt::stage(), "Mask_mc");
    auto mask = sdk::PopManager::maskOf(view.get());
    ASSERT_TRUE(mask);
    // The view stood at 1 between its neighbours; the mask takes that place and pushes the view to
    // 2.
    EXPECT_EQ(rt::stage().getChildIndex(mask.get()), 1);
    EXPECT_EQ(rt::stage().getChildIndex(view.get()), 2);
    EXPECT_EQ(mask->width(), 1024);
    EXPECT_EQ(mask->height(), 768);
    // A second show moves the same mask under the view where it now stands.
    rt::stage().setChildIndex(view.get(), 0);
    sdk::PopManager::show(view, &rt::stage(), "Mask_mc");
    EXPECT_EQ(sdk::PopManager::maskOf(view.get()), mask);
    // Three sprites and one mask. A fifth child would mean the second show had made a new mask
    // instead of moving the old one.
    EXPECT_EQ(rt::stage().numChildren(), 4);
    EXPECT_EQ(rt::stage().getChildIndex(mask.get()) + 1, rt::stage().getChildIndex(view.get()));
    sdk::PopManager::remove(view.get());
    // The test still holds the mask, so it can check that remove took it off the stage as well as
    // forgetting it.
    EXPECT_FALSE(mask->parent());
    EXPECT_FALSE(sdk::PopManager::maskOf(view.get()));
    sdk::PopManager::remove(view.get());  // nothing left to remove
    // A view not yet in the container is put there, above its mask.
    auto fresh = std::make_shared<rt::Sprite>();
    sdk::PopManager::show(fresh, &rt::stage(), "Mask_mc");
    EXPECT_EQ(fresh->parent(), &rt::stage());
    EXPECT_EQ(rt::stage().getChildIndex(fresh.get()), rt::stage().numChildren() - 1);
}

}  // namespace
