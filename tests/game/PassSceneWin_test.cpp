// The first-level story, the win with its stars, gold and saving, the result and its way to the level
// map, played from the --level entry on the real database.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserPassVO.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/PopManager.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/role/BossView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"
#include "support/StoredPlayer.h"

namespace {

using Outcome = PassSceneView::Outcome;
using Saved = PassSceneView::Saved;

class WinFixture : public LevelFixture {
protected:
    std::filesystem::path db() const { return docs / "kelpavor2.db"; }
    // One integer of the file (-1 when the query finds nothing).
    int64_t fileInt(const std::string& query) const { return storedInt(db(), query); }
    void fileRun(const std::string& query) const { EXPECT_TRUE(runOnFile(db(), query)) << query; }
    // The winning bite after `ms` of play with `hearts` left; then the database's answer.
    void win(int32_t hearts, double ms) {
        settle();
        const ConfigPassVO& row = *scene->passVO->config;
        player->vo->currentHP = hearts;
        scene->passVO->startTime = FrameManager::curTime() - ms;
        player->vo->curScore = row.totalScore - 1;
        auto f = onTheMouth(fish().front());
        f->vo->level = 1;
        f->vo->score = 1;
        frame();
        ASSERT_EQ(scene->outcome().result, Outcome::WON);
        frames(2);
    }
    const std::shared_ptr<PassResultPanel>& result() const { return ViewManager::passResultPanel; }
    bool onStage(const std::shared_ptr<rt::MovieClip>& clip) const { return clip && clip->stage(); }
    void tap(const rt::MovieClipPtr& button) {
        ASSERT_TRUE(button);
        rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        button->dispatchEvent(click);
    }
    // The result's exit, then the level entered again as the map's card starts it.
    void replay(int32_t level) {
        tap(result()->exit_btn);
        frames(3);
        enterAgain(level);
    }
    void enterAgain(int32_t level) {
        PassStart::startPass(level);
        ASSERT_TRUE(runUntil([this] { return scene->levelRunning(); }, 60));
        declineStartOffer();
    }
    // Nothing of the level is hooked or left once it has been left.
    void expectLeftClean() {
        EXPECT_FALSE(scene->parent());
        EXPECT_EQ(scene->listenerCount(rt::MouseEvent::CLICK), 0u);
        EXPECT_EQ(rt::stage().listenerCount(rt::MouseEvent::CLICK), 0u);
        EXPECT_EQ(hud->listenerCount(PassScenePanelEvent::USER_RELIVE), 0u);
        const auto& data = ModelManager::dataCenterProxy();
        for (auto* type : {&DataCenterProxyEvent::INSERT_USER_PASS_DATA_SUCCESS, &DataCenterProxyEvent::INSERT_USER_PASS_DATA_ERROR,
                           &DataCenterProxyEvent::UPDATE_USER_PASS_DATA_SUCCESS})
            EXPECT_EQ(data->listenerCount(*type), 0u) << *type;
        EXPECT_TRUE(scene->monsterArray->proxyArray.empty());
        EXPECT_TRUE(scene->copyUserArray->proxyArray.empty());
        EXPECT_TRUE(scene->skillArray().empty());
        EXPECT_EQ(scene->scoreTipCount(), 0u);
        EXPECT_FALSE(scene->npcBoss());
    }
};

TEST_F(WinFixture, TheFirstLevelStoryWaitsForTapsOnlyWhileALineWaitsAndStartsTheLevelAtItsEnd) {
    answerStartOffer = false;
    enter(0);
    auto& bubble = ViewManager::movieTalkTipView;
    const auto click = [this] {
        rt::MouseEvent e(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        scene->dispatchEvent(e);
        frames(8);
    };
    const double started = FrameManager::curTime();
    EXPECT_FALSE(FrameManager::running());
    EXPECT_EQ(scene->storyLine(), 1);
    EXPECT_EQ(player->x(), 300);
    EXPECT_EQ(player->y(), 400);
    ASSERT_TRUE(scene->npcClip());
    EXPECT_EQ(scene->npcClip()->parent(), scene->itemLayer.get());
    EXPECT_EQ(scene->npcClip()->x(), 600);
    ASSERT_TRUE(scene->npcBoss());
    EXPECT_FALSE(scene->npcBoss()->parent());  // ready, not shown
    EXPECT_EQ(bubble->parent(), scene->itemLayer.get());
    frames(30);  // the boss's role file loads meanwhile
    screenshot("story-line1");
    std::vector<std::string> lines{bubble->text_txt->text()};
    for (int line = 2; line <= 5; ++line) {
        click();
        EXPECT_EQ(scene->storyLine(), line);
        lines.push_back(bubble->text_txt->text());
    }
    screenshot("story-line5");
    // The girl's line; the guide, the player, the guide, the player, the guide.
    EXPECT_NE(lines[3].find("最美"), std::string::npos) << lines[3];
    click();
    // The boss comes in: taps during its entrance and the capture do nothing.
    EXPECT_EQ(scene->storyLine(), 0);
    EXPECT_FALSE(bubble->parent());
    EXPECT_EQ(scene->itemLayer->getChildIndex(scene->npcBoss().get()), 0);
    ASSERT_TRUE(runUntil([this] { return scene->storyLine() == 6; }, 60));
    click();
    EXPECT_EQ(scene->storyLine(), 6);
    frames(40);
    screenshot("story-line6");
    click();
    EXPECT_EQ(scene->storyLine(), 6);
    ASSERT_TRUE(runUntil([this] { return scene->storyLine() == 7; }, 120));
    EXPECT_EQ(scene->npcClip()->parent(), scene->npcBoss().get());
    EXPECT_DOUBLE_EQ(scene->npcClip()->scaleX(), 0.4);
    click();
    EXPECT_EQ(scene->storyLine(), 8);
    screenshot("story-line8");
    EXPECT_FALSE(FrameManager::running());
    EXPECT_EQ(FrameManager::curTime(), started);  // the story costs no time of the level
    click();
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(scene->storyLine(), -1);
    EXPECT_FALSE(bubble->parent());
    EXPECT_TRUE(runUntil([this] { return !scene->npcBoss(); }, 60));
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::CLICK), 1u);  // the double tap's alone

