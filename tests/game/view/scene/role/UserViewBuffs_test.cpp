// The player's buffs and curses: the capability tests, the ordering rules, expiry on the game clock,
// the effects and their undo.
#include <gtest/gtest.h>

#include <set>

#include "game/view/scene/role/UserFixture.h"
#include "tool/manager/TextTipManager.h"

namespace kpt {
namespace {

using UserBuffs = UserTest;

// Each test enters a level, adds buffs by id or as a VO with a time, and reads the outcome from
// the view's can and has methods, the VO's numbers, the effect clips and the list of events the
// fixture collects. Time passes only through frames(), where 30 frames make 1000 ms, and that
// decides the frame counts used here. However a buff ends, by time, by hand, through another buff
// or by leaving the level, it sends one remove event, so the event list shows both what ended and
// in which order.
TEST_F(UserBuffs, CapabilitiesFollowTheBuffsPresent) {
    enter();
    // canEated, canEat, canBeBomb, canBeElectric, canMove, canDoSkill, canBeSkill
    struct Case {
        // An id of -1 stands for no buff, since the loop adds only ids above 0.
        int id;
        std::array<bool, 7> can;
    } cases[] = {
        {-1, {1, 1, 1, 1, 1, 1, 1}},  // nothing
        {BuffVO::NOT_MOVE, {1, 1, 1, 1, 0, 1, 1}},
        {BuffVO::NOT_BE_EATED, {0, 1, 1, 1, 1, 1, 1}},
        {BuffVO::NOT_EAT, {1, 0, 1, 1, 1, 1, 1}},
        {BuffVO::NOT_DO_SKILL, {1, 1, 1, 1, 1, 0, 1}},
        {BuffVO::BE_EAT_BY_MONSTER, {1, 1, 1, 1, 1, 0, 1}},
        {BuffVO::NOT_BE_BOMB, {1, 1, 0, 0, 1, 1, 1}},
        {BuffVO::IS_DIE, {0, 0, 0, 0, 0, 0, 0}},
        {BuffVO::BE_ELECTRIC, {1, 0, 1, 0, 0, 1, 1}},
        {BuffVO::INVINCIBLE, {0, 1, 0, 0, 1, 1, 0}},
        {202, {0, 1, 0, 0, 1, 1, 0}},
        {301, {1, 1, 1, 1, 0, 1, 1}},
        {302, {1, 0, 1, 1, 1, 1, 1}},
        {303, {1, 1, 1, 1, 1, 0, 1}},
        {101, {1, 1, 1, 1, 1, 1, 1}},
        {104, {1, 1, 1, 1, 1, 1, 1}},
        {306, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (auto& c : cases) {
        if (c.id > 0) view->addBuffOfType(c.id);
        std::array<bool, 7> got = {view->canEated(), view->canEat(),     view->canBeBomb(), view->canBeElectric(),
                                   view->canMove(),  view->canDoSkill(), view->canBeSkill()};
        EXPECT_EQ(got, c.can) << c.id;
        EXPECT_EQ(view->hasBuff303(), c.id == 303) << c.id;
        EXPECT_EQ(view->hasReverse(), c.id == 306) << c.id;
        EXPECT_EQ(view->hasPoison(), false) << c.id;
        // Empties the list between rows, so that each row sees the effect of its own buff alone.
        view->clearAllBuffs();
    }
    // Kept out of the table because the loop expects hasPoison to be false in every row.
    view->addBuffOfType(305);
    EXPECT_TRUE(view->hasPoison());
}

TEST_F(UserBuffs, SpeedUpTwiceRestartsItsTimeAndKeepsTwiceTheSpeed) {
    enter();
    view->addBuffOfVO(timed(101, 1000, 1));
    // Twice the speed of 12. The value is worked out from the base speed and not from the current
    // one, so adding the buff again below still gives 24 and not 48.
    EXPECT_EQ(vo->changeSpeed, 24);
    EXPECT_TRUE(view->ghosting());
    frames(15);
    auto second = timed(101, 1000, 1);
    view->addBuffOfVO(second);
    EXPECT_EQ(vo->buffList.length(), 1u);
    EXPECT_EQ(vo->changeSpeed, 24);
    EXPECT_EQ(second->initTime, uint32_t(FrameManager::curTime()));
    // Adding the same id again first removes the buff that is there, and that removal sends its
    // event like any other.
    EXPECT_EQ(count("userRemoveBuff 101"), 1u);
    // 40 frames in all: the first buff would have ended at frame 30, the second runs from frame 15
    // to 45. The 10 frames after this go past its end.
    frames(25);  // past the first one's end
    EXPECT_EQ(vo->changeSpeed, 24);
    frames(10);
    EXPECT_EQ(vo->changeSpeed, 0);
    EXPECT_FALSE(view->ghosting());
    EXPECT_EQ(count("userRemoveBuff 101"), 2u);
}

TEST_F(UserBuffs, OneFormUpGrowsAndShrinksBackAtItsEnd) {
    TextTipManager::init(rt::Stage::instance());
    enter();
    // 500 ms are 15 frames, so the 20 run below pass its end.
    view->addBuffOfVO(timed(103, 500, 1));
    EXPECT_EQ(vo->eatLevel, 2);
    EXPECT_EQ(vo->viewScale, UserVO::BODY2);
    // The score earns level 2 meanwhile: the end still takes the fish back down.
    frames(20);
    EXPECT_EQ(vo->eatLevel, 1);
    EXPECT_EQ(vo->viewScale, UserVO::BODY1);
    // The frames are baked larger or smaller by BAKE_SCALE, and the holder of the bitmap undoes
    // that, so body level 1 shows at its natural size.
    EXPECT_DOUBLE_EQ(view->bodyBP->parent()->scaleX(), 1 / UserView::BAKE_SCALE);
    // At the top form it only says so.
    vo->eatLevel = 3;
    // The message is noticed by the one child it adds to the tip container.
    int before = TextTipManager::container->numChildren();
    view->addBuffOfVO(timed(103, -1, 1));
    EXPECT_EQ(vo->eatLevel, 3);
    EXPECT_EQ(TextTipManager::container->numChildren(), before + 1);
    // ... and its end leaves the top form in place.
    view->removeBuffOfType(103);
    EXPECT_EQ(vo->eatLevel, 3);
    // This test set up the tip manager itself, so it also puts it back.
    TextTipManager::resetForTests();
}

TEST_F(UserBuffs, AnExclusiveCurseTakesTheOlderOneAwayFirst) {
    enter();
    // The last argument is buffOnly: 1 makes the buff exclusive, so it pushes out an older
    // exclusive one and leaves the others alone.
    view->addBuffOfVO(timed(303, 5000, 0, 1));
    auto sealClip = view->curseClip(303);
    ASSERT_TRUE(isChild(sealClip));
    EXPECT_EQ(sealClip->name(), "buffEffect303_mc");
    view->addBuffOfVO(timed(101, 5000, 1));  // not exclusive: stays
    // Starts as true so that the check below also fails if the listener is never called.
    bool newClipThere = true;
    // Looks during the removal event itself: the old curse must be gone before the clip of the new
    // one exists. The address of the local serves as the key by which this listener alone is
    // removed later.
    view->addEventListener(UserViewEvent::USER_REMOVE_BUFF, view.get(), &newClipThere, [&](rt::Event&) {
        newClipThere = view->curseClip(306) != nullptr;
    });
    view->addBuffOfVO(timed(306, 5000, 0, 1));
    EXPECT_FALSE(newClipThere);
    EXPECT_FALSE(sealClip->parent());
    EXPECT_TRUE(isChild(view->curseClip(306)));
    EXPECT_FALSE(view->searchBuffOf(303));
    EXPECT_TRUE(view->searchBuffOf(101));
    EXPECT_EQ(events, (std::vector<std::string>{"userRemoveBuff 303"}));
    // The listener refers to a local variable, and TearDown removes the buffs that are left, which
    // sends the event again. It must therefore be gone before this function returns.
    view->removeEventListener(UserViewEvent::USER_REMOVE_BUFF, view.get(), &newClipThere);
}

TEST_F(UserBuffs, CurseClipsFaceWithTheFishAndLeaveWithTheirOwnBuff) {
    enter();
    vo->viewScale = UserVO::BODY3;
    view->addBuffOfType(305);
    view->addBuffOfType(306);
    auto poison = view->curseClip(305), confusion = view->curseClip(306);
    // The fish enters facing right, direction -1, so the clip is mirrored in x only; turning to 1
    // makes both scales positive.
    EXPECT_DOUBLE_EQ(poison->scaleX(), -UserVO::BODY3);
    EXPECT_DOUBLE_EQ(poison->scaleY(), UserVO::BODY3);
    view->setDerection(1);
    EXPECT_DOUBLE_EQ(poison->scaleX(), UserVO::BODY3);
    EXPECT_DOUBLE_EQ(confusion->scaleX(), UserVO::BODY3);
    view->removeBuffOfType(305);
    EXPECT_FALSE(poison->parent());
    EXPECT_TRUE(isChild(confusion));
}

TEST_F(UserBuffs, TheEndOfAStunEndsANotMoveSetByAnother) {
    enter();
    // Added without a time, so it does not run out by itself within the test; only the end of the
    // stun can take it away.
    view->addBuffOfType(BuffVO::NOT_MOVE);  // a dash or a boss entrance
    view->addBuffOfVO(timed(BuffVO::BE_ELECTRIC, 2000));
    auto stars = view->dizzyClip();
    ASSERT_TRUE(isChild(stars));
    EXPECT_DOUBLE_EQ(stars->y(), -view->body->height() / 4);
    // The stun's 2000 ms are 60 frames, and one more makes sure its end has been handled.
    frames(61);
    EXPECT_FALSE(view->searchBuffOf(BuffVO::BE_ELECTRIC));
    EXPECT_FALSE(view->searchBuffOf(BuffVO::NOT_MOVE));
    EXPECT_TRUE(view->canMove());
    EXPECT_FALSE(stars->parent());
    // The stun's own event comes first, then that of the NOT_MOVE it takes along.
    EXPECT_EQ(events, (std::vector<std::string>{"userRemoveBuff 1008", "userRemoveBuff 1001"}));
}

TEST_F(UserBuffs, ClearingDebuffsEndsTheInvincibilityAndKeepsTheMagic) {
    enter();
    view->addBuffOfVO(timed(BuffVO::INVINCIBLE, 3000));
    // The third argument, buffType 1, marks a magic, which clearDebuffs leaves in place. The
    // invincibility above has type 0 and goes with the curses.
    view->addBuffOfVO(timed(202, 3000, 1));
    view->addBuffOfType(BuffVO::NOT_EAT);
    view->addBuffOfType(BuffVO::BE_ELECTRIC);
    view->addBuffOfType(BuffVO::NOT_MOVE);
    EXPECT_TRUE(isChild(view->invincibleShield()));
    EXPECT_TRUE(isChild(view->skillShield()));
    // The two shields are separate clips, so ending one cannot take the other off the fish.
    EXPECT_NE(view->invincibleShield(), view->skillShield());
    view->clearDebuffs();
    EXPECT_EQ(vo->buffList.length(), 1u);
    EXPECT_TRUE(view->searchBuffOf(202));
    EXPECT_FALSE(view->invincibleShield()->parent());
    EXPECT_TRUE(isChild(view->skillShield()));
    // One event per buff, the NOT_MOVE that the stun's end took along included once.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(count("userRemoveBuff 1001"), 1u);
    view->clearBuffs();
    EXPECT_EQ(vo->buffList.length(), 0u);
    EXPECT_FALSE(view->skillShield()->parent());
}

TEST_F(UserBuffs, SlowGivesTheSpeedBackExactly) {
    enter();
    // Dividing by 3 and multiplying back can miss the last bit for fractions such as these. The
    // check after the removal has no tolerance, so the old speed has to come back unchanged.
    for (double speed : {12.0, 0.9, 6.2}) {
        vo->speed = speed;
        view->addBuffOfType(304);
        EXPECT_DOUBLE_EQ(vo->speed, speed / 3);
        // Behind the body.
        EXPECT_EQ(view->getChildIndex(view->curseClip(304).get()), 0);
        view->init(url, 2);  // new frames put the body back at the bottom
        EXPECT_EQ(view->getChildIndex(view->curseClip(304).get()), 0);
        view->removeBuffOfType(304);
        EXPECT_EQ(vo->speed, speed);
    }
}

TEST_F(UserBuffs, TimedBuffsLeaveOnePerGameFrameAndNeverWhilePaused) {
    enter();
    // Both buffs run out at the same moment, yet one frame removes only one: 301 leaves at frame
    // 30 and 303 at frame 31.
    view->addBuffOfVO(timed(301, 1000));
    view->addBuffOfVO(timed(303, 1000));
    FrameManager::stop();
    // Three seconds of display frames with the game clock stopped, far more than the 1000 ms, must
    // not age the buffs.
    frames(90);
    EXPECT_EQ(vo->buffList.length(), 2u);
    FrameManager::start();
    frames(29);
    EXPECT_EQ(vo->buffList.length(), 2u);
    EXPECT_GT(vo->buffList.proxyArray[0]->buffLeftTime, 0);
    frames();
    EXPECT_EQ(vo->buffList.length(), 1u);
    EXPECT_EQ(vo->buffList.proxyArray[0]->displayID, 303);
    frames();
    EXPECT_EQ(vo->buffList.length(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"userRemoveBuff 301", "userRemoveBuff 303"}));
}

TEST_F(UserBuffs, EveryRemovalSendsOneEventAndAbsentIdsNone) {
    enter();
    auto a = view->addBuffOfType(BuffVO::NOT_DO_SKILL);
    EXPECT_EQ(view->removeBuffOfType(BuffVO::NOT_DO_SKILL), a);
    auto b = timed(105, 1000, 1);
    view->addBuffOfVO(b);
    EXPECT_EQ(view->removeBuffOfVO(b), b);
    // The buff is no longer in the list, so the second removal returns null and sends nothing.
    EXPECT_EQ(view->removeBuffOfVO(b), nullptr);
    EXPECT_EQ(view->removeBuffOfType(301), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"userRemoveBuff 1004", "userRemoveBuff 105"}));
}

TEST_F(UserBuffs, MagicEffectsTakeTheirPowerFromTheLearntMagic) {
    enter();
    auto vacuum = std::make_shared<SkillVO>();
    vacuum->displayID = 105;
    vacuum->curAttack = 260;
    vo->skillList.proxyArray.push_back(vacuum);
    view->addBuffOfVO(timed(105, 1000, 1));
    auto ring = view->vacuumRing();
    ASSERT_TRUE(isChild(ring));
    EXPECT_DOUBLE_EQ(ring->width(), 260);
    EXPECT_DOUBLE_EQ(ring->height(), 260);
    view->removeBuffOfType(105);
    EXPECT_FALSE(ring->parent());
    // The clip goes back to its first frame and stops when it is taken off, so it does not play on
    // unseen.
    EXPECT_EQ(ring->currentFrame(), 1);
    EXPECT_FALSE(ring->isPlaying());
    // Without a record (nothing learnt) size and scale stay as they are.
    view->addBuffOfType(203);
    frames(20);
    EXPECT_EQ(view->scaleX(), 1);
}

TEST_F(UserBuffs, AnEnlargeRemovedMidGrowEndsAtItsOwnSize) {
    enter();
    auto enlarge = std::make_shared<SkillVO>();
    enlarge->displayID = 203;
    enlarge->curAttack = 1.8;
    vo->skillList.proxyArray.push_back(enlarge);
    // The buff lasts 9 frames and the grow 15, so the removal comes while the fish is still
    // getting bigger.
    view->addBuffOfVO(timed(203, 300, 1));
    frames(5);
    EXPECT_GT(view->scaleX(), 1);
    frames(5);  // the buff ends at 300 ms, the grow would run to 500
    EXPECT_FALSE(view->searchBuffOf(203));
    // Runs to 25 frames, past the time the grow would have finished, so a tween left running would
    // show as a scale other than 1.
    frames(15);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->scaleY(), 1);
}

