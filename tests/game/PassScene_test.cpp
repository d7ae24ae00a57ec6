// The level scene played from the --level entry: set-up, supply, eating and growth, the ends of a level.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "view/ui/component/BuffIcon.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "core/manager/ModelManager.h"
#include "core/base/MyBitmap.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/config/ConfigGlobalVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/TextTipManager.h"
#include "tool/util/LineUtil.h"
#include "view/ui/component/ComboNumView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"

namespace {

using Outcome = PassSceneView::Outcome;

TEST_F(LevelFixture, TheEntranceSetsUpTheFieldThePlayerAndTheLevelEvents) {
    enter(1);
    const ConfigPassVO& row = *scene->passVO->config;
    EXPECT_EQ(scene->parent(), ViewManager::mainView.get());
    EXPECT_EQ(ViewManager::mainView->getChildIndex(scene.get()), 0);
    EXPECT_EQ(PassVO::passWidth, 1500);
    EXPECT_EQ(scene->bgLayer->width(), 1500);
    EXPECT_EQ(scene->bgLayer->height(), 1000);
    EXPECT_EQ(PassSceneView::seaBackgroundOfLevel(1), 3);
    EXPECT_EQ(PassSceneView::seaBackgroundOfLevel(30), 0);
    EXPECT_TRUE(scene->bgLayer->bitmapData());
    // The girl by default, on a save without a role; the HUD and the spawner told in order.
    EXPECT_EQ(player->vo->sex, 0);
    EXPECT_EQ(hud->shownTime(), row.maxTime);
    EXPECT_EQ(hud->passVO(), scene->passVO);
    EXPECT_EQ(AIManager::dropAI->calls(), (std::vector<std::string>{"setData 1", "startAI"}));
    EXPECT_EQ(player->vo->state, UserVO::STATE_IN_PASS);
    EXPECT_EQ(player->vo->currentHP, UserVO::INIT_HP);
    ASSERT_EQ(ViewManager::buffTipPanel->icons().size(), 1u);
    EXPECT_EQ(ViewManager::buffTipPanel->icons()[0]->vo->displayID, BuffVO::INVINCIBLE);
    // The player swims down from above the field; the entrance holds it still, then lets it go.
    EXPECT_EQ(player->x(), 750);
    EXPECT_EQ(player->y(), -300);
    EXPECT_FALSE(player->canEat());
    frames(32);
    EXPECT_NEAR(player->y(), 300, 1);
    EXPECT_TRUE(player->canEat());
    // The supply puts one fish out every ten frames, at the left or right edge.
    ASSERT_FALSE(fish().empty());
    for (auto& f : fish()) EXPECT_TRUE(f->vo->curX == -200 || f->vo->curX == 1700) << f->vo->curX;
    EXPECT_TRUE(scene->lineUtil()->lineArray().size() > 0);
}

TEST_F(LevelFixture, LevelOneTeachesItsMagicAfterNineAndAHalfSeconds) {
    enter(1);
    auto skill = player->vo->skillList.searchItemOf("displayID", 101);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->level, 0);
    const auto said = [] {
        auto& c = AIManager::dropAI->calls();
        return std::count(c.begin(), c.end(), "setMakeSkillRate 0.05");
    };
    while (FrameManager::curTime() - scene->passVO->startTime <= 9500) frame();
    EXPECT_EQ(said(), 0);
    frame();
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(player->vo->passGetSkillNumMax, 20);
    frame();
    EXPECT_EQ(said(), 2);  // again on every frame while it holds
    // Learnt, nothing more.
    skill->level = 1;
    frames(3);
    EXPECT_EQ(said(), 2);
}