    // Given up before a clear, level 0 tells it again; the boy has his own line.
    player->vo->sex = 1;
    answerStartOffer = false;
    scene->endGame();
    scene->removeSelf();
    frames(3);
    scene->createScene(0);
    ASSERT_EQ(scene->storyLine(), 1);
    for (int i = 0; i < 3; ++i) click();
    EXPECT_NE(bubble->text_txt->text().find("最强"), std::string::npos) << bubble->text_txt->text();
    // Left in the middle of it: nothing of the story stays.
    scene->endGame();
    scene->removeSelf();
    EXPECT_FALSE(scene->npcClip() && scene->npcClip()->parent());
    EXPECT_FALSE(scene->npcBoss());
    EXPECT_FALSE(bubble->parent());
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::CLICK), 0u);
    // Once level 0 is cleared it is never told again.
    player->vo->passList.proxyArray.push_back(std::make_shared<UserPassVO>());
    scene->createScene(0);
    EXPECT_EQ(scene->storyLine(), -1);
}

TEST_F(WinFixture, AFirstClearStoresItsRowWithBothRewardsAndTheResultLeadsToTheMap) {
    enter(1);
    const ConfigPassVO& row = *scene->passVO->config;
    const int32_t gold = player->vo->money;
    win(7, row.passTime3 * 1000.0);
    EXPECT_EQ(scene->saved(), Saved::INSERT);
    ASSERT_EQ(player->vo->passList.length(), 1u);
    const auto& record = *player->vo->passList.proxyArray[0];
    EXPECT_EQ(record.passID, 1);
    EXPECT_EQ(record.lifeLevel, 5);
    EXPECT_EQ(record.speedLevel, 3);
    EXPECT_EQ(record.bestTime, row.passTime3 * 1000);
    // Both rewards, each its base and an extra of 1 up to the base.
    const int32_t hp = result()->_hpRewardMoney, time = result()->_timeRewardMoney;
    EXPECT_GT(hp, row.lifeRewardMoney * 5);
    EXPECT_LE(hp, row.lifeRewardMoney * 10 + 1);
    EXPECT_GT(time, row.timeRewardMoney * 5);
    EXPECT_LE(time, row.timeRewardMoney * 10 + 1);
    EXPECT_EQ(player->vo->money, gold + hp + time);
    // In the file together.
    EXPECT_EQ(fileInt("select money from userData"), gold + hp + time);
    EXPECT_EQ(fileInt("select lifeLevel * 10 + speedLevel from userPass where passID = 1"), 53);
    EXPECT_EQ(fileInt("select bestTime from userPass where passID = 1"), row.passTime3 * 1000);
    // The result over the level, the mask under it.
    ASSERT_TRUE(onStage(result()->mc()));
    EXPECT_TRUE(PopManager::maskOf(result()->mc().get()));
    EXPECT_TRUE(scene->parent());
    EXPECT_TRUE(result()->hpReward_txt->visible());
    EXPECT_TRUE(result()->timeReward_txt->visible());
    frames(60);
    screenshot("result-over-level1");
    // Its exit: the scene left, the map up, no mask.
    tap(result()->exit_btn);
    EXPECT_FALSE(PopManager::maskOf(result()->mc().get()));
    EXPECT_FALSE(onStage(result()->mc()));
    EXPECT_TRUE(onStage(ViewManager::passEnterPanel->mc()));
    EXPECT_EQ(RoleBuilder::entryCount(), 0u);
    expectLeftClean();
    EXPECT_EQ(fileInt("select count(*) from userPass"), 1);
    frames(30);
    screenshot("map-after-win");
}

