// Deaths, relives, the two offers, the extra time, the magic gate and the double tap, played from the
// --level entry.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/manager/ModelManager.h"
#include "core/skill/BaseSkill.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPassVO.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"

namespace {

using Outcome = PassSceneView::Outcome;

// Drives a level through its own public calls and reads the results back from the player, the HUD,
// the open alerts and the scene's outcome. A test enters a level, lets it settle, then sets up
// hearts, gold, cleared levels, cards or the level's start time and plays frames until the event
// under test is due. Offers stop the frame clock, so they are answered by calling the top alert's
// action directly. Outcome counters add up over a level, which is why tests with several cases
// compare against running totals.
class LivesFixture : public LevelFixture {
protected:
    // Takes a heart without needing a fish. Invincibility is stripped first, so a buff left from
    // an earlier relive cannot influence the loss.
    void bite() {
        player->removeBuffOfType(BuffVO::INVINCIBLE);
        scene->userLoseHP();
    }
    // Presses a button of the newest alert: 0 is action1, 1 is action2, any other number action3.
    // The action is copied out before it runs, because running it may close the alert that held
    // it. A failed ASSERT here leaves this helper, not the calling test.
    void answer(size_t button) {
        ASSERT_FALSE(Alert::items().empty());
        auto box = Alert::items().back();
        auto action = button == 0 ? box->action1 : button == 1 ? box->action2 : box->action3;
        ASSERT_TRUE(action);
        action();
    }
    std::string alertText() const { return Alert::items().empty() ? "" : Alert::items().back()->html; }
    // Replaces the player's record with n blank passes, as the tests need just their number: 3
    // stands for a novice, 7 for a player past that stage.
    void clearedLevels(size_t n) {
        player->vo->passList.proxyArray.clear();
        for (size_t i = 0; i < n; ++i) player->vo->passList.proxyArray.push_back(std::make_shared<UserPassVO>());
    }
    // Hands back the player's own list entry, so a test sees the cards spent by a later cast
    // through the same pointer. The check is EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::shared_ptr<SkillVO> magic(int32_t id, int32_t level = 1, int32_t cards = 3) {
        auto s = player->vo->skillList.searchItemOf("displayID", id);
        EXPECT_TRUE(s);
        s->level = level, s->num = cards;
        return s;
    }
};

TEST_F(LivesFixture, ADeathHidesAndParksThePlayerAndTheHudsReliveBringsItBackWhereItDied) {
    enter(1);
    settle();
    const double x = player->x(), y = player->y();
    bite();
    EXPECT_FALSE(player->visible());
    EXPECT_EQ(player->x(), PassSceneView::DIE_X);
    EXPECT_TRUE(player->searchBuffOf(BuffVO::IS_DIE));
    EXPECT_EQ(player->vo->currentHP, UserVO::INIT_HP - 1);
    EXPECT_EQ(hud->hearts().size(), size_t(UserVO::INIT_HP - 1));
    // Hearts are left, so no offer opens and the clock keeps running.
    EXPECT_TRUE(FrameManager::running());
    // The relive comes 2.6 s of game time later, at the spot of the death, three seconds invincible.
    ASSERT_TRUE(runUntil([this] { return player->visible(); }, 200));
    EXPECT_FALSE(player->searchBuffOf(BuffVO::IS_DIE));
    EXPECT_NEAR(player->x(), x, 1);
    EXPECT_NEAR(player->y(), y, 1);
    EXPECT_TRUE(player->searchBuffOf(BuffVO::INVINCIBLE));
    EXPECT_EQ(scene->outcome().deaths, 1);
}

