// The in-level dialogs in a level entered from --level, answered by taps through the stage's pointer
// input: the transform offer (its purchase, its mini button, level 0's free form), and learning a magic
// from its bubble's card through the magic page to the guide's box and play resumed. Screens go to the
// build tree's screens/ folder.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/manager/FrameManagerEvent.h"
#include "dev/StageTap.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "tool/manager/PopManager.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/component/BuffIcon.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/petList/SkillPage.h"

namespace {

bool onStage(const rt::MovieClipPtr& clip) { return clip && clip->stage() && clip->visible(); }

class LevelDialogs : public LevelFixture {
protected:
    // Taps the button on each frame until a tap reaches it; the frames it took.
    int tapWhenReady(const rt::MovieClipPtr& button, int limit = 60) {
        for (int n = 0; n < limit; ++n) {
            if (tapOnStage(button)) return n;
            frame();
        }
        ADD_FAILURE() << "the button never took the tap";
        return limit;
    }
    // Frames counted by the game clock while the dialog is up: none may pass.
    int gameFrames = 0;
    void countGameFrames() {
        static const int key = 0;
        FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, nullptr, &key,
                                                   [this](rt::Event&) { ++gameFrames; });
    }
};

TEST_F(LevelDialogs, TheTransformOfferTakesTapsAfterItsPopInBuysCardsShrinksToItsButtonAndOpensFromIt) {
    answerStartOffer = false;
    enter(1);
    auto& panel = ViewManager::changeBigFishPanel;
    ASSERT_FALSE(FrameManager::running());
    ASSERT_TRUE(onStage(panel->mc()));
    // In its pop-in the panel takes the tap itself: nothing is answered.
    EXPECT_FALSE(tapOnStage(panel->use_btn));
    EXPECT_TRUE(Alert::items().empty());
    frames(20);
    screenshot("level_transform_no_cards");
    // No card: use offers five for 150 gold; with exactly 150 the purchase goes through.
    player->vo->money = 150;
    ASSERT_TRUE(tapOnStage(panel->use_btn));
    ASSERT_EQ(Alert::items().size(), 1u);
    ASSERT_TRUE(tapOnStage(Alert::items().back()->leftBtn_mc));  // buy
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(player->vo->topLevelCardNum, 5);
    EXPECT_EQ(player->vo->money, 0);
    EXPECT_NE(panel->numTip_txt->text().find("5"), std::string::npos);
    frames(6);
    screenshot("level_transform_bought");
    // Used: the clock runs, the body is at its top level, the panel shrinks to its button in the corner.
    ASSERT_TRUE(tapOnStage(panel->use_btn));
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(player->vo->eatLevel, 3);
    EXPECT_EQ(player->vo->topLevelCardNum, 4);
    frames(25);
    EXPECT_NEAR(panel->mc()->scaleX(), 0.15, 1e-6);
    EXPECT_FALSE(PopManager::maskOf(panel->mc().get()));
    screenshot("level_transform_mini_button");
    // The mini button reopens the offer and stops the clock; cancel lets play go on.
    ASSERT_TRUE(tapOnStage(panel->mc()));
    EXPECT_FALSE(FrameManager::running());
    EXPECT_TRUE(PopManager::maskOf(panel->mc().get()));
    tapWhenReady(panel->cancel_btn);
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(player->vo->topLevelCardNum, 4);
}

TEST_F(LevelDialogs, ScreenOfLevelZerosFreeTransform) {
    enter(0);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    player->vo->eatLevel = 2;
    player->vo->curScore = row.score2 - 1;
    auto f = fish().front();
    f->vo->score = 1;
    scene->userEatMonster(f);
    ASSERT_FALSE(FrameManager::running());
    auto& panel = ViewManager::changeBigFishPanel;
    frames(20);
    EXPECT_TRUE(panel->freeUse_btn->visible());
    EXPECT_FALSE(panel->use_btn->visible());
    screenshot("level_transform_free");
    tapWhenReady(panel->freeUse_btn);
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(player->vo->eatLevel, 3);
}