TEST_F(WinFixture, AReplayKeepsTheBetterValuesAndPaysOnlyTheFirstFullRow) {
    enter(1);
    const ConfigPassVO& row = *scene->passVO->config;
    // 4 hearts and slow: the row, no gold.
    const int32_t gold = player->vo->money;
    win(4, row.passTime2 * 1000.0 + 1);
    EXPECT_EQ(scene->saved(), Saved::INSERT);
    EXPECT_EQ(player->vo->money, gold);
    EXPECT_FALSE(result()->hpReward_txt->visible());
    EXPECT_FALSE(result()->timeReward_txt->visible());
    tap(result()->exit_btn);
    frames(3);
    const size_t frameListeners = FrameManager::instance()->listenerCount(FrameManagerEvent::ON_FRAME);
    // 5 hearts and fast for the first time: both rewards, the better values kept.
    enterAgain(1);
    win(5, row.passTime3 * 1000.0);
    EXPECT_EQ(scene->saved(), Saved::UPDATE);
    const int32_t paid = result()->_hpRewardMoney + result()->_timeRewardMoney;
    EXPECT_GT(result()->_hpRewardMoney, row.lifeRewardMoney * 5);
    EXPECT_EQ(player->vo->money, gold + paid);
    EXPECT_EQ(fileInt("select money from userData"), gold + paid);
    EXPECT_TRUE(result()->hpReward_txt->visible());
    auto stored = player->vo->passList.proxyArray.at(0);
    EXPECT_EQ(stored->lifeLevel, 5);
    EXPECT_EQ(stored->speedLevel, 3);
    EXPECT_EQ(stored->bestTime, row.passTime3 * 1000);
    // Worse again: nothing lowered, no gold.
    replay(1);
    win(2, row.passTime2 * 1000.0 + 5);
    EXPECT_EQ(player->vo->money, gold + paid);
    EXPECT_FALSE(result()->hpReward_txt->visible());
    EXPECT_EQ(fileInt("select lifeLevel * 10 + speedLevel from userPass where passID = 1"), 53);
    EXPECT_EQ(fileInt("select bestTime from userPass where passID = 1"), row.passTime3 * 1000);
    EXPECT_EQ(stored->lifeLevel, 5);
    EXPECT_EQ(player->vo->passList.length(), 1u);
    tap(result()->exit_btn);
    expectLeftClean();
    // Each level leaves the frame event as the one before it left it.
    frames(3);
    EXPECT_EQ(FrameManager::instance()->listenerCount(FrameManagerEvent::ON_FRAME), frameListeners);
}