TEST_F(LivesFixture, TheDeadPlayerStaysParkedUntilTheHudsReliveAt2600Milliseconds) {
    enter(1);
    settle();
    int relives = 0;
    // The address of relives serves as the listener's key, and the lambda holds a reference to
    // that local, so the listener is removed with the same key before the test ends.
    hud->addEventListener(PassScenePanelEvent::USER_RELIVE, nullptr, &relives, [&](rt::Event&) { ++relives; });
    const double x = player->x();
    bite();
    const double died = FrameManager::curTime();
    // A bigger fish on the parked player's mouth does not bite it again.
    auto f = mouthToMouth(fish().front());
    f->vo->level = 3;
    // The loop ends at the first frame at or past 2530 ms. The 70 ms of slack keep its last
    // visibility check short of 2600, and the four frames further down cross that mark.
    while (FrameManager::curTime() - died < 2600 - 70) {
        frame();
        ASSERT_FALSE(player->visible()) << FrameManager::curTime() - died;
    }
    EXPECT_EQ(player->x(), PassSceneView::DIE_X);
    EXPECT_TRUE(player->searchBuffOf(BuffVO::IS_DIE));
    // bite() calls userLoseHP directly, which counts as a death but not as a bite, so anything
    // above 0 here would come from the fish.
    EXPECT_EQ(scene->outcome().bites, 0);
    EXPECT_EQ(scene->outcome().deaths, 1);
    f->removeSelf();
    frames(4);
    EXPECT_EQ(relives, 1);
    EXPECT_TRUE(player->visible());
    EXPECT_NEAR(player->x(), x, 1);
    EXPECT_FALSE(player->searchBuffOf(BuffVO::IS_DIE));

    // Died again, and the level left before the relive: nothing of that death reaches the next level.
    frames(100);
    bite();
    frames(60);
    next(3);
    EXPECT_TRUE(player->visible());
    // The wait gives a relive still pending from the old level time to fire; it would show as a
    // second count in relives.
    const double entered = FrameManager::curTime();
    while (FrameManager::curTime() - entered < 1500) frame();
    EXPECT_EQ(relives, 1);
    EXPECT_EQ(scene->outcome().deaths, 0);
    EXPECT_TRUE(player->visible());
    EXPECT_FALSE(player->searchBuffOf(BuffVO::IS_DIE));
    hud->removeEventListener(PassScenePanelEvent::USER_RELIVE, nullptr, &relives);
}

TEST_F(LivesFixture, TheLastHeartOpensTheOfferAndGoldOrTheNoviceRuleBuysAllHeartsBack) {
    // A relive costs 50 gold. With 3 levels cleared, 30 gold is too little, but the gift covers
    // the rest and leaves 0. With 7 cleared, 80 leaves 30, and 49 is one short and stays
    // untouched. The refused case must come last, since giving up ends the level all three share.
    struct Case {
        size_t cleared;
        int32_t gold, goldAfter;
        bool relives;
    } cases[] = {{3, 30, 0, true}, {7, 80, 30, true}, {7, 49, 49, false}};
    enter(1);
    settle();
    for (const Case& c : cases) {
        // The label packs both inputs into one number: 3 cleared with 30 gold reads 3030.
        SCOPED_TRACE(c.cleared * 1000 + c.gold);
        clearedLevels(c.cleared);
        player->vo->money = c.gold;
        player->vo->currentHP = 1;
        bite();
        // No frame has run since the bite, so the offer must stop the clock within the call
        // itself.
        EXPECT_FALSE(FrameManager::running());
        ASSERT_EQ(Alert::items().size(), 1u);
        if (c.gold == 30) {
            frames(10);
            screenshot("offer_no_hearts");
        }
        answer(0);  // 复活
        if (c.cleared <= 6 && c.gold < 50) answer(0);  // the novice's gift, then 确定
        if (c.relives) {
            EXPECT_TRUE(Alert::items().empty());
            EXPECT_TRUE(FrameManager::running());
            EXPECT_EQ(player->vo->currentHP, UserVO::INIT_HP);
            EXPECT_EQ(player->vo->money, c.goldAfter);
            EXPECT_EQ(hud->hearts().size(), size_t(UserVO::INIT_HP));
            // The next case needs a living player to bite, so this one is played until the relive
            // is done.
            ASSERT_TRUE(runUntil([this] { return player->visible(); }, 200));
        } else {
            // Refused: "悲剧" goes back to the offer, whose "放弃" leaves the level.
            EXPECT_EQ(alertText(), "您的金币不足，无法复活！");
            answer(0);
            ASSERT_EQ(Alert::items().size(), 1u);
            answer(1);
            EXPECT_TRUE(Alert::items().empty());
            EXPECT_EQ(scene->outcome().result, Outcome::NO_HEARTS);
            EXPECT_FALSE(scene->levelRunning());
            EXPECT_EQ(player->vo->money, 49);
        }
    }
    EXPECT_EQ(scene->outcome().relivesBought, 2);
}