// The result's exit leaves the level through the scene's own slot.
TEST_F(LevelDialogs, TheResultsExitLeavesTheLevel) {
    enter(1);
    settle();
    auto f = fish().front();
    f->vo->score = scene->passVO->config->totalScore;
    scene->userEatMonster(f);
    ASSERT_EQ(scene->outcome().result, PassSceneView::Outcome::WON);
    // Shown as the scene will show it once its saving answers.
    auto& result = ViewManager::passResultPanel;
    auto pass = std::make_shared<UserPassVO>();
    pass->passID = 1, pass->lifeLevel = 5, pass->speedLevel = 3, pass->bestTime = 30000;
    PopManager::show(result->mc(), MainUI::skin_mc.get());
    result->showPanel(pass, 30000);
    ASSERT_NE(scene->parent(), nullptr);
    OfferAnswers answers;
    ASSERT_TRUE(runUntil([&] { return answers.answer(*scene); }, 60));
    EXPECT_FALSE(onStage(result->mc()));
    EXPECT_EQ(scene->parent(), nullptr);
}

// Level 4 on a fresh save: its guide's gift first, then a bubble of an unlearnt magic eaten.
class LearnInLevel : public LevelDialogs {
protected:
    std::shared_ptr<SkillVO> eatUnlearntBubble() {
        auto& drop = AIManager::dropAI;
        drop->removeAI();
        ConfigPassDropAIVO& r = *drop->vo();
        r.hasBomb = r.hasHP = r.hasClock = r.hasJellyfish = 0;
        r.hasSkill = 1, r.skillMakeBaseTime = 0;
        drop->setData(scene, drop->vo());
        drop->startAI();
        EXPECT_TRUE(runUntil([&] { return !drop->_dropSkillArray.proxyArray.empty(); }, 80));
        if (drop->_dropSkillArray.proxyArray.empty()) return nullptr;
        auto bubble = drop->_dropSkillArray.proxyArray.front();
        auto skill = player->vo->skillList.searchItemOf("displayID", bubble->propertyOr<int32_t>("skillID", -1));
        player->stopMove();
        for (int i = 0; i < 30 && FrameManager::running(); ++i) {
            bubble->setX(player->x()), bubble->setY(player->y());
            frame();
        }
        EXPECT_FALSE(FrameManager::running());
        return skill;
    }
};

// The first magic: after learning, the pointer moves to the upgrade with its own words (learned at once,
// while the learn pointer was still on its way), and the guide tells how to cast it.
TEST_F(LearnInLevel, TheFirstMagicPointsToItsUpgradeAndTheGuideTellsHowToCastIt) {
    enter(1);
    settle();
    auto skill = eatUnlearntBubble();
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->displayID, SkillPage::FIRST_MAGIC);
    auto& screen = ViewManager::petListPanel;
    tapWhenReady(ViewManager::learnSkillPanel->openSkill_btn);
    SkillPage& page = screen->skillPage();
    tapWhenReady(page.openSkill_btn);
    auto& tip = ViewManager::handlerTipView;
    ASSERT_TRUE(runUntil([&] { return skill->level == 1; }, 10));
    frames(20);
    ASSERT_TRUE(tip->stage());
    EXPECT_EQ(tip->text_txt->text(), "魔法还能升级哦！");
    EXPECT_NEAR(tip->x(), SkillPage::LEARN_POINTER_X, 1);
    EXPECT_NEAR(tip->y(), SkillPage::UPGRADE_POINTER_Y, 1);
    screenshot("level_learned_101_upgrade_pointer");
    tapWhenReady(screen->close_btn);
    auto& npc = ViewManager::npcPanel;
    ASSERT_TRUE(onStage(npc->mc()));
    EXPECT_NE(npc->text_txt->text().find("双击屏幕"), std::string::npos);
    tapWhenReady(npc->goon_btn);
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(scene->outcome().learned, (std::vector<int32_t>{SkillPage::FIRST_MAGIC}));
}

