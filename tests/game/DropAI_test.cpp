// The drop spawner in a level entered from --level: its life cycle, its timers, the bubbles' magic and
// the touches of its items.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/ai/AIEvent.h"
#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"

namespace {

// Every test works on the one shared spawner, AIManager::dropAI, which is already running once
// enter() has loaded a level. A test usually lets settle() pass, prepares the player, calls
// restart() with the kinds it wants, then runs frames until a kind's array fills and moves or
// touches what came out.
class DropFixture : public LevelFixture {
protected:
    // The level's row with every kind off; the spawner restarted on it now.
    ConfigPassDropAIVO& restart(const std::function<void(ConfigPassDropAIVO&)>& change) {
        // The order matters: removeAI ends the current run, the level's row is then edited in
        // place, and setData followed by startAI begin a run on the edited values. Only the five
        // kind flags are cleared, so an interval that the change leaves alone keeps the level's
        // own number.
        auto& drop = AIManager::dropAI;
        drop->removeAI();
        ConfigPassDropAIVO& row = *drop->vo();
        row.hasBomb = row.hasHP = row.hasClock = row.hasSkill = row.hasJellyfish = 0;
        change(row);
        drop->setData(scene, drop->vo());
        drop->startAI();
        return row;
    }
    int ends = 0;
    void countEnds() {
        // The static's address is the listener's key, so it stays valid after this method has
        // returned.
        static const int key = 0;
        AIManager::dropAI->addEventListener(AIEvent::AI_END, nullptr, &key, [this](rt::Event&) { ++ends; });
    }
    void learnAll() {
        // Raises unlearnt magics only: level 0 becomes 1, while level 3 stays 3.
        for (auto& s : player->vo->skillList) s->level = std::max(1, s->level);
    }
};

TEST_F(DropFixture, ARemovalSendsAiEndOnceAndNoneBeforeAStart) {
    enter(1);
    auto& drop = AIManager::dropAI;
    countEnds();
    // The first removal ends the run that enter() started and sends the event; the second finds
    // the state already AI_REMOVE and sends nothing.
    drop->removeAI();
    drop->removeAI();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(drop->state, BaseAI::AI_REMOVE);
    // setData alone brings the state back to AI_INIT. A removal from there neither sends the event
    // nor changes the state, so the count stays at 1.
    drop->setData(scene, drop->vo());
    drop->removeAI();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(drop->state, BaseAI::AI_INIT);
}

TEST_F(DropFixture, KindsSpawnNoSoonerThanTheirIntervalOnlyWhenOnAndHeartsWaitAtFiveHearts) {
    enter(9);
    settle();
    learnAll();
    restart([](ConfigPassDropAIVO& r) {
        r.hasBomb = 1, r.bombMakeBaseTime = 1000;
        r.hasHP = 1, r.hpMakeBaseTime = 500;
        r.hasClock = 2, r.clockMakeBaseTime = 0;  // a flag other than 1
    });
    auto& drop = AIManager::dropAI;
    const double start = FrameManager::curTime();
    // One millisecond of slack on the 1000 ms interval, as the due time is compared as a
    // floating-point number.
    EXPECT_GE(drop->nextBombTime(), start + 999);
    while (FrameManager::curTime() - start < 990) frame();
    EXPECT_TRUE(drop->_dropBombArray.proxyArray.empty());
    frames(3);
    EXPECT_EQ(drop->_dropBombArray.length(), 1u);  // one per kind and frame
    // With an interval of 0 a clock would have been due long ago, so the empty array shows that
    // the flag 2 does not count as on.
    EXPECT_TRUE(drop->_clockArray.proxyArray.empty());
    // Five hearts: the heart is due (after its 2 s spread at most) and waits; one heart less and it
    // comes on the next frame.
    while (FrameManager::curTime() - start < 2600) frame();
    // The latest due time is 500 + 2000 = 2500 ms, so by 2600 only the full hearts can be holding
    // it back.
    EXPECT_TRUE(drop->_dropHpArray.proxyArray.empty());
    player->vo->currentHP = 4;
    frame();
    EXPECT_EQ(drop->_dropHpArray.length(), 1u);
}

TEST_F(DropFixture, BubblesOfAnUnlearntMagicComeInPairsAndOnceAllAreLearntOneAtATime) {
    enter(3);
    settle();
    auto r101 = player->vo->skillList.searchItemOf("displayID", 101);
    auto r102 = player->vo->skillList.searchItemOf("displayID", 102);
    // One magic learnt and one not, so that the skillID of the bubbles shows which of them the
    // spawner picked.
    r101->level = 1, r102->level = 0;
    auto& drop = AIManager::dropAI;
    restart([](ConfigPassDropAIVO& r) { r.hasSkill = 1, r.skillMakeBaseTime = 0; });
    // One below the maximum of 5: the test 4 < 5 lets the spawn through, and both bubbles of the
    // pair are then counted, giving 6.
    player->vo->passGetSkillNum = 4;
    player->vo->passGetSkillNumMax = 5;
    ASSERT_TRUE(runUntil([&] { return !drop->_dropSkillArray.proxyArray.empty(); }, 80));
    ASSERT_EQ(drop->_dropSkillArray.length(), 2u);
    const auto& b = drop->_dropSkillArray.proxyArray;
    EXPECT_EQ(b[0]->propertyOr<int32_t>("skillID", 0), 102);
    EXPECT_EQ(b[1]->propertyOr<int32_t>("skillID", 0), 102);
    const double W = scene->bgLayer->width();
    EXPECT_NEAR(b[1]->x() - b[0]->x(), 180, 10);
    EXPECT_LT(b[0]->x(), W + 20);
    EXPECT_EQ(player->vo->passGetSkillNum, 6);  // the cap is tested before the pair only
    // All learnt: one bubble a spawn.
    r102->level = 1;
    restart([](ConfigPassDropAIVO& r) { r.hasSkill = 1, r.skillMakeBaseTime = 0; });
    // The 6 reached above is over the maximum and would hold back further bubbles, so the count
    // starts again from 0.
    player->vo->passGetSkillNum = 0;
    // Growth is measured from what the array holds now, so bubbles left from the pair cannot upset
    // the result.
    const size_t before = drop->_dropSkillArray.length();
    ASSERT_TRUE(runUntil([&] { return drop->_dropSkillArray.length() > before; }, 80));
    EXPECT_EQ(drop->_dropSkillArray.length(), before + 1);
}

TEST_F(DropFixture, TheBubbleRateStaysChangedForTheRun) {
    enter(1);
    auto& drop = AIManager::dropAI;
    drop->vo()->skillMakeBaseTime = 20000;
    drop->vo()->skillFloatSpeed = 3;
    // No setData lies between the edit of the row and this call, so the rate works on the row's
    // number directly: 20000 * 0.1 = 2000.
    drop->setMakeSkillRate(0.1);
    EXPECT_EQ(drop->skillMakeBaseTime(), 2000);
    EXPECT_EQ(drop->skillMakeFloatTime(), 0);
    drop->removeAI();
    drop->setData(scene, drop->vo());
    // The rate was never written into the row, so a new setData brings back the full 20000.
    EXPECT_EQ(drop->skillMakeBaseTime(), 20000);
    EXPECT_EQ(drop->skillMakeFloatTime(), 0);
}

TEST_F(DropFixture, ABubbleDriftsPastAPlayerWhoCannotEatAndABombFallsThroughAnUnbombableOne) {
    enter(9);
    settle();
    learnAll();
    auto& drop = AIManager::dropAI;
    restart([](ConfigPassDropAIVO& r) {
        r.hasSkill = 1, r.skillMakeBaseTime = 0;
        r.hasBomb = 1, r.bombMakeBaseTime = 0;
    });
    ASSERT_TRUE(runUntil([&] { return !drop->_dropSkillArray.proxyArray.empty() && !drop->_dropBombArray.proxyArray.empty(); }, 80));
    drop->stopAI();  // no more spawns; what is out keeps moving
    auto bubble = drop->_dropSkillArray.proxyArray.front();
    auto bomb = drop->_dropBombArray.proxyArray.front();
    player->addBuffOfType(BuffVO::NOT_EAT);
    player->addBuffOfType(BuffVO::NOT_BE_BOMB);
    player->stopMove();
    // Both items move by themselves, so they are put back on the player before each frame; thirty
    // frames of contact must change nothing.
    for (int i = 0; i < 30; ++i) {
        bubble->setX(player->x()), bubble->setY(player->y());
        bomb->setX(player->x()), bomb->setY(player->y());
        frame();
    }
    EXPECT_EQ(drop->_dropSkillArray.proxyArray.front(), bubble);
    EXPECT_EQ(drop->_dropBombArray.proxyArray.front(), bomb);
    EXPECT_EQ(scene->outcome().bombs, 0);
    // Sixty below the bottom of the sea, where a single frame is enough for the bomb to be taken
    // off the display.
    bomb->setY(scene->bgLayer->height() + 60);
    frame();
    EXPECT_FALSE(bomb->parent());
    // The bomb that finds a bombable player bursts on it.
    player->removeBuffOfType(BuffVO::NOT_BE_BOMB);
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    restart([](ConfigPassDropAIVO& r) { r.hasBomb = 1, r.bombMakeBaseTime = 0; });
    ASSERT_TRUE(runUntil([&] { return !drop->_dropBombArray.proxyArray.empty(); }, 30));
    auto next = drop->_dropBombArray.proxyArray.back();
    next->setX(player->x()), next->setY(player->y());
    frame();
    EXPECT_EQ(scene->outcome().bombs, 1);
    // Past its first frame, the bomb's clip is playing the burst.
    EXPECT_GT(next->currentFrame(), 1);
    frames(2);
    screenshot("drop_bomb_burst");
}

TEST_F(DropFixture, AJellyfishStingsOncePerTwoSecondsAndRisesOn) {
    enter(9);
    settle();
    learnAll();
    auto& drop = AIManager::dropAI;
    restart([](ConfigPassDropAIVO& r) { r.hasJellyfish = 1, r.jellyfishMakeBaseTime = 0; });
    ASSERT_TRUE(runUntil([&] { return !drop->_jellyfishArray.proxyArray.empty(); }, 200));
    drop->stopAI();  // no more spawns; what is out keeps moving
    ASSERT_FALSE(drop->_jellyfishArray.proxyArray.empty());
    auto jelly = drop->_jellyfishArray.proxyArray.front();
    // The jellyfish can be in the array before its picture has loaded, so the touch waits for the
    // asset.
    ASSERT_TRUE(runUntil([&] { return jelly->asset() != nullptr; }, 200));
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    player->stopMove();
    const double start = FrameManager::curTime();
    // Contact is renewed each frame because the jellyfish keeps rising. 1800 ms stays inside the
    // two seconds between stings, so exactly one is expected however many frames touch.
    while (FrameManager::curTime() - start < 1800) {
        mouthToMouth(jelly);
        frame();
    }
    EXPECT_EQ(scene->outcome().stings, 1);
    EXPECT_TRUE(player->searchBuffOf(BuffVO::BE_ELECTRIC));
    screenshot("drop_sting");
}

TEST_F(DropFixture, ScreenOfAHeartAClockAndBubblesDriftingIn) {
    enter(9);
    settle();
    learnAll();
    // Below five hearts, since a full player would keep the heart from coming.
    player->vo->currentHP = 3;
    auto& drop = AIManager::dropAI;
    restart([](ConfigPassDropAIVO& r) {
        r.hasHP = 1, r.hpMakeBaseTime = 0;
        r.hasClock = 1, r.clockMakeBaseTime = 0;
        r.hasSkill = 1, r.skillMakeBaseTime = 0;
    });
    ASSERT_TRUE(runUntil([&] {
        // With all magics learnt, bubbles come one a spawn, so the two placed below need two
        // spawns.
        return !drop->_dropHpArray.proxyArray.empty() && !drop->_clockArray.proxyArray.empty() &&
               drop->_dropSkillArray.length() >= 2;
    }, 200));
    drop->stopAI();
    player->stopMove();
    // Shown near the player (the camera follows it), away from its mouth.
    const double x = player->x(), y = player->y();
    drop->_dropHpArray.proxyArray.front()->setX(x + 180), drop->_dropHpArray.proxyArray.front()->setY(y - 120);
    drop->_clockArray.proxyArray.front()->setX(x + 300), drop->_clockArray.proxyArray.front()->setY(y + 40);
    drop->_dropSkillArray.proxyArray[0]->setX(x + 200), drop->_dropSkillArray.proxyArray[0]->setY(y + 170);
    drop->_dropSkillArray.proxyArray[1]->setX(x + 380), drop->_dropSkillArray.proxyArray[1]->setY(y - 60);
    frame();
    screenshot("drop_pickups");
}

}  // namespace