TEST_F(LivesFixture, TheTimeOutStopsTheClockAndFiftySecondsAreBoughtOrTheLevelIsGivenUp) {
    enter(1);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    clearedLevels(7);
    player->vo->money = 120;
    // Moves the start back so that 10 ms of the level's time remain, which the next two frames use
    // up.
    scene->passVO->startTime = FrameManager::curTime() - row.maxTime * 1000.0 + 10;
    frames(2);
    EXPECT_EQ(hud->shownTime(), 0);
    EXPECT_FALSE(FrameManager::running());
    ASSERT_EQ(Alert::items().size(), 1u);
    answer(0);
    EXPECT_TRUE(FrameManager::running());
    // Extra time costs 100 gold, so 120 leaves 20.
    EXPECT_EQ(player->vo->money, 20);
    EXPECT_EQ(scene->outcome().timeBought, 1);
    const double left = row.maxTime * 1000.0 - (FrameManager::curTime() - scene->passVO->startTime);
    // The purchase adds 50 s but cannot exceed the level's full time: a 40 s level would get 40 s
    // back. The tolerance allows for the little time that passes around the purchase.
    EXPECT_NEAR(left, std::min(50000.0, row.maxTime * 1000.0), 100);
    // The second time out, given up.
    scene->passVO->startTime = FrameManager::curTime() - row.maxTime * 1000.0 + 10;
    frames(2);
    answer(1);
    EXPECT_EQ(scene->outcome().result, Outcome::TIMEOUT);
    EXPECT_FALSE(scene->levelRunning());
}

TEST_F(LivesFixture, ExtraTimeForGoldOrByTheNoviceRule) {
    // The price is 100 gold. A novice with 30 is topped up and ends at 0, yet a novice with 120
    // pays in full and keeps 20. Past the novice stage 99 is one short, so it is refused and kept;
    // that case ends the level and stands last.
    struct Case {
        size_t cleared;
        int32_t gold, goldAfter;
        const char* refusal;  // the alert over the offer, if any
    } cases[] = {{3, 30, 0, "您的金币不足，但新手阶段依然可以延续时间，不足的金币由系统自动赠送！"},
                 {3, 120, 20, nullptr},
                 {7, 99, 99, "您的金币不足，无法延续时间！"}};
    enter(1);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    // timeBought is not reset between cases, so it is compared with this running count.
    int bought = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared * 1000 + c.gold);
        clearedLevels(c.cleared);
        player->vo->money = c.gold;
        scene->passVO->startTime = FrameManager::curTime() - row.maxTime * 1000.0 + 10;
        frames(2);
        ASSERT_EQ(Alert::items().size(), 1u);
        answer(0);  // 确定
        if (c.refusal) {
            // The novice's gift replaces the offer; a refusal stands over it.
            ASSERT_EQ(Alert::items().size(), c.gold == 99 ? 2u : 1u);
            EXPECT_EQ(alertText(), c.refusal);
            answer(0);  // the novice's 确定, or 悲剧 back to the offer
        }
        // 99 gold marks the refused case. It checks that the clock is still stopped under the
        // returned offer, then skips the checks for a purchase.
        if (c.gold == 99) {
            ASSERT_EQ(Alert::items().size(), 1u);
            EXPECT_FALSE(FrameManager::running());
            EXPECT_EQ(player->vo->money, 99);
            answer(1);  // 放弃
            EXPECT_EQ(scene->outcome().result, Outcome::TIMEOUT);
            continue;
        }
        ++bought;
        EXPECT_TRUE(Alert::items().empty());
        EXPECT_TRUE(FrameManager::running());
        EXPECT_EQ(player->vo->money, c.goldAfter);
        EXPECT_EQ(scene->outcome().timeBought, bought);
    }
}

TEST_F(LivesFixture, AddPassTimeNeverGivesMoreThanTheFullTime) {
    enter(1);
    const double now = FrameManager::curTime();
    scene->passVO->startTime = now - 30000;
    scene->addPassTime(10000);
    // 30 s had passed and 10 s are given back, leaving 20 s used. No frame runs in this test after
    // now is read, so exact comparison works.
    EXPECT_DOUBLE_EQ(scene->passVO->startTime, now - 20000);
    scene->addPassTime(50000);
    // Giving back 50 s with 20 s used would put the start 30 s into the future; it is held at the
    // present moment instead.
    EXPECT_DOUBLE_EQ(scene->passVO->startTime, now);
}

TEST_F(LivesFixture, TwoOffersInOneFrameCannotOpen) {
    enter(1);
    settle();
    const ConfigPassVO& row = *scene->passVO->config;
    auto f = mouthToMouth(fish().front());
    f->vo->level = 3;
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    // One heart and 10 ms of time make both endings due in the single frame that follows.
    player->vo->currentHP = 1;
    scene->passVO->startTime = FrameManager::curTime() - row.maxTime * 1000.0 + 10;
    frame();
    // The bite took the last heart and stopped the clock: the countdown did not run under its offer.
    EXPECT_EQ(Alert::items().size(), 1u);
    // Proves that the one open alert came from the bite and not from the countdown.
    EXPECT_EQ(scene->outcome().bites, 1);
}