TEST_F(LearnInLevel, TheCardOpensTheMagicPageWhichLearnsAndTheGuidesContinueResumesPlayInvincible) {
    enter(4);
    settle();
    auto skill = eatUnlearntBubble();
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->level, 0);
    countGameFrames();
    auto& card = ViewManager::learnSkillPanel;
    auto& screen = ViewManager::petListPanel;
    auto& npc = ViewManager::npcPanel;
    ASSERT_TRUE(onStage(card->mc()));
    frames(4);
    screenshot("level_learn_card_flight");
    // The button takes no tap in the card's first second.
    EXPECT_FALSE(tapOnStage(card->openSkill_btn));
    EXPECT_TRUE(onStage(card->mc()));
    frames(29);
    screenshot("level_learn_card_button");
    ASSERT_TRUE(tapOnStage(card->openSkill_btn));
    // The card hides and its mask stays under the magic page, which is in learning mode on this magic.
    EXPECT_FALSE(onStage(card->mc()));
    EXPECT_TRUE(PopManager::maskOf(card->mc().get()));
    ASSERT_TRUE(onStage(screen->mc()));
    SkillPage& page = screen->skillPage();
    ASSERT_TRUE(page.learning());
    EXPECT_TRUE(player->vo->isLearningSkill);
    // Closing before the magic is learned is refused.
    frames(30);
    ASSERT_TRUE(tapOnStage(screen->close_btn));
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_NE(Alert::items().back()->html.find("您还没有领悟魔法哦"), std::string::npos);
    ASSERT_TRUE(tapOnStage(Alert::items().back()->middleBtn_mc));
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(onStage(screen->mc()));
    // The carousel brings the magic to the middle; its learn button comes when it has settled.
    ASSERT_TRUE(runUntil([&] { return page.current() == skill && page.openSkill_btn->visible(); }, 120));
    frames(10);  // the pointer settles
    screenshot("level_magic_page_learning");
    tapWhenReady(page.openSkill_btn);
    ASSERT_TRUE(runUntil([&] { return skill->level == 1; }, 10));
    frames(40);
    screenshot("level_magic_page_learned");
    // Closed: the page goes, the card's mask with it, the magic is on the HUD's bar, and the guide's box
    // shows its icon; the clock still stands.
    tapWhenReady(screen->close_btn);
    EXPECT_FALSE(onStage(screen->mc()));
    EXPECT_FALSE(player->vo->isLearningSkill);
    EXPECT_FALSE(PopManager::maskOf(card->mc().get()));
    const auto& bar = hud->slots();
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [&](auto& s) { return s->skillVO && s->skillVO->displayID == skill->displayID; }));
    ASSERT_TRUE(onStage(npc->mc()));
    EXPECT_TRUE(npc->skillIcon_mc->visible());
    EXPECT_FALSE(FrameManager::running());
    frames(20);
    screenshot("level_learned_guide_box");
    EXPECT_EQ(gameFrames, 0);
    // Continue: play resumes once, with three seconds of invincibility on the player and in the buff row.
    tapWhenReady(npc->goon_btn);
    EXPECT_TRUE(FrameManager::running());
    EXPECT_FALSE(log->contains("帧管理器已经启动了"));  // the gift's listener is gone
    EXPECT_FALSE(onStage(npc->mc()));
    auto invincible = [&] { return player->vo->buffList.searchItemOf("displayID", int32_t(BuffVO::INVINCIBLE)) != nullptr; };
    EXPECT_TRUE(invincible());
    EXPECT_FALSE(player->canEated());
    const auto& icons = ViewManager::buffTipPanel->icons();
    EXPECT_TRUE(std::any_of(icons.begin(), icons.end(), [](auto& i) { return i->vo && i->vo->displayID == BuffVO::INVINCIBLE; }));
    EXPECT_EQ(scene->outcome().learned, (std::vector<int32_t>{skill->displayID}));
    frames(3);
    screenshot("level_learned_play_resumed");
    const double resumed = FrameManager::curTime();
    ASSERT_TRUE(runUntil([&] { return !invincible(); }, 200));
    EXPECT_NEAR(FrameManager::curTime() - resumed, SkillPage::INVINCIBLE_MS, 100);
}

}  // namespace