TEST_F(LevelFixture, GrowthByHalfOpenRangesAndAWinAtAnyBodyLevel) {
    enter(3);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    // A bite from below score1 to score2 or more leaves body level 1, and so do later bites.
    auto f = fish().front();
    f->vo->score = row.score2 - player->vo->curScore;
    scene->userEatMonster(f);
    EXPECT_EQ(player->vo->eatLevel, 1);
    f = fish().front();
    f->vo->score = 1;
    scene->userEatMonster(f);
    EXPECT_EQ(player->vo->eatLevel, 1);
    EXPECT_FALSE(hud->headLit(1));
    // The total wins at body level 1, the bar set full.
    f = fish().front();
    f->vo->score = row.totalScore - player->vo->curScore;
    const size_t before = fish().size();
    scene->userEatMonster(f);
    EXPECT_EQ(scene->outcome().result, Outcome::WON);
    EXPECT_EQ(player->vo->eatLevel, 1);
    EXPECT_EQ(hud->barTargetWidth(), hud->barInitWidth());
    EXPECT_FALSE(scene->levelRunning());
    EXPECT_GT(before, 0u);
    EXPECT_TRUE(fish().empty());
    EXPECT_EQ(AIManager::dropAI->calls().back(), "removeAI");
    EXPECT_TRUE(log->contains("过关：关卡 3"));
}

TEST_F(LevelFixture, GrowingThroughBothLevelsTellsTheHudAndChangesTheMusic) {
    enter(3);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    auto f = fish().front();
    f->vo->score = row.score1;
    scene->userEatMonster(f);
    EXPECT_EQ(player->vo->eatLevel, 2);
    EXPECT_EQ(player->vo->viewScale, UserVO::BODY2);
    EXPECT_TRUE(hud->headLit(1));
    f = fish().front();
    f->vo->score = row.score2 - player->vo->curScore;
    scene->userEatMonster(f);
    EXPECT_EQ(player->vo->eatLevel, 3);
    EXPECT_EQ(SoundManager::bgSoundURL, "sound/passMap/changeBig.mp3");
    EXPECT_TRUE(hud->headLit(0) && hud->headLit(1) && hud->headLit(2));
    // Level-3 fish flee fast from a level-3 player.
    for (auto& m : fish()) {
        if (m->vo->level == 3 && m->vo->monsterView > 0) {
            EXPECT_EQ(m->vo->speed, 300);
        }
    }
    // The blink: ten steps, one every second frame, then the 30 % tint stays.
    frames(24);
    EXPECT_GE(player->vo->flashTimes, 10);
    EXPECT_NEAR(player->colorTransform().redMultiplier, 0.7, 0.01);
}

TEST_F(LevelFixture, OnLevelZeroTheTopRangeTransformsAtOnceAndThatFishIsNotReplaced) {
    enter(0);
    settle();
    // The story let the player eat at once: wait for a second fish to eat after the transform.
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 2; }, 300));
    const ConfigPassVO& row = *scene->passVO->config;
    player->vo->eatLevel = 2;
    player->vo->curScore = row.score2 - 1;
    auto f = fish().front();
    const int32_t kind = f->vo->displayID;
    const long before = countOf(kind);
    f->vo->score = 1;
    scene->userEatMonster(f);
    // Its panel holds the clock until the free transform is taken.
    EXPECT_FALSE(FrameManager::running());
    EXPECT_EQ(player->vo->eatLevel, 2);
    declineStartOffer();
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(player->vo->eatLevel, 3);
    EXPECT_EQ(countOf(kind), before - 1);
    EXPECT_EQ(scene->scoreTipCount(), 0u);
    // Elsewhere an eaten fish is replaced by one of its kind at an edge.
    f = fish().front();
    const int32_t other = f->vo->displayID;
    const long count = countOf(other);
    f->vo->score = 0;
    scene->userEatMonster(f);
    EXPECT_EQ(countOf(other), count);
}

