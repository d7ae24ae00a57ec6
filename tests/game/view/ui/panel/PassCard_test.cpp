// The level card and the briefing on the built skin, pictures, movies and workbook: the times, the
// magic line, the picture window, the movies' frame scripts, a start from either, the card's share.
#include <gtest/gtest.h>

#include "game/view/ui/panel/MapFixture.h"
#include "runtime/assets/Loader.h"
#include "runtime/core/Log.h"
#include "runtime/device/Settings.h"
#include "view/ui/panel/passDetail/PassTimeText.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace kpt {
namespace {

// Adds a home scene to the map fixture, because a start from the card or the briefing has to take
// that scene off the stage as well.
struct PassCardTest : MapTest {
    std::shared_ptr<MainSceneView> home;
    // No level scene stands in the registry here: a start is logged with its level.
    bool started(int id) const { return log->contains("关卡 " + std::to_string(id) + " 未开始"); }

    // The home scene is only registered here. Tests that need it on the stage call createMainScene
    // themselves.
    void SetUp() override {
        MapTest::SetUp();
        home = std::make_shared<MainSceneView>();
        ViewManager::mainSceneView = home;
    }
    // The scene leaves the stage before the base releases the registry and the rest of the shell.
    void TearDown() override {
        home->removeSelf();
        MapTest::TearDown();
    }
    // A loose record, not added to the player's list. The stars for life come before those for
    // speed: record(0, 3, 2, 65500) has three for life and two for speed.
    std::shared_ptr<UserPassVO> record(int id, int life, int speed, int best) {
        auto p = std::make_shared<UserPassVO>();
        p->passID = id, p->lifeLevel = life, p->speedLevel = speed, p->bestTime = best;
        return p;
    }
    // Uses this test's own player, so what learn() adds decides which basics are listed.
    std::string magic(const std::string& all) { return PassExplainPanel::magicLine(all, user.get()); }
    static std::string line(const std::string& entries) {
        return "<br><br><font color='#ffff00'>本关可使用魔法：" + entries + "</font>";
    }
};

// Limits are given in seconds and best times in milliseconds. A limit of 60 keeps its zero
// seconds. For best times the fraction loses its trailing zeros, so 65500 gives 5.5, while 61001
// gives 1.001. Nothing is rounded up: 59999 stays 59.999 seconds and does not become a minute.
TEST_F(PassCardTest, LimitsAndBestTimesAreMinutesAndSeconds) {
    EXPECT_EQ(PassDetailPanel::limitText("三星时间：", 90), "三星时间：1分30秒内过关");
    EXPECT_EQ(PassDetailPanel::limitText("二星时间：", 60), "二星时间：1分0秒内过关");
    EXPECT_EQ(PassDetailPanel::limitText("一星时间：", 45), "一星时间：0分45秒内过关");
    const std::pair<int, std::string> best[] = {
        {65500, "1 分 5.5秒"}, {61000, "1 分 1秒"}, {61001, "1 分 1.001秒"}, {119999, "1 分 59.999秒"}, {59999, "0 分 59.999秒"}};
    for (const auto& [ms, text] : best) {
        auto t = PassTimeText::ofMilliseconds(ms);
        EXPECT_EQ(std::to_string(t.m) + " 分 " + t.s + "秒", text) << ms;
    }
}

TEST_F(PassCardTest, TheCardShowsTheLevelsLimitsBestTimeAndStars) {
    auto config = ModelManager::configProxy()->passConfig(0);
    ASSERT_TRUE(config);
    // The card starts at a tenth of its size at the given point, here (300, 500), and grows while
    // it moves to its own place at (290, 122).
    card().showPanel(300, 500, record(0, 3, 2, 65500));
    ASSERT_TRUE(onScreen(card()));
    EXPECT_DOUBLE_EQ(card().mc()->scaleX(), 0.1);
    EXPECT_DOUBLE_EQ(card().mc()->x(), 300);
    screenshot("card-growing");
    for (int i = 0; i < 10; ++i) frames();
    EXPECT_DOUBLE_EQ(card().mc()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(card().mc()->x(), 290);
    EXPECT_DOUBLE_EQ(card().mc()->y(), 122);
    // The two limits come from different fields: three stars from passTime3, one star from
    // maxTime.
    EXPECT_EQ(card().star3Tip_txt->text(), PassDetailPanel::limitText("三星时间：", config->passTime3));
    EXPECT_EQ(card().star1Tip_txt->text(), PassDetailPanel::limitText("一星时间：", config->maxTime));
    EXPECT_EQ(card().bestTime_txt->text(), "历史最佳：1 分 5.5秒");
    // Stars are shown from the left up to the level. With life 3, indexes 0 to 2 are visible and 3
    // and 4 hidden; with speed 2, only index 2 is hidden.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(card().lifeStars[k]->visible(), k < 3) << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(card().speedStars[k]->visible(), k < 2) << k;
    // Centred on the screen in its place.
    auto r = card().mc()->getBounds(nullptr);
    EXPECT_NEAR(r.x + r.width / 2, 512, 12);
    EXPECT_NEAR(r.y + r.height / 2, 384, 12);
    screenshot("card-in-place");
    // The briefing over it; the card stays below.
    tapOn(*card().explain_btn);
    for (int i = 0; i < 10; ++i) frames();
    EXPECT_TRUE(onScreen(card()));
    EXPECT_TRUE(onScreen(briefing()));
    // A higher child index is drawn later, so this proves the briefing lies above the card.
    EXPECT_GT(skin->getChildIndex(briefing().mc().get()), skin->getChildIndex(card().mc().get()));
    tapOn(*briefing().close_btn);
    EXPECT_FALSE(onScreen(briefing()));
    // Forgets the sounds of the earlier taps, so that the count below belongs to the card's close
    // button alone.
    sound->played.clear();
    tapOn(*card().close_btn);
    EXPECT_FALSE(onScreen(card()));
    EXPECT_EQ(sound->count("btnClickSound"), 1u);
}

// The line first names the learnt basics, then the level's own magics that are not yet named. The
// level's list is split at slashes, and "-1" stands for none.
TEST_F(PassCardTest, TheMagicLineListsLearntBasicsFirstAndEachMagicOnce) {
    auto name = [](int id) { return ModelManager::configProxy()->skillConfig(id)->skillName.value_or(""); };
    learn(101);
    learn(201);
    EXPECT_EQ(magic("-1"), line("无"));
    // 101 is both a learnt basic and in the level's list but appears once. 201 appears because it
    // is learnt, though the level does not list it, and 203 appears because the level lists it,
    // though it is not learnt.
    EXPECT_EQ(magic("101/203"), line("  加速  清除  " + name(203)));
    user->skillList.proxyArray.clear();
    learn(101);
    // At level 0 the magic 201 counts as not learnt, so it drops out of the basics.
    learn(201, 0);
    EXPECT_EQ(magic("101/203"), line("  加速  " + name(203)));
    user->skillList.proxyArray.clear();
    // Here 101 is no longer a learnt basic, yet it still appears, because the level itself lists
    // it.
    learn(101, 0);
    EXPECT_EQ(magic("101"), line("  " + name(101)));
    // A magic the table lacks is left out, logged.
    EXPECT_EQ(magic("101/999"), line("  " + name(101)));
    EXPECT_TRUE(log->contains("999"));
}

// The text has two heights: y 263 under a picture and y 78 without one. The choice follows from
// the level's table entry, so the text stands right before the picture has loaded.
TEST_F(PassCardTest, TheBriefingPlacesItsTextByThePicture) {
    // Level 2 has a picture.
    briefing().showExplain(1, 200, 300);
    ASSERT_TRUE(onScreen(briefing()));
    EXPECT_DOUBLE_EQ(briefing().text_txt->y(), 263);
    EXPECT_TRUE(briefing().explainPic_mc->visible());
    for (int i = 0; i < 20; ++i) frames();
    ASSERT_TRUE(briefing().loader()->content());
    EXPECT_EQ(briefing().loader()->mask(), briefing().mask_mc);
    // The picture goes to the bottom of its holder, so the holder's other children are drawn over
    // it.
    EXPECT_EQ(briefing().explainPic_mc->getChildIndex(briefing().loader().get()), 0);
    // The text fits below the picture, above the start button.
    auto text = briefing().text_txt;
    EXPECT_LE(text->y() + text->textHeight(), briefing().start_btn->y());
    screenshot("briefing-picture");
    // A level without a picture: text up, the holder hidden with its old picture.
    auto config = ModelManager::configProxy()->passConfig(7);
    // The test leans on this table entry having no picture; it stops here if the workbook changes
    // that.
    ASSERT_EQ(config->explainPic.value_or(""), "-1");
    briefing().showExplain(7, 200, 300);
    EXPECT_DOUBLE_EQ(briefing().text_txt->y(), 78);
    EXPECT_FALSE(briefing().explainPic_mc->visible());
    EXPECT_TRUE(briefing().loader()->content());
    for (int i = 0; i < 10; ++i) frames();
    screenshot("briefing-no-picture");
}

// Looks for the worst case: the text at its lower place with the longest magic line must still end
// above the start button. The tallest text is remembered and shown once more for the screenshot.
TEST_F(PassCardTest, EveryLevelsTextAndMagicLineFitUnderAPicture) {
    // Every magic learnt, every level shown as if it had a picture.
    for (int id : {101, 102, 103, 104, 105, 106, 201, 202, 203}) learn(id);
    const auto& config = ModelManager::configProxy();
    int tallest = -1;
    double height = 0;
    for (const auto& [id, pass] : config->passConfigDic) {
        // A copy and not a reference, because the field is overwritten on the next line. It is put
        // back straight after the briefing is shown, since the tables are shared with the tests
        // that follow.
        const Text pic = pass->explainPic;
        pass->explainPic = "pass1.jpg";
        briefing().showExplain(id, 0, 0);
        pass->explainPic = pic;
        auto text = briefing().text_txt;
        EXPECT_LE(text->y() + text->textHeight(), briefing().start_btn->y()) << "level " << id;
        if (text->textHeight() > height) height = text->textHeight(), tallest = id;
    }
    // Still -1 if the table was empty or no text had any height, in which case there is no level
    // to show.
    ASSERT_GE(tallest, 0);
    auto pass = config->passConfigDic.at(tallest);
    const Text pic = pass->explainPic;
    pass->explainPic = "pass3.jpg";
    briefing().showExplain(tallest, 0, 0);
    pass->explainPic = pic;
    for (int i = 0; i < 10; ++i) frames();
    screenshot("briefing-tallest");
}

// The movies' scripts, frame by frame, through a private load.
TEST_F(PassCardTest, TheMoviesActOutTheirMovesOnTheirFrames) {
    // One frame to check in one movie: the child that must be hidden there, and the child that
    // must have been sent to a label. An empty name leaves that check out.
    struct Case {
        std::string file;
        int frame;
        std::string hidden, playing, label;
    };
    const Case cases[] = {
        {"pass0", 28, "", "user_mc", "attack"}, {"pass0", 31, "monster_mc", "", ""},
        {"pass13", 28, "icon_mc", "user_mc", "attack"}, {"pass17", 21, "monster_mc", "user_mc", "attack"},
        {"pass17", 31, "", "boss_mc", "attacked"},
    };
    for (const auto& c : cases) {
        auto loader = std::make_shared<MyLoader>();
        loader->goLoad("pic/pass/" + c.file + ".kpa");
        // Gives the load a limited number of rounds, so a file that never arrives fails the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 10 && !loader->content(); ++i) frames();
        auto movie = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_TRUE(movie) << c.file;
        EXPECT_FALSE(rt::Symbols::library("pic/pass/" + c.file)) << "a private load registers nothing";
        // Stops one frame early and then plays, so the wanted frame is entered by playing, as in
        // the game. For pass0 and frame 28 it stops at 27.
        movie->gotoAndStop(c.frame - 1);
        movie->play();
        rt::stage().addChild(loader);
        for (int i = 0; i < 3 && movie->currentFrame() != c.frame; ++i) frames();
        ASSERT_EQ(movie->currentFrame(), c.frame) << c.file;
        if (!c.hidden.empty()) {
            EXPECT_FALSE(movie->getChildByName(c.hidden)->visible()) << c.file << " " << c.frame;
        }
        if (!c.playing.empty()) {
            auto child = movie->getChildByNameAs<rt::MovieClip>(c.playing);
            ASSERT_TRUE(child);
            // Sent to its label (its first frame) by the movie, then moved on with the frame.
            EXPECT_LE(child->currentFrame(), 2) << c.file << " " << c.frame;
            // Sent to the label a second time, now by the test, to prove that the label exists and
            // is the child's first frame.
            child->gotoAndPlay(c.label);
            EXPECT_EQ(child->currentFrame(), 1) << c.label;
            EXPECT_TRUE(child->isPlaying());
        }
        // Frame 1 brings the hidden part back on every loop.
        for (int i = 0; i < movie->totalFrames() && movie->currentFrame() != 1; ++i) frames();
        ASSERT_EQ(movie->currentFrame(), 1);
        // The movies do not all have both parts, so a missing one is passed over.
        for (const char* part : {"monster_mc", "icon_mc"})
            if (auto p = movie->getChildByName(part)) {
                EXPECT_TRUE(p->visible()) << c.file << " " << part;
            }
        // Unloads and detaches the movie, so that it does not play on beside the next case.
        loader->unloadAndStop();
        loader->removeFromParent();
    }
    // The loops load and play too.
    for (const char* loop : {"pass6", "pass14"}) {
        // These two are only checked for arriving as movies; no frame of theirs is examined.
        auto loader = std::make_shared<MyLoader>();
        loader->goLoad(std::string("pic/pass/") + loop + ".kpa");
        for (int i = 0; i < 10 && !loader->content(); ++i) frames();
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::MovieClip>(loader->content())) << loop;
    }
}

// The movie sends its user_mc to the first frame of the bite at frame 28. The child moves on with
// the movie, so it is at 2 on frame 29 and at 3 on frame 30, where the picture is taken.
TEST_F(PassCardTest, TheBriefingShowsPassZeroMidBite) {
    briefing().showExplain(0, 512, 384);
    for (int i = 0; i < 29; ++i) frames();
    auto movie = std::dynamic_pointer_cast<rt::MovieClip>(briefing().loader()->content());
    ASSERT_TRUE(movie);
    while (movie->currentFrame() != 30) frames();
    // Two frames into its bite (the first six of its frames).
    EXPECT_EQ(movie->getChildByNameAs<rt::MovieClip>("user_mc")->currentFrame(), 3);
    screenshot("briefing-pass0-bite");
}

// Both ways of starting must end alike: panels and home scene leave the stage, and the level gets
// the background the map is showing. Five cleared levels make button 1 a cleared level, which
// opens the card, and button 5 the current one, which opens the briefing directly.
TEST_F(PassCardTest, StartingFromEitherPanelEntersTheLevelOnItsSeasBackground) {
    clear(5);
    map().setUserData(user);
    MainUI::setEnterPassMode();
    home->createMainScene();
    ASSERT_TRUE(home->parent());
    // From the card.
    tapOn(*map().buttons()[1]->enter_btn);
    tapOn(*card().explain_btn);
    ASSERT_TRUE(onScreen(card()) && onScreen(briefing()));
    tapOn(*card().start_btn);
    EXPECT_TRUE(started(1));
    EXPECT_EQ(PassStart::sceneBD(), map().sceneBD()) << "the map's background goes with the start";
    EXPECT_FALSE(onScreen(card()) || onScreen(briefing()) || onScreen(map()));
    EXPECT_TRUE(onScreen(*ViewManager::passScenePanel));
    EXPECT_FALSE(home->parent());
    // The home scene must let go of its background picture as well as leave the stage.
    EXPECT_FALSE(home->bgLayer->bitmapData());

    // From the briefing of the current level, after a step to the next sea and back.
    MainUI::setEnterPassMode();
    // The first start removed the home scene, so it is built again for the second.
    home->createMainScene();
    tapOn(*map().nextSea_mc);
    tapOn(*map().preSea_mc);
    tapOn(*map().buttons()[5]->enter_btn);
    ASSERT_TRUE(onScreen(briefing()));
    for (int i = 0; i < 10; ++i) frames();
    tapOn(*briefing().start_btn);
    EXPECT_TRUE(started(5));
    ASSERT_EQ(PassStart::sceneBD(), map().sceneBD());
    // After the step to sea 1 and back, the background must be that of sea 0, the fourth colour,
    // and not one left over from sea 1.
    EXPECT_EQ(PassStart::sceneBD()->getPixel32(0, 0), SEA_COLOURS[3]);
    EXPECT_FALSE(onScreen(briefing()));
    EXPECT_FALSE(home->parent());
}

TEST_F(PassCardTest, TheCardSharesTheBestTime) {
    // Levels are counted from 0 but named from 1, so ID 11 is called 12. Without a configured
    // address the message ends at the colon; with one, the address follows it.
    EXPECT_EQ(PassDetailPanel::shareMessage(0, 61000), "哇塞，我在【鳍浪争霸2014】通关第1关只用了 1分1秒：");
    rt::Settings::set("PASS_SHARE_URL", "https://example.com/?appid=6");
    EXPECT_EQ(PassDetailPanel::shareMessage(11, 65500), "哇塞，我在【鳍浪争霸2014】通关第12关只用了 1分5.5秒：https://example.com/?appid=6");
    // Clears the address, so later tests do not find it in their messages.
    rt::Settings::resetForTests();

    // Set before the tap, as the card's sharing is tested here for this platform. The base's
    // TearDown resets it.
    SystemManager::os = SystemManager::ANDROID;
    card().showPanel(100, 100, record(0, 5, 3, 61000));
    for (int i = 0; i < 10; ++i) frames();
    tapOn(*card().rank_btn);
    ASSERT_TRUE(ShareManager::capture());
    EXPECT_EQ(ShareManager::capture()->width(), 1024);
    EXPECT_EQ(ShareManager::capture()->height(), 768);
    // Adds up the share events under every label. The tap alone must give one, before any channel
    // has been reported.
    int shares = 0;
    for (const auto& c : UMAnalyticsManager::instance().counts()) shares += c.eventId == "share" ? c.count : 0;
    EXPECT_EQ(shares, 1);
    ASSERT_TRUE(ShareManager::callBack);
    // Plays the part of the platform's answer by calling the stored callback with a channel. That
    // must add a share event labelled with the channel's name.
    ShareManager::callBack(ShareManager::TWITTER);
    bool labelled = false;
    for (const auto& c : UMAnalyticsManager::instance().counts()) labelled |= c.eventId == "share" && c.label == "twitter";
    EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace kpt
