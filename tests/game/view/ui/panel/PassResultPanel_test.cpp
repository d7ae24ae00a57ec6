// The level result on the generated skin: the time line, the reward rows and their count-up, the
// stars, the coin sounds on the game clock, the adverts, the share, the way out, and nothing of an
// earlier win before showPanel. Screens go to screens/result-*.png.
#include "game/view/ui/panel/DialogFixture.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passResult/PassResultRules.h"

namespace {

// Builds a level record, used both for the win just made and for the older result it is compared
// with. In these tests 5 hearts and 3 speed stars are full marks. The id counts from 0, so
// record(0, ...) is called level 1 in the share text.
std::shared_ptr<UserPassVO> record(int id, int life, int speed, int best = 60000) {
    auto vo = std::make_shared<UserPassVO>();
    vo->passID = id, vo->lifeLevel = life, vo->speedLevel = speed, vo->bestTime = best;
    return vo;
}

struct Result : dialogtest::DialogTest {
    PassResultPanel& result() { return *ViewManager::passResultPanel; }
    void SetUp() override {
        DialogTest::SetUp();
        // Holds the ids that the tests below pass to record(). The rewards of 10 and 4 lead to the
        // row totals of 50 and 20 expected later, five times each, so changing a number here
        // shifts those expectations as well.
        for (int id : {0, 1, 2, 4}) {
            auto row = std::make_shared<ConfigPassVO>();
            row->itemID = id, row->lifeRewardMoney = 10, row->timeRewardMoney = 4;
            ModelManager::configProxy()->passConfigDic[id] = row;
        }
        // Both advert networks are switched on, because the advert test reads the calls recorded
        // by either of them.
        rt::AdMobAds::instance().setSupported(true);
        rt::BaiduAds::instance().setSupported(true);
    }
    // As the scene shows it: the mask first, on the running game clock.
    void show(const std::shared_ptr<UserPassVO>& now, int ms, const std::shared_ptr<UserPassVO>& old = nullptr) {
        PopManager::show(result().mc(), MainUI::skin_mc.get());
        result().showPanel(now, ms, old);
    }
    // A null object counts as hidden, so the check can be made on it without a crash.
    bool shown(const rt::DisplayObjectPtr& o) { return o && o->visible(); }
    // Counts visible flags, not sizes. A star is made visible at once while its scale is still 0,
    // so the count is right straight after showPanel, before a star has grown.
    int starsShown(bool life) {
        int n = 0;
        if (life)
            for (auto& s : result().lifeStars) n += s->visible();
        else
            for (auto& s : result().speedStars) n += s->visible();
        return n;
    }
    // Nothing of a win: no lines, rows or stars.
    void expectBlank() {
        // The element type is spelled out because text fields and icons are different classes, and
        // a braced list of mixed pointers has no type of its own to deduce.
        for (const rt::DisplayObjectPtr& o :
             std::initializer_list<rt::DisplayObjectPtr>{result().time_txt, result().hp_txt, result().hpReward_txt,
                                                         result().hpRewardRandom_txt, result().hpCoinIcon_mc,
                                                         result().timeReward_txt, result().timeRewardRandom_txt,
                                                         result().timeCoinIcon_mc})
            EXPECT_FALSE(shown(o)) << o->name();
        EXPECT_EQ(starsShown(true), 0);
        EXPECT_EQ(starsShown(false), 0);
    }
};

// Minutes are split off first and the rest is written as seconds without trailing zeros: 75250 ms
// is 1 minute and 15250 ms, so "15.25". A zero inside the fraction stays, as 61010 gives "1.01",
// and a negative time is shown as 0.
TEST(ResultRules, TheTimeLineComesFromWholeMilliseconds) {
    const struct {
        int ms;
        const char* line;
    } cases[] = {{65432, "通关时间：1 分 5.432 秒"}, {60000, "通关时间：1 分 0 秒"}, {75250, "通关时间：1 分 15.25 秒"},
                 {0, "通关时间：0 分 0 秒"},        {59999, "通关时间：0 分 59.999 秒"}, {61010, "通关时间：1 分 1.01 秒"},
                 {605100, "通关时间：10 分 5.1 秒"}, {-5, "通关时间：0 分 0 秒"}};
    for (const auto& c : cases) EXPECT_EQ(PassResultRules::timeLine(c.ms), c.line) << c.ms;
}

// Checks the rule in code against the level table, row by row, so that the two cannot drift apart
// unnoticed.
TEST(ResultRules, BossLevelsAreEveryThirdAsTheWorkbooksTypeHasIt) {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/data/pass.tsv");
    std::string line;
    std::getline(in, line);
    // The header is checked before a row is read: the loop takes the first two cells by position,
    // and moved columns would compare the wrong values. A file that did not open leaves the line
    // empty and stops here too.
    ASSERT_EQ(line.rfind("itemID\ttype\t", 0), 0u);
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string id, type;
        std::getline(cells, id, '\t');
        std::getline(cells, type, '\t');
        EXPECT_EQ(PassResultRules::isBossPass(std::stoi(id)), type == "1") << id;
        ++rows;
    }
    // The row count keeps a shortened table from passing on the few rows it still has.
    EXPECT_EQ(rows, 60);
}