TEST_F(LevelFixture, BigFishWaitingForLevelTwoAreNeverReleasedByATransform) {
    enter(9);
    // Level 9's big fish wait for body level 3; made to wait for 2, a transform straight to 3 never
    // lets them out.
    scene->passVO->config->makeBigMonsterLevel = 2;
    ASSERT_TRUE(runUntil([this] { return !scene->bigMonsterVoArray().empty(); }, 900));
    scene->changeLevel3();
    frames(40);
    EXPECT_FALSE(scene->bigMonsterReleasing());
    EXPECT_FALSE(scene->bigMonsterVoArray().empty());
    for (auto& f : fish()) EXPECT_LE(f->vo->level, 3);
}

TEST_F(LevelFixture, BigFishComeAtTheirBodyLevelAndThoseQueuedAfterTheReleaseStayHeld) {
    enter(9);
    ASSERT_TRUE(runUntil([this] { return !scene->bigMonsterVoArray().empty(); }, 900));
    const size_t held = scene->bigMonsterVoArray().size();
    scene->changeLevel3();
    EXPECT_TRUE(scene->bigMonsterReleasing());
    ASSERT_TRUE(runUntil([this] { return !scene->bigMonsterReleasing(); }, 30 * int(held) + 30));
    EXPECT_TRUE(scene->bigMonsterVoArray().empty());
    long big = std::count_if(fish().begin(), fish().end(), [](auto& f) { return f->vo->level > 3; });
    EXPECT_EQ(big, long(held));
    // The queue's later big fish are held for good.
    const size_t queued = std::count_if(scene->passVO->allMonsterVoArray.begin(), scene->passVO->allMonsterVoArray.end(),
                                        [](auto& vo) { return vo->level > 3; });
    if (queued > 0) {
        frames(int(scene->passVO->allMonsterVoArray.size()) * 10 + 20);
        EXPECT_EQ(scene->bigMonsterVoArray().size(), queued);
    }
}

TEST_F(LevelFixture, ShoalFishCrossTheFieldAreRemovedAtTheFarSideAndNotReplaced) {
    enter(7);
    const int32_t shoal = scene->passVO->groupMonsterID;
    ASSERT_NE(shoal, -1);
    const int period = scene->passVO->config->makeGroupMonsterTime;
    ASSERT_TRUE(runUntil([this] { return scene->outcome().waves > 0; }, period + 5));
    EXPECT_EQ(FrameManager::enterFrameTimes() % period, 0);
    EXPECT_GE(countOf(shoal), scene->passVO->groupMonsterNum);
    EXPECT_LE(countOf(shoal), scene->passVO->groupMonsterNum + 2);
    EXPECT_TRUE(scene->warningIcon()->stage());  // the arrow at the edge the wave comes from
    const double x = scene->warningIcon()->x();
    EXPECT_TRUE(x == 0 || x == 1024) << x;
    // Eaten: not replaced.
    auto eaten = *std::find_if(fish().begin(), fish().end(), [&](auto& f) { return f->vo->displayID == shoal; });
    const long before = countOf(shoal);
    scene->userEatMonster(eaten);
    EXPECT_EQ(countOf(shoal), before - 1);
    // Arrived at the far side: gone from the list and the field.
    auto arriving = *std::find_if(fish().begin(), fish().end(), [&](auto& f) { return f->vo->displayID == shoal; });
    arriving->arrive(int32_t(arriving->x()) + 5, int32_t(arriving->y()), 0.1);
    frames(8);
    EXPECT_EQ(countOf(shoal), before - 2);
    EXPECT_FALSE(arriving->parent());
}