TEST_F(LivesFixture, TheGateRefusesInItsOrderAndAnAcceptedCastSpendsACard) {
    enter(1);
    settle();
    auto speed = magic(101, 0, 3);
    EXPECT_FALSE(scene->userDoSkill(101));  // not learnt
    speed->level = 1, speed->num = 0;
    EXPECT_FALSE(scene->userDoSkill(101));  // no card
    speed->num = 3;
    // With a level and a card in place the same magic passes, so the two refusals before it were
    // due to those values alone.
    ASSERT_TRUE(scene->userDoSkill(101));
    EXPECT_EQ(speed->num, 2);
    EXPECT_TRUE(player->searchBuffOf(101));
    EXPECT_EQ(scene->skillArray().size(), 1u);
    EXPECT_FALSE(scene->userDoSkill(101));  // within 500 ms, no tip
    EXPECT_EQ(speed->num, 2);
    magic(106);
    EXPECT_FALSE(scene->userDoSkill(106));  // a common level
    magic(103);
    // 103 is refused while the body is at level 3, its top. The level is put back afterwards so
    // that it cannot cause the next refusal.
    player->vo->eatLevel = 3;
    EXPECT_FALSE(scene->userDoSkill(103));
    player->vo->eatLevel = 1;
    player->addBuffOfType(BuffVO::NOT_DO_SKILL);
    magic(202);
    EXPECT_FALSE(scene->userDoSkill(202));
    player->removeBuffOfType(BuffVO::NOT_DO_SKILL);
    // The magic refused a moment ago is accepted once the buff is gone, so a refusal does not
    // start the 500 ms wait.
    EXPECT_TRUE(scene->userDoSkill(202));  // another magic at once
    // Two refusals for 101 before its cast, one for repeating it, then one each for 106, 103 and
    // 202. The repeat counts although it shows no tip.
    EXPECT_EQ(scene->outcome().refused, 6);
}

TEST_F(LivesFixture, TheGateHasAMakerForEveryMagicOfTheSheetInOrder) {
    enter(1);
    EXPECT_EQ(PassSceneView::skillMakerIDs(), (std::vector<int32_t>{101, 102, 103, 104, 105, 106, 201, 202, 203, 301}));
    for (auto& [id, row] : ModelManager::configProxy()->skillConfigDic) {
        // Rows with an id of 300 or above, other than 301, are passed over and need no maker here.
        if (id < 300 || id == 301) {
            EXPECT_TRUE(PassSceneView::makeSkill(id)) << id;
        }
    }
    EXPECT_FALSE(PassSceneView::makeSkill(999));
}

TEST_F(LivesFixture, TapsAtZeroThreeHundredFourFiftyAndSixHundredMilliseconds) {
    enter(1);
    settle();
    auto speed = magic(101, 1, 5);
    // Plays frames until at least ms have passed since start, then clicks the scene. Times are
    // measured from the shared start, not from the previous tap, so delays do not add up.
    const auto tapAt = [&](double ms, double start) {
        while (FrameManager::curTime() - start < ms) frame();
        rt::MouseEvent tap(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        scene->dispatchEvent(tap);
    };
    const double start = FrameManager::curTime();
    tapAt(0, start);
    EXPECT_EQ(speed->num, 5);
    tapAt(300, start);
    EXPECT_EQ(speed->num, 4);  // a second tap casts
    tapAt(450, start);
    EXPECT_EQ(speed->num, 4);  // a second tap too, but the speed-up runs already
    // With the speed-up gone, a cast at 600 ms could no longer be put down to it being active, so
    // the unchanged card count shows a first tap.
    player->removeBuffOfType(101);
    tapAt(600, start);
    EXPECT_EQ(speed->num, 4);  // a new first tap
}

TEST_F(LivesFixture, ScreenOfTheTransformCardOffer) {
    // Has to be set before enter, so that the offer is left open for the screenshot.
    answerStartOffer = false;
    enter(1);
    frames(15);
    EXPECT_FALSE(FrameManager::running());
    screenshot("offer_transform");
    // Used: the clock runs, the card is spent, the body is at its top level, the panel shrinks away.
    player->vo->topLevelCardNum = 1;
    ViewManager::changeBigFishPanel->showPanel(false, 1);
    OfferAnswers use;
    use.useTransform = true;
    // The answer is tried again, for up to 60 tries, until it reports that it was given.
    ASSERT_TRUE(runUntil([&] { return use.answer(*scene); }, 60));
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(player->vo->topLevelCardNum, 0);
    EXPECT_EQ(player->vo->eatLevel, 3);
}

}  // namespace