// The panel can become visible before showPanel has data for it, so it must be blank at two
// moments: when fresh, and after a win was shown and left. The second check fails if leaving keeps
// the old lines, rows or stars for the next level.
TEST_F(Result, NothingOfAWinShowsBeforeShowPanelOrAfterLeaving) {
    result().setVisible(true);  // a first clear: attached before the database answers
    expectBlank();
    show(record(0, 5, 3), 65432);
    EXPECT_TRUE(shown(result().time_txt));
    frames(45);
    tapOn(result().exit_btn);
    result().setVisible(true);  // the next first clear
    expectBlank();
}

// A reward row appears when the new result is full in that row and the old one was not. With old 5
// hearts and 2 speed stars, a new 5 and 3 pays for speed alone. The cases run on one panel without
// leaving it, so each showPanel must also undo what the case before it showed.
TEST_F(Result, TheLinesAndTheRewardRowsFollowTheFirstFullLevels) {
    const struct {
        const char* name;
        std::shared_ptr<UserPassVO> old;
        int life, speed;
        bool lifeRow, speedRow;
    } cases[] = {
        {"first clear, full", nullptr, 5, 3, true, true},
        {"first clear, 4 hearts", nullptr, 4, 3, false, true},
        {"replay, old 5 hearts", record(0, 5, 2), 5, 3, false, true},
        {"replay, old 4 hearts", record(0, 4, 3), 5, 3, true, false},
        {"replay, old full", record(0, 5, 3), 5, 3, false, false},
        {"replay, below full", record(0, 2, 1), 3, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The totals are set before showPanel, which splits them over two lines: 57 is the fixed
        // 50 plus 7 extra, and 27 is 20 plus 7. They are set again for each case so that no case
        // depends on the one before.
        result()._hpRewardMoney = 57, result()._timeRewardMoney = 27;
        markHudMoney();
        show(record(1, c.life, c.speed), 75250, c.old);
        EXPECT_EQ(result().time_txt->text(), "通关时间：1 分 15.25 秒");
        EXPECT_EQ(result().hp_txt->text(), "剩余血量：" + std::to_string(c.life) + " / 5");
        EXPECT_TRUE(result().time_txt->getTextFormat().bold);
        EXPECT_TRUE(result().hp_txt->getTextFormat().bold);
        for (auto& o : {result().hpReward_txt, result().hpRewardRandom_txt}) EXPECT_EQ(shown(o), c.lifeRow);
        EXPECT_EQ(shown(result().hpCoinIcon_mc), c.lifeRow);
        for (auto& o : {result().timeReward_txt, result().timeRewardRandom_txt}) EXPECT_EQ(shown(o), c.speedRow);
        EXPECT_EQ(shown(result().timeCoinIcon_mc), c.speedRow);
        // Checked before a frame has run: the money in the HUD is redrawn by showPanel itself, not
        // at the end of the count-up, and is left alone when no row is paid.
        EXPECT_EQ(hudMoneyRedrawn(), c.lifeRow || c.speedRow);
        // At 30 frames a second this is about 1.3 s, past the one-second count-up, so the counters
        // can be compared with exact totals. The counter of a hidden row must stay at 0.
        frames(40);
        const auto n = result().counters();
        EXPECT_EQ(n[0], c.lifeRow ? 50 : 0);
        EXPECT_EQ(n[2], c.speedRow ? 20 : 0);
        EXPECT_EQ(starsShown(true), c.life);
        EXPECT_EQ(starsShown(false), c.speed);
    }
}

// All four counters run side by side. After 12 frames, 0.4 s, the first and the last are both
// under way, which would fail if the rows ran one after another.
TEST_F(Result, TheRowsCountUpTogetherInASecond) {
    result()._hpRewardMoney = 57, result()._timeRewardMoney = 27;
    show(record(0, 5, 3), 65432);
    EXPECT_EQ(result().hpReward_txt->text(), "首次满星金币奖励：+0");
    frames(12);
    const auto mid = result().counters();
    EXPECT_GT(mid[0], 0);
    EXPECT_LT(mid[0], 50);
    EXPECT_GT(mid[3], 0);
    // The counter is a fraction during the count-up and the text shows its whole part, so the
    // expected text is cut with int() and not rounded.
    EXPECT_EQ(result().hpReward_txt->text(), "首次满星金币奖励：+" + std::to_string(int(mid[0])));
    // Makes 31 frames in all, just over a second, by which time the counters must stand exactly on
    // their totals with no remainder of the movement.
    frames(19);
    EXPECT_EQ(result().counters(), (std::array<double, 4>{50, 7, 20, 7}));
    EXPECT_EQ(result().hpReward_txt->text(), "首次满星金币奖励：+50");
    EXPECT_EQ(result().hpRewardRandom_txt->text(), "意外奖励：+7");
    EXPECT_EQ(result().timeReward_txt->text(), "首次满星金币奖励：+20");
    EXPECT_EQ(result().timeRewardRandom_txt->text(), "意外奖励：+7");
    // The longest line of each field fits it.
    for (auto& t : {result().hpReward_txt, result().hpRewardRandom_txt, result().time_txt})
        EXPECT_LE(t->textWidth(), t->width()) << t->name();
}

// The old record is better in both rows, yet the stars show the new result: one heart and two
// speed stars. Neither row is newly full, so the stars are tested without a reward.
TEST_F(Result, OneHeartShowsOneLifeStarGrowingFromNothing) {
    show(record(0, 1, 2), 90000, record(0, 3, 3));
    EXPECT_EQ(starsShown(true), 1);
    EXPECT_EQ(starsShown(false), 2);
    EXPECT_DOUBLE_EQ(result().lifeStars[0]->scaleX(), 0);
    frames(12);
    EXPECT_GT(result().lifeStars[0]->scaleX(), 0);
    EXPECT_DOUBLE_EQ(result().speedStars[1]->scaleX(), 0);  // its half-second delay
    frames(22);
    EXPECT_DOUBLE_EQ(result().lifeStars[0]->scaleX(), 1);
    EXPECT_DOUBLE_EQ(result().speedStars[1]->scaleX(), 1);
    // The stars take no taps: a tap through one reaches nothing of the panel.
    EXPECT_FALSE(result().lifeStars[0]->mouseEnabled());
}

// The number of sounds is the larger of the two star counts: 2 hearts and 3 speed stars give 3.
// The old record is full, so no reward row is paid and the sounds depend on the stars alone.
TEST_F(Result, TheCoinSoundsFollowTheRowWithMoreStarsOnTheGameClock) {
    const struct {
        int life, speed, sounds;
    } cases[] = {{3, 3, 3}, {2, 3, 3}, {5, 1, 5}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << "/" << c.speed);
        sound->played.clear();
        const double start = FrameManager::curTime();
        show(record(1, c.life, c.speed), 70000, record(1, 5, 3));
        std::vector<double> at;
        // Runs one frame at a time to give each sound its own time. The fifth sound is due at 1600
        // ms, and 70 frames last about 2333 ms, so a surplus sound would be caught as well.
        for (int f = 0; f < 70; ++f) {
            const size_t before = sound->count("getMoneySound");
            frames(1);
            if (sound->count("getMoneySound") > before) at.push_back(FrameManager::curTime() - start);
        }
        ASSERT_EQ(int(at.size()), c.sounds);
        for (int k = 0; k < c.sounds; ++k) {
            EXPECT_GE(at[k], 400 * k);
            // Sound k is due at 400 * k ms but can start no earlier than the next frame, about 33
            // ms later at most, hence the 40 ms margin.
            EXPECT_LT(at[k], 400 * k + 40);
        }
    }
    // Stopped, the game clock holds the sounds back.
    sound->played.clear();
    show(record(1, 3, 1), 70000, record(1, 5, 3));
    // Three sounds are due at 0, 400 and 800 ms. Two frames let the first one out, the stop must
    // hold the other two, and the 40 frames after the restart leave time for both.
    frames(2);
    FrameManager::stop();
    frames(40);
    EXPECT_EQ(sound->count("getMoneySound"), 1u);
    FrameManager::start();
    frames(40);
    EXPECT_EQ(sound->count("getMoneySound"), 3u);
}