TEST_F(LevelFixture, AWinInsideTheFieldRulesLeavesNoGhostFishAndOutrunsTheTimeOut) {
    enter(1);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    ASSERT_FALSE(scene->passVO->allMonsterVoArray.empty());
    // The next frame is a supply frame, the time runs out on it, and a winning fish sits on the mouth.
    untilFrameBefore(10);
    scene->passVO->startTime = FrameManager::curTime() + 40 - row.maxTime * 1000.0;
    player->vo->curScore = row.totalScore - 1;
    auto f = onTheMouth(fish().front());
    f->vo->level = 1;
    f->vo->score = 1;
    frame();
    EXPECT_EQ(scene->outcome().result, Outcome::WON);
    EXPECT_FALSE(log->contains("时间已耗尽"));
    EXPECT_TRUE(fish().empty());
    for (int i = 0; i < scene->itemLayer->numChildren(); ++i)
        EXPECT_FALSE(dynamic_cast<MonsterView*>(scene->itemLayer->getChildAt(i).get()));
    frames(30);
    EXPECT_TRUE(fish().empty());
}

TEST_F(LevelFixture, TwoFishInOneFramePopTwoNumbersAndThePraiseAtEleven) {
    enter(1);
    settle();
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 2; }, 300));
    player->vo->combo = 9;
    auto a = onTheMouth(fish()[0]), b = onTheMouth(fish()[1]);
    a->vo->level = b->vo->level = 1;
    a->vo->score = b->vo->score = 1;
    const int before = scene->itemLayer->numChildren();
    frame();
    EXPECT_EQ(player->vo->combo, 11);
    std::vector<std::string> shown;
    for (int i = 0; i < scene->itemLayer->numChildren(); ++i)
        if (auto n = dynamic_cast<ComboNumView*>(scene->itemLayer->getChildAt(i).get())) shown.push_back(n->_text_txt->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "11"}));
    EXPECT_GE(scene->itemLayer->numChildren(), before);
    ASSERT_FALSE(TextTipManager::_tfBpArray.proxyArray.empty());
    // Two score texts at stage child index 1, flying to the HUD's point.
    EXPECT_EQ(scene->scoreTipCount(), 2u);
    EXPECT_TRUE(dynamic_cast<MyBitmap*>(rt::stage().getChildAt(1).get()));
    frames(60);
    EXPECT_EQ(scene->scoreTipCount(), 0u);
}

TEST_F(LevelFixture, TheCameraClampsThePlayerAndLeavingTheSceneSavesAndDetaches) {
    enter(1);
    settle();
    player->setX(-80);
    player->setY(5000);
    player->moveTo(-80, 5000);
    frame();
    EXPECT_GE(player->x(), 20);
    EXPECT_LE(player->y(), 1000 - 20);
    frames(60);
    EXPECT_LE(scene->x(), 0);
    EXPECT_GE(scene->y(), 768 - 1000);
    scene->endGame();
    scene->removeSelf();
    EXPECT_FALSE(scene->parent());
    EXPECT_EQ(player->vo->state, UserVO::STATE_IN_HOME);
    EXPECT_FALSE(player->parent());
    EXPECT_TRUE(ViewManager::buffTipPanel->icons().empty());
}

}  // namespace

namespace {

TEST_F(LevelFixture, AnUnknownLevelEndsTheRun) {
    rt::Folders::setAppDir(std::filesystem::path(KP_BINARY_DIR) / "app");
    LaunchOptions::current = LaunchOptions();
    LaunchOptions::current.level = 999;
    LaunchOptions::exitCode = 0;
    launch();
    ASSERT_TRUE(runUntil([] { return LaunchOptions::exitCode != 0; }, 600));
    EXPECT_TRUE(log->contains("--level: no level 999 in the workbook"));
    EXPECT_FALSE(ViewManager::passSceneView->parent());
    LaunchOptions::exitCode = 0;
}

TEST_F(LevelFixture, TheRoleFlagGivesASaveWithoutOneTheBoy) {
    LaunchOptions::current.role = LaunchOptions::BOY;
    rt::Folders::setAppDir(std::filesystem::path(KP_BINARY_DIR) / "app");
    LaunchOptions::current.level = 4;
    launch();
    ASSERT_TRUE(runUntil([] { return ViewManager::passSceneView && ViewManager::passSceneView->levelRunning(); }, 600));
    const auto& vo = ViewManager::userView->vo;
    EXPECT_EQ(vo->sex, 1);
    EXPECT_EQ(vo->userFileURL, ModelManager::configProxy()->globalConfigVO->boyFileURL);
    EXPECT_EQ(ViewManager::userView->url(), *vo->userFileURL);
}

}  // namespace