TEST_F(UserBuffs, NoEatTintsTheWholeViewRed) {
    enter();
    view->addBuffOfType(302);
    // Unlike the other curses this one puts no clip on the fish; the tint on the whole view is its
    // only mark.
    EXPECT_FALSE(view->curseClip(302));
    EXPECT_NE(view->colorTransform(), rt::ColorTransform());
    view->removeBuffOfType(302);
    EXPECT_EQ(view->colorTransform(), rt::ColorTransform());
}

TEST_F(UserBuffs, PoisonAndReversalBendTheFingersTarget) {
    enter(500, 400);
    view->addBuffOfType(305);
    std::set<int> xs;
    for (int i = 0; i < 40; ++i) {
        // The finger shifts by 1 px each time so that every call is a real move. Poison puts x
        // from 100 below to 400 above the point and y from 100 below to 200 above, hence the
        // limits 300 to 800 and 200 to 500.
        rt::stage().pointerMove(400 + (i % 2), 400);  // the finger at (400, 300) of the field, and 1 px right
        EXPECT_GE(vo->endX, 300 + (i % 2));
        EXPECT_LT(vo->endX, 800 + (i % 2));
        EXPECT_GE(vo->endY, 200);
        EXPECT_LT(vo->endY, 500);
        xs.insert(vo->endX);
    }
    // More than 20 different values in 40 moves show that a new draw is made for each move, not
    // once per buff.
    EXPECT_GT(xs.size(), 20u);
    view->removeBuffOfType(305);
    view->addBuffOfType(306);
    rt::stage().pointerMove(700, 500);  // 200 px right of the fish (the target sits 100 px above the finger)
    // Half of the 200 px to the other side, 500 - 100. In y the point is level with the fish, so
    // nothing changes.
    EXPECT_EQ(vo->endX, 400);
    EXPECT_EQ(vo->endY, 400);
}

TEST_F(UserBuffs, LeavingTheLevelClearsEveryBuff) {
    enter();
    view->addBuffOfVO(timed(101, 5000, 1));
    view->addBuffOfType(306);
    view->addBuffOfType(BuffVO::IS_DIE);
    // Even the IS_DIE buff goes, with its event. The fixture's TearDown calls removeSelf once
    // more, so it has to bear a second call on a view that has already left.
    view->removeSelf();
    EXPECT_EQ(vo->buffList.length(), 0u);
    EXPECT_EQ(vo->changeSpeed, 0);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(view->parent());
}

}  // namespace
}  // namespace kpt
