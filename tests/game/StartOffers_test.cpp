// The offer that opens a level, played from the --level entry: level 4's one-time card gift and its
// go-on, level 0's story on a fresh save, the transform card everywhere else (level 4 again, level 0 once a
// level is cleared).
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "model/vo/UserPassVO.h"
#include "support/StoredPlayer.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"

namespace {

class StartOffers : public LevelFixture {
protected:
    StartOffers() { answerStartOffer = false; }

    bool giftShown() const { return ViewManager::npcPanel->mc()->stage() != nullptr; }
    bool transformShown() const { return ViewManager::changeBigFishPanel->mc()->stage() != nullptr; }
    // Leaves the level and enters another in the same run, its offer left open.
    void reenter(int32_t level) {
        scene->endGame();
        scene->removeSelf();
        frames(3);
        scene->sceneBD = PassSceneView::seaBackground(level);
        scene->createScene(level);
        ASSERT_TRUE(scene->levelRunning());
        frames(15);
    }
};

TEST_F(StartOffers, LevelFourGivesItsCardsOnceAndItsGoOnStartsPlayOnce) {
    enter(4);
    frames(15);
    ASSERT_EQ(player->vo->getSkillCardGift, 1);
    EXPECT_EQ(stored(docs / "kelpavor2.db", "getSkillCardGift"), "1");
    EXPECT_TRUE(giftShown());
    EXPECT_FALSE(transformShown());
    EXPECT_FALSE(FrameManager::running());
    EXPECT_EQ(player->vo->passGetSkillNumMax, 50);
    const auto& calls = AIManager::dropAI->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setMakeSkillRate 0.1"), calls.end());
    declineStartOffer();
    ASSERT_TRUE(FrameManager::running());

    // A later go-on of the guide (the magic page's) does not start the level again.
    FrameManager::stop();
    NpcPanelEvent goon(NpcPanelEvent::NPC_GOON);
    ViewManager::npcPanel->dispatchEvent(goon);
    EXPECT_FALSE(FrameManager::running());
    FrameManager::start();

    // Level 4 again: the transform card, the gift spent.
    reenter(4);
    EXPECT_TRUE(transformShown());
    EXPECT_FALSE(giftShown());
    EXPECT_EQ(player->vo->passGetSkillNumMax, 5);
}

TEST_F(StartOffers, LevelZeroTellsTheStoryOnAFreshSaveAndOffersTheTransformCardOnceALevelIsCleared) {
    enter(0);
    EXPECT_FALSE(FrameManager::running());
    EXPECT_EQ(scene->storyLine(), 1);
    EXPECT_FALSE(transformShown());
    player->vo->passList.proxyArray.push_back(std::make_shared<UserPassVO>());
    reenter(0);
    EXPECT_TRUE(transformShown());
    EXPECT_FALSE(FrameManager::running());
    declineStartOffer();
    EXPECT_TRUE(FrameManager::running());
}

}  // namespace