// Level id 0 is a common level and id 2 a boss level. The banner appears with the panel and must
// be destroyed on leaving, while the interstitial waits for the exit tap and shows nothing on
// entry.
TEST_F(Result, ACommonLevelShowsTheBannerABossLevelTheInterstitialOnLeaving) {
    auto& admob = rt::AdMobAds::instance();
    auto& baidu = rt::BaiduAds::instance();
    show(record(0, 4, 2), 70000);
    EXPECT_EQ(admob.calls(), std::vector<std::string>{"showBanner BANNER CENTER TOP 0 0"});
    admob.clearCalls(), baidu.clearCalls();
    tapOn(result().exit_btn);
    EXPECT_TRUE(admob.called("destroyBanner"));
    EXPECT_FALSE(admob.called("showInterstitial") || baidu.called("showInterstitial"));

    AdManager::instance()->cacheInterstitial();  // the scene's preload at the level's start
    // The preloaded advert has to be delivered before the exit, so that there is one ready to
    // show. The recorded calls are cleared afterwards so that loading is not mistaken for showing.
    admob.deliverInterstitial();
    admob.clearCalls(), baidu.clearCalls();
    show(record(2, 4, 2), 70000);
    EXPECT_FALSE(admob.called("showBanner") || baidu.called("showBanner"));
    tapOn(result().exit_btn);
    EXPECT_TRUE(admob.called("showInterstitial") || baidu.called("showInterstitial"));
}

