// The real HUD in a level entered as `kelpavor --level ID`: what it shows mid-play, a bite's
// lose-heart sequence, and the pause dialog's way out (screens/level-hud-*.png).
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "model/vo/SkillVO.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"

namespace {

void tapOn(const rt::DisplayObject& o) {
    const rt::Rectangle r = o.getBounds(nullptr);
    rt::stage().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    rt::stage().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
}

TEST_F(LevelFixture, TheHudOfACommonLevelMidPlay) {
    enter(3);
    settle();
    // Five magics learnt with cards: a full bar.
    for (auto& s : player->vo->skillList) s->level = 1, s->num = 3;
    hud->setSkills("101/201/301/103/104/105");
    size_t shown = 0;
    for (auto& slot : hud->slots()) shown += slot->mc->visible();
    EXPECT_EQ(shown, 5u);
    EXPECT_TRUE(hud->mc()->stage());
    EXPECT_TRUE(hud->progress_mc()->visible());
    EXPECT_EQ(hud->hearts().size(), size_t(player->vo->currentHP));
    ASSERT_TRUE(runUntil([this] { return hud->headLoaders()[2]->content() != nullptr; }, 300));
    EXPECT_TRUE(hud->headLit(0));
    EXPECT_FALSE(hud->headLit(1));
    frames(40);
    screenshot("level-hud-mid-play");
}

TEST_F(LevelFixture, ABiteRunsTheLoseHeartSequenceOverTheLevel) {
    enter(1);
    settle();
    auto f = mouthToMouth(fish().front());
    f->vo->level = 3;
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    const size_t hearts = hud->hearts().size();
    frame();
    EXPECT_EQ(scene->outcome().bites, 1);
    EXPECT_EQ(hud->hearts().size(), hearts - 1);
    EXPECT_TRUE(hud->loseHpTips()[0]->visible());
    frames(30);
    screenshot("level-hud-lose-heart");
    // At the end of the sequence the tips go and the player comes back.
    EXPECT_TRUE(runUntil([this] { return !hud->loseHpTips()[0]->visible(); }, 150));
    EXPECT_TRUE(player->visible());
}

TEST_F(LevelFixture, ATapOnAMagicSlotCastsThroughTheGate) {
    enter(1);
    settle();
    auto speed = player->vo->skillList.searchItemOf("displayID", 101);
    ASSERT_TRUE(speed);
    speed->level = 1, speed->num = 2;
    hud->setSkills("101");
    tapOn(*hud->slots()[0]->mc);
    EXPECT_TRUE(player->searchBuffOf(101));
    EXPECT_EQ(speed->num, 1);
    EXPECT_EQ(hud->slots()[0]->num_txt->text(), "1");
    EXPECT_EQ(scene->skillArray().size(), 1u);
    // A second tap at once is the gate's 500 ms lock, refused without a purchase dialog.
    tapOn(*hud->slots()[0]->mc);
    EXPECT_EQ(speed->num, 1);
    EXPECT_EQ(scene->outcome().refused, 1);
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(LevelFixture, LeavingByThePauseDialogShowsTheLevelMapShell) {
    enter(1);
    settle();
    tapOn(*hud->stop_btn());
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_FALSE(FrameManager::running());
    screenshot("level-hud-pause");
    Alert::items()[0]->action1();  // "退出关卡"
    EXPECT_FALSE(scene->levelRunning());
    EXPECT_FALSE(scene->parent());
    EXPECT_FALSE(hud->mc()->stage());
    EXPECT_TRUE(ViewManager::passEnterPanel->mc()->stage());
}

}  // namespace