TEST_F(WinFixture, AFailedInsertSaysSoAndLeavesForTheMapWithTheLevelUnclearedAndNoGold) {
    enter(1);
    const ConfigPassVO& row = *scene->passVO->config;
    fileRun("create trigger refuse before insert on userPass begin select raise(abort, 'refused'); end");
    const int32_t gold = player->vo->money;
    const int64_t fileGold = fileInt("select money from userData");
    win(5, row.passTime3 * 1000.0);
    EXPECT_EQ(scene->saved(), Saved::FAILED);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items().back()->html, "数据保存失败，请重新闯关！");
    screenshot("save-failed-alert");
    EXPECT_EQ(player->vo->money, gold);
    EXPECT_EQ(fileInt("select money from userData"), fileGold);
    EXPECT_TRUE(player->vo->passList.proxyArray.empty());
    EXPECT_FALSE(result()->hp_txt->visible());  // nothing of a result was shown
    Alert::items().back()->action1();
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_FALSE(PopManager::maskOf(result()->mc().get()));
    EXPECT_FALSE(onStage(result()->mc()));
    EXPECT_TRUE(onStage(ViewManager::passEnterPanel->mc()));
    for (int i = 0; i < rt::stage().numChildren(); ++i)
        EXPECT_FALSE(rt::stage().getChildAt(i)->name() == "mask") << i;
    expectLeftClean();
    EXPECT_EQ(fileInt("select count(*) from userPass"), 0);
    EXPECT_EQ(fileInt("select money from userData"), fileGold);
    // Played again, it is a first clear.
    fileRun("drop trigger refuse");
    enterAgain(1);
    win(4, row.passTime2 * 1000.0 + 1);
    EXPECT_EQ(scene->saved(), Saved::INSERT);
    EXPECT_EQ(fileInt("select count(*) from userPass"), 1);
    // A replay whose update fails is silent: the result without reward rows, no gold, the old values kept.
    fileRun("create trigger refuse before update on userPass begin select raise(abort, 'refused'); end");
    replay(1);
    win(5, row.passTime3 * 1000.0);
    EXPECT_EQ(scene->saved(), Saved::FAILED);
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(onStage(result()->mc()));
    EXPECT_FALSE(result()->hpReward_txt->visible());
    EXPECT_FALSE(result()->timeReward_txt->visible());
    EXPECT_EQ(player->vo->money, gold);
    EXPECT_EQ(fileInt("select money from userData"), fileGold);
    EXPECT_EQ(fileInt("select lifeLevel * 10 + speedLevel from userPass where passID = 1"), 41);
    EXPECT_EQ(player->vo->passList.proxyArray.at(0)->lifeLevel, 4);
}

TEST_F(WinFixture, AWinOnASupplyFrameLeavesNoFishForTheNextLevelAndALateReliveIsIgnored) {
    enter(1);
    settle();
    untilFrameBefore(10);
    win(5, 1000);
    EXPECT_TRUE(fish().empty());
    replay(3);
    EXPECT_TRUE(fish().empty());
    for (int i = 0; i < scene->itemLayer->numChildren(); ++i)
        EXPECT_FALSE(dynamic_cast<MonsterView*>(scene->itemLayer->getChildAt(i).get()));
    // A death, then the level left before the HUD's relive: the signal finds nobody.
    settle();
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    scene->userLoseHP();
    ASSERT_FALSE(player->visible());
    scene->endGame();
    scene->removeSelf();
    PassScenePanelEvent relive(PassScenePanelEvent::USER_RELIVE);
    hud->dispatchEvent(relive);
    frames(100);
    EXPECT_FALSE(player->parent());
    EXPECT_FALSE(player->visible());
    expectLeftClean();
}

TEST_F(WinFixture, ALevelGivenUpAtItsTimeOutLeavesNothingHooked) {
    enter(1);
    settle();
    scene->passVO->startTime = FrameManager::curTime() - scene->passVO->config->maxTime * 1000.0 + 10;
    frames(2);
    ASSERT_FALSE(Alert::items().empty());
    ASSERT_TRUE(Alert::items().back()->action2);
    Alert::items().back()->action2();
    EXPECT_EQ(scene->outcome().result, Outcome::TIMEOUT);
    EXPECT_EQ(scene->saved(), Saved::NONE);
    expectLeftClean();
}

}  // namespace