namespace {

TEST_F(LevelFixture, ScreensOfTheEntranceACornerAShoalsArrowAndTheTopBodyLevelAmongBigFish) {
    enter(1);
    frames(12);
    screenshot("level_entrance");
    settle();
    // A corner: the player held there, the scene clamped to the field's edge.
    ASSERT_TRUE(runUntil([this] {
        player->moveTo(0, 0);
        return player->x() <= 21 && player->y() <= 21;
    }, 600));
    frames(40);
    EXPECT_EQ(scene->x(), 0);
    EXPECT_EQ(scene->y(), 0);
    screenshot("level_corner");

    next(7);
    const int period = scene->passVO->config->makeGroupMonsterTime;
    ASSERT_TRUE(runUntil([this] { return scene->outcome().waves > 0; }, period + 5));
    frames(20);
    EXPECT_TRUE(scene->warningIcon()->stage());
    screenshot("level7_shoal_arrow");

    next(10);
    ASSERT_TRUE(runUntil([this] { return !scene->bigMonsterVoArray().empty(); }, 900));
    scene->changeLevel3();
    ASSERT_TRUE(runUntil([this] { return !scene->bigMonsterReleasing(); }, 200));
    settle();
    auto big = std::find_if(fish().begin(), fish().end(), [](auto& f) { return f->vo->level > 3; });
    ASSERT_NE(big, fish().end());
    (*big)->stopMove();
    (*big)->setX(player->x() + 300), (*big)->setY(player->y() + 60);
    frames(30);
    EXPECT_EQ(player->vo->eatLevel, 3);
    screenshot("level10_body3_big_fish");
}

}  // namespace

namespace {

TEST_F(LevelFixture, TheCountdownWarnsEverySixtyFramesFromTwentySecondsAndEveryThirtyFromTen) {
    enter(1);
    const ConfigPassVO& row = *scene->passVO->config;
    const auto warnings = [this](int frameCount) {
        const int32_t before = hud->warningsShown();
        frames(frameCount);
        return hud->warningsShown() - before;
    };
    // 25 s left: none; 15 s left: one in 60 frames; 8 s left: two.
    scene->passVO->startTime = FrameManager::curTime() - (row.maxTime - 25) * 1000.0;
    EXPECT_EQ(warnings(60), 0);
    scene->passVO->startTime = FrameManager::curTime() - (row.maxTime - 15) * 1000.0;
    EXPECT_EQ(warnings(60), 1);
    scene->passVO->startTime = FrameManager::curTime() - (row.maxTime - 10.9) * 1000.0;
    frame();
    EXPECT_EQ(hud->shownTime(), 10);
    scene->passVO->startTime = FrameManager::curTime() - (row.maxTime - 8) * 1000.0;
    EXPECT_EQ(warnings(60), 2);
    EXPECT_TRUE(scene->levelRunning());
}

}  // namespace

namespace {

TEST_F(LevelFixture, TheCardsStartEntersTheLevelOnTheBackgroundTheMapHandedOver) {
    enter(1);
    scene->endGame();
    scene->removeSelf();
    auto sea = PassSceneView::seaBackground(30);  // another sea's background
    ASSERT_TRUE(sea);
    PassStart::setSceneBD(sea);
    PassStart::startPass(3);
    ASSERT_TRUE(scene->levelRunning());
    EXPECT_EQ(scene->passVO->itemID, 3);
    EXPECT_EQ(scene->bgLayer->bitmapData(), sea);
    EXPECT_EQ(scene->parent(), ViewManager::mainView.get());
}

}  // namespace