// Leaving must take the level scene off the stage, put the home scene on it, drop the mask, stop
// the success effect, and swap this panel for the level map.
TEST_F(Result, ExitLeavesTheLevelForTheMapInOrder) {
    show(record(4, 4, 2), 70000);
    EXPECT_TRUE(result().successEffect_mc->visible());
    EXPECT_TRUE(result().successEffect_mc->isPlaying());
    // The level on the stage and the home scene away, as in a level.
    auto scene = ViewManager::passSceneView = std::make_shared<PassSceneView>();
    auto home = ViewManager::mainSceneView = std::make_shared<MainSceneView>();
    stage().addChildAt(scene, 0);
    tapOn(result().exit_btn);
    EXPECT_FALSE(scene->parent()) << "the level scene left";
    EXPECT_EQ(home->parent(), &stage()) << "the home scene built again";
    home->removeSelf();
    EXPECT_FALSE(PopManager::maskOf(result().mc().get()));
    EXPECT_EQ(sound->count("btnClickSound"), 1u);
    EXPECT_FALSE(result().successEffect_mc->isPlaying());
    EXPECT_FALSE(attached(result()));
    EXPECT_TRUE(attached(*ViewManager::passEnterPanel));  // the level map
}

// The share text is built from the level number, id plus one, and the time without trailing zeros:
// id 0 and 75250 ms give level 1 and 1分15.25秒.
TEST_F(Result, TheShareSendsTheBoastWithTheCaptureAndCountsIt) {
    SystemManager::os = SystemManager::ANDROID;  // this desktop's branch
    rt::ShareSheet::instance().setSupported(true);
    show(record(0, 5, 3), 75250);
    frames(45);
    tapOn(result().rank_btn);
    const std::string boast = "哇塞，我在【鳍浪争霸最强版】通关第1关只用了 1分15.25秒：";
    ASSERT_EQ(rt::ShareSheet::instance().shares().size(), 1u);
    EXPECT_EQ(rt::ShareSheet::instance().shares()[0].title, ShareManager::SHARE_TITLE);
    EXPECT_EQ(rt::ShareSheet::instance().shares()[0].message, boast);  // no link set: it ends with "秒："
    ASSERT_TRUE(ShareManager::capture());
    EXPECT_EQ(ShareManager::capture()->width(), 1024);
    EXPECT_EQ(ShareManager::capture()->height(), 768);
    // Held by reference, so the entry added by the callback below shows up in the same list. The
    // share itself is counted with an empty label, and the callback adds a second entry naming the
    // target.
    auto& counts = UMAnalyticsManager::instance().counts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].eventId, "share");
    EXPECT_EQ(counts[0].label, "");
    EXPECT_EQ(counts[0].count, 1);
    ASSERT_TRUE(ShareManager::callBack);
    ShareManager::callBack(ShareManager::TWITTER);  // what the iOS sheet would say
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1].label, "twitter");

    // Both links are set to different values so that the message shows which one was picked: on
    // the Android branch it must end in the Android link.
    rt::Settings::set("ANDROID_DOWNLOAD_URL", "https://example.com/kelpavor.apk");
    rt::Settings::set("IOS_DOWNLOAD_URL", "https://example.com/ios");
    tapOn(result().rank_btn);
    ASSERT_EQ(rt::ShareSheet::instance().shares().size(), 2u);
    EXPECT_EQ(rt::ShareSheet::instance().shares()[1].message, boast + "https://example.com/kelpavor.apk");
    EXPECT_EQ(PassResultRules::shareMessage(58, 61010, "L"), "哇塞，我在【鳍浪争霸最强版】通关第59关只用了 1分1.01秒：L");
}

// Takes the count-up at 0.4 s, then the settled panel, then a replay with one heart that pays no
// reward.
TEST_F(Result, Screens) {
    seaBehind();
    result()._hpRewardMoney = 57, result()._timeRewardMoney = 27;
    show(record(0, 5, 3), 65432);
    frames(12);
    screenshot("result-counting");
    frames(60);
    screenshot("result-settled");
    tapOn(result().exit_btn);
    MainUI::setPassMode();
    show(record(1, 1, 2), 95100, record(1, 3, 3));
    frames(60);
    screenshot("result-one-heart");
}

}  // namespace
