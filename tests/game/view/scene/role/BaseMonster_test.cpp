// Fish moves, buffs and removal, on the manual clock with scripted random numbers.
#include "view/scene/role/BaseMonster.h"

#include <gtest/gtest.h>

#include "game/view/scene/role/RoleFixture.h"
#include "runtime/core/Log.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/ui/component/BossHpNumberView.h"

namespace kpt {
namespace {

// The wander table below spells its expected jumps and ends with these sizes. A fish that leaves
// on the left starts again at W + 20, so changing W or H moves those rows.
constexpr int W = 1500, H = 1000;

// Every fish made here reports its three end events into one shared list, in the order they are
// sent. A test with several fish on the stage therefore checks all of them at once, and clears the
// list when it starts a new part.
struct FishTest : RoleTest {
    std::vector<std::string> events;

    void SetUp() override {
        RoleTest::SetUp();
        PassVO::passWidth = W;
        PassVO::passHeight = H;
    }
    // Most tests script rt::Random without undoing it, so the reset here keeps numbers left in a
    // script out of the next test.
    void TearDown() override {
        rt::Random::reset();
        RoleTest::TearDown();
    }
    // Builds a fish or boss with its value object in place before it joins the stage. The default
    // speed of 100 px/s makes leg times easy to work out: 300 px takes 3 s, or 90 frames at 30 a
    // second. Level 2 is what the freeze clip's scale of 1 relies on.
    template <typename V = MonsterView>
    std::shared_ptr<V> fish(double x, double y, int speed = 100, int type = MonsterVO::TYPE_COMMON) {
        auto f = std::make_shared<V>();
        auto vo = std::make_shared<MonsterVO>();
        vo->speed = speed;
        vo->type = type;
        vo->level = 2;
        f->setMonsterVO(vo);
        f->setX(x), f->setY(y);
        rt::stage().addChild(f);
        // The loop's type is an event name and hides the int parameter of the same name. The
        // listener captures it by value, because the reference is gone once the loop moves on.
        for (const auto& type : {MonsterViewEvent::ARRIVE_END, MonsterViewEvent::MOVE_TO_END, MonsterViewEvent::WANDER_TO_END})
            f->addEventListener(type, nullptr, &events, [this, type](rt::Event&) { events.push_back(type); });
        return f;
    }
    // The cooldown is in milliseconds and runs from the manager's time at this call, so a buff
    // must be made when it is added, not earlier. A cd of -1 gives a buff that does not run out.
    std::shared_ptr<BuffVO> buff(int id, int cd) {
        auto b = std::make_shared<BuffVO>();
        b->displayID = id;
        b->buffCdTime = cd;
        b->initTime = uint32_t(FrameManager::curTime());
        return b;
    }
};

// A fish more than 30 px outside re-enters from the side: the first number picks the height, the
// second the distance in, the third the drift down. In "left out", 0.5 of 1000 gives y 500, 100 +
// 0.5 * 100 gives 150 px in, and 0 gives the full drift of 60, so y ends at 560. Inside, the two
// numbers choose the signs of randomX and randomY. The leg is eased just when the face direction
// changes, and 1 means heading left.
TEST_F(FishTest, WanderFollowsItsRulesWithTheEasingTheTurnChooses) {
    struct Case {
        const char* name;
        double x, y;
        int type, face;
        std::vector<double> randoms;
        double jumpX, jumpY;  // where the leg starts
        int endX, endY, faceAfter;
        bool eased;
    };
    const std::vector<Case> cases = {
        {"left out", -31, 300, MonsterVO::TYPE_COMMON, 1, {0.5, 0.5, 0}, W + 20, 500, W + 20 - 150, 560, 1, false},
        {"right out", W + 31, 300, MonsterVO::TYPE_COMMON, 1, {0.25, 1 - 1e-9, 0.5}, -20, 250, -20 + 199, 295, -1, true},
        {"above", 600, -31, MonsterVO::TYPE_COMMON, -1, {0.5, 0, 1 - 1e-9}, W + 20, 500, W + 20 - 100, 530, 1, true},
        {"below", 600, H + 31, MonsterVO::TYPE_COMMON, -1, {0.1, 0.5, 0}, -20, 100, -20 + 150, 160, -1, false},
        {"inside, turning", 700, 500, MonsterVO::TYPE_COMMON, 1, {0.7, 0.2}, 700, 500, 800, 450, -1, true},
        {"inside, straight on", 700, 500, MonsterVO::TYPE_COMMON, 1, {0.3, 0.9}, 700, 500, 600, 550, 1, false},
        {"boss", 100, 100, MonsterVO::TYPE_BOSS, 1, {0.5, 0.5}, 100, 100, 775, 525, -1, true},
    };
    for (const auto& c : cases) {
        auto f = fish(c.x, c.y, 100, c.type);
        f->vo->faceDirection = c.face;
        // These steps apply to the inside rows, where 0.7 and 0.2 give +100 and -50. The boss row
        // ends at 775, 525, which is no such step from 100, 100, so its target comes from
        // elsewhere.
        f->vo->randomX = 100, f->vo->randomY = 50;
        rt::Random::script(c.randoms);
        f->wander();
        EXPECT_EQ(f->vo->moveType, MonsterVO::WANDER) << c.name;
        EXPECT_DOUBLE_EQ(f->x(), c.jumpX) << c.name;
        EXPECT_DOUBLE_EQ(f->y(), c.jumpY) << c.name;
        EXPECT_EQ(f->vo->endX, c.endX) << c.name;
        EXPECT_EQ(f->vo->endY, c.endY) << c.name;
        EXPECT_EQ(f->vo->faceDirection, c.faceAfter) << c.name;
        // A quarter of the leg: linear has gone a quarter of the way, sine in-out about 15 %.
        double seconds = std::hypot(c.endX - int(c.jumpX), c.endY - int(c.jumpY)) / 100;
        // For "left out" the leg is 150 px across and 60 px down, about 161.6 px or 1.62 s at 100
        // px/s, so a quarter is 12 frames at 30 a second.
        int quarter = int(std::lround(seconds * 30 / 4));
        frames(quarter);
        double done = (f->x() - c.jumpX) / (c.endX - c.jumpX);
        // The two expected values lie 0.104 apart, so a tolerance of 0.05 still tells them apart:
        // eased ends below 0.2 and linear starts at 0.2.
        EXPECT_NEAR(done, c.eased ? 0.146 : 0.25, 0.05) << c.name;
        f->removeSelf();
    }
}

// Fleeing mirrors the threat through the fish: from 250, 260 with the threat at 400, 400 the
// target is 250 - 150 = 100 and 260 - 140 = 120. A boss has that target held 200 px inside each
// edge, which turns it into 200, 200. In the opposite corner 1000, 700 becomes 824, 568.
TEST_F(FishTest, ABossFleeingIntoACornerStaysWellInside) {
    PassVO::passWidth = 1024, PassVO::passHeight = 768;
    auto boss = fish(250, 260, 100, MonsterVO::TYPE_BOSS);
    boss->flee(400, 400);
    EXPECT_EQ(boss->vo->endX, 200);
    EXPECT_EQ(boss->vo->endY, 200);
    boss->setX(900), boss->setY(650);
    boss->flee(800, 600);
    EXPECT_EQ(boss->vo->endX, 1024 - 200);
    EXPECT_EQ(boss->vo->endY, 768 - 200);
    EXPECT_EQ(boss->vo->moveType, MonsterVO::WANDER_TO);
    // A fish is not held in.
    auto f = fish(250, 260);
    f->flee(400, 400);
    EXPECT_EQ(f->vo->endX, 100);
    EXPECT_EQ(f->vo->endY, 120);
}

TEST_F(FishTest, MoveToIgnoresAFreezeAndThenTheFishWaitsForItsModeToChange) {
    auto f = fish(100, 100);
    // The freeze is untimed, so it cannot run out during the 35 frames below and let the move
    // through by itself.
    f->addBuffOfVO(buff(BaseMonster::FROZEN, -1));
    f->wanderTo(400, 100);
    EXPECT_FALSE(rt::Tween::isTweening(f)) << "a frozen fish refuses moves";
    f->moveTo(400, 100, 1);
    // The one-second move takes 30 frames, and the five extra ones show that its end event comes
    // just once.
    frames(35);
    EXPECT_DOUBLE_EQ(f->x(), 400);
    EXPECT_EQ(events, (std::vector<std::string>{MonsterViewEvent::MOVE_TO_END}));

    f->removeBuffOfType(BaseMonster::FROZEN);
    f->wander();
    EXPECT_FALSE(rt::Tween::isTweening(f));
    // Finishing moveTo leaves the mode at MOVE_TO, and wander() does nothing while it stays so.
    // Only after the mode is changed by hand does the fish roam again.
    EXPECT_EQ(f->vo->moveType, MonsterVO::MOVE_TO);
    f->vo->moveType = MonsterVO::WANDER_TO;
    f->vo->randomX = 50;
    f->wander();
    EXPECT_TRUE(rt::Tween::isTweening(f));
}

// The leg is 600 px, or 6 s, so after 30 frames the fish is still well short of its target. The
// freeze must hold it in place, then start a new leg toward the same target without the cut leg
// reporting an end.
TEST_F(FishTest, AFreezeStopsTheFishAndItsEndResumesTowardTheTarget) {
    usePack();
    auto f = fish(100, 100);
    f->wanderTo(700, 100);
    frames(30);
    double stoppedAt = f->x();
    f->addBuffOfVO(buff(BaseMonster::FROZEN, 2000));
    ASSERT_TRUE(f->freezeClip());
    EXPECT_EQ(f->freezeClip()->parent(), f.get());
    EXPECT_DOUBLE_EQ(f->freezeClip()->scaleX(), 1);  // level 2
    EXPECT_NEAR(f->freezeClip()->alpha(), BaseMonster::FREEZE_ALPHA, 1 / 256.0);
    EXPECT_FALSE(f->canMove());
    // A second freeze keeps the first's timing.
    frames(30);
    // This second buff is stamped a second later. Had it replaced the first, the freeze would last
    // to frame 90 instead of frame 60.
    f->addBuffOfVO(buff(BaseMonster::FROZEN, 2000));
    EXPECT_EQ(f->vo->buffList.length(), 1u);
    EXPECT_DOUBLE_EQ(f->x(), stoppedAt);
    // The first freeze is now 59 frames old, just under its 2000 ms. Two more frames take it past
    // the end.
    frames(29);
    EXPECT_TRUE(f->searchBuffOf(BaseMonster::FROZEN));
    frames(2);
    EXPECT_FALSE(f->searchBuffOf(BaseMonster::FROZEN));
    // The clip leaves the fish's children, but the fish keeps the object, rewound to frame 1 and
    // stopped.
    EXPECT_FALSE(f->freezeClip()->parent());
    EXPECT_EQ(f->freezeClip()->currentFrame(), 1);
    EXPECT_FALSE(f->freezeClip()->isPlaying());
    EXPECT_EQ(f->vo->moveType, MonsterVO::WANDER_TO);
    frames(10);
    EXPECT_GT(f->x(), stoppedAt);
    EXPECT_TRUE(events.empty()) << "the killed leg sent nothing";
}

// One expired buff leaves per frame, in the order they were added. On the first of the two frames
// the fish can move again but still cannot eat.
TEST_F(FishTest, TwoBuffsDueInOneFrameLeaveOnTwoFrames) {
    auto f = fish(100, 100);
    f->addBuffOfVO(buff(BuffVO::NOT_MOVE, 1000));
    f->addBuffOfVO(buff(BuffVO::NOT_EAT, 1000));
    f->addBuffOfType(BuffVO::INVINCIBLE);  // untimed: stays
    while (f->vo->buffList.length() == 3) frames();
    EXPECT_FALSE(f->searchBuffOf(BuffVO::NOT_MOVE));
    EXPECT_FALSE(f->canEat());
    frames();
    EXPECT_TRUE(f->canEat());
    EXPECT_TRUE(f->canMove());
    EXPECT_FALSE(f->canEated());
    frames(100);
    EXPECT_EQ(f->vo->buffList.length(), 1u);
}

// Each row adds one buff and reads all four abilities, so a buff that blocks more than it should
// also fails. BE_ELECTRIC blocks nothing.
TEST_F(FishTest, TheCapabilitiesFollowTheBuffs) {
    struct Case {
        int id;
        bool move, skill, eated, eat;
    };
    for (Case c : {Case{BuffVO::NOT_MOVE, false, true, true, true}, Case{301, false, true, true, true},
                   Case{302, true, true, true, false}, Case{303, true, false, true, true},
                   Case{BuffVO::NOT_BE_EATED, true, true, false, true}, Case{BuffVO::INVINCIBLE, true, true, false, true},
                   Case{BuffVO::NOT_EAT, true, true, true, false}, Case{BuffVO::BE_ELECTRIC, true, true, true, true}}) {
        auto f = fish(100, 100);
        auto b = f->addBuffOfType(c.id);
        EXPECT_EQ(b->buffCdTime, -1);
        EXPECT_EQ(b->owner.lock().get(), f.get());
        EXPECT_EQ(f->canMove(), c.move) << c.id;
        EXPECT_EQ(f->canDoSkill(), c.skill) << c.id;
        EXPECT_EQ(f->canEated(), c.eated) << c.id;
        EXPECT_EQ(f->canEat(), c.eat) << c.id;
        EXPECT_EQ(f->removeBuffOfVO(b), b);
        // Removing a buff that is no longer on the fish returns null, and the first call returns
        // the buff itself.
        EXPECT_EQ(f->removeBuffOfVO(b), nullptr);
        EXPECT_TRUE(f->canMove() && f->canDoSkill() && f->canEated() && f->canEat()) << c.id;
        f->removeSelf();
    }
}

// A new move silently replaces the running one, so the cut wanderTo leaves no event. At the
// natural end of a wanderTo, the fish first starts its next leg and then sends the event, so a
// listener sees the new mode and may replace that leg.
TEST_F(FishTest, AReplacedMoveSendsNothingAndWanderToEndsAfterTheNextMoveStarted) {
    auto f = fish(100, 100);
    f->wanderTo(400, 100);
    frames(5);
    f->arrive(100, 300, 0.5);
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{MonsterViewEvent::ARRIVE_END}));
    EXPECT_DOUBLE_EQ(f->y(), 300);

    events.clear();
    // With this step the leg after wanderTo is 40 px, or 12 frames, so it is still running when
    // the eight frames below are over.
    f->vo->randomX = 40;
    int modeAtEnd = 0;
    bool movingAtEnd = false;
    f->addEventListener(MonsterViewEvent::WANDER_TO_END, nullptr, &modeAtEnd, [&](rt::Event&) {
        modeAtEnd = f->vo->moveType;
        movingAtEnd = rt::Tween::isTweening(f);
    });
    f->wanderTo(150, 300, 0.2);
    frames(8);
    EXPECT_EQ(events, (std::vector<std::string>{MonsterViewEvent::WANDER_TO_END}));
    EXPECT_EQ(modeAtEnd, MonsterVO::WANDER);
    EXPECT_TRUE(movingAtEnd);

    // A shoal fish heads for its group end instead of roaming.
    events.clear();
    // The first fish stays on the stage and writes to the same list, so this also shows that its
    // plain roaming adds nothing. The member's two legs are 100 px each and must both be over
    // within 60 frames.
    auto member = fish(100, 100);
    member->vo->isGroup = 1;
    member->vo->groupEndX = 300, member->vo->groupEndY = 100;
    member->seek(200, 100);
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{MonsterViewEvent::WANDER_TO_END, MonsterViewEvent::ARRIVE_END}));
    EXPECT_DOUBLE_EQ(member->x(), 300);
}

// A freeze that ends resumes the fish's movement, so removal has to clear the buffs without that
// effect. The 30 frames reach well past the 500 ms the freeze had left.
TEST_F(FishTest, StopMoveAndRemovalOfAFrozenFishRestartNothing) {
    auto f = fish(100, 100);
    f->wanderTo(400, 100);
    frames(3);
    f->stopMove();
    EXPECT_FALSE(rt::Tween::isTweening(f));
    f->addBuffOfVO(buff(BaseMonster::FROZEN, 500));
    f->removeSelf();
    EXPECT_EQ(f->vo->buffList.length(), 0u);
    frames(30);
    EXPECT_FALSE(rt::Tween::isTweening(f));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(f->parent());
}

TEST_F(FishTest, ASpeedOfZeroCountsAsOnePixelASecondAndEmptyLegsDoNotRecurse) {
    rt::LogCapture log;
    auto slow = fish(100, 100, 0);
    slow->wanderTo(200, 100);
    EXPECT_TRUE(log.contains("counted as 1 px/s"));
    // One second at 1 px/s moves the fish by about one pixel, hence the narrow window from 100 to
    // 102.
    frames(30);
    EXPECT_GT(slow->x(), 100);
    EXPECT_LT(slow->x(), 102);

    auto still = fish(500, 500);  // randomX and randomY 0: every leg has length 0
    // A leg of no length that ended at once and began the next one in the same call would never
    // return. The fish must still be tweening after five frames without having moved.
    still->wander();
    frames(5);
    EXPECT_DOUBLE_EQ(still->x(), 500);
    EXPECT_TRUE(rt::Tween::isTweening(still));
}

// The direction changes at once in the value object, while the picture still faces the old way
// after two frames and is mirrored by the twelfth. No role file is loaded here, so there is no
// turn to play and the state stays at MOVE.
TEST_F(FishTest, SetDerectionFlipsTheBodyAfterItsDelay) {
    auto f = fish(100, 100);
    f->setDerection(-1);
    EXPECT_EQ(f->vo->faceDirection, -1);
    frames(2);
    EXPECT_DOUBLE_EQ(f->body->scaleX(), 1);
    frames(10);
    EXPECT_DOUBLE_EQ(f->body->scaleX(), -1);
    EXPECT_EQ(f->animationState(), RoleAssetVO::MOVE) << "no turn frames";
}

// --- the boss, and removal through the base class ---

TEST_F(FishTest, SetHPShortensTheBarAndShowsTenTimesTheDamagePlusUpToFour) {
    usePack();
    auto boss = fish<BossView>(500, 400, 100, MonsterVO::TYPE_BOSS);
    ASSERT_GT(boss->hpBarWidth(), 0);
    boss->vo->totalHP = 100;
    struct Case {
        int curHP;
        double random;
        int shown;
    };
    // setHP takes the damage for the number, while the bar reads curHP, which must be set first.
    // Damage 3 shows as 30 plus an extra from the random number: 0 adds nothing, 0.5 adds 2 and a
    // value just under 1 adds 4.
    for (Case c : {Case{50, 0, 30}, Case{20, 1 - 1e-9, 34}, Case{-10, 0.5, 32}}) {
        boss->vo->curHP = c.curHP;
        int before = boss->numChildren();
        rt::Random::script({c.random});
        boss->setHP(3);
        ASSERT_EQ(boss->numChildren(), before + 1);
        // The new number is the boss's last child, so it is drawn above the rest.
        auto number = std::dynamic_pointer_cast<BossHpNumberView>(boss->getChildAt(boss->numChildren() - 1));
        ASSERT_TRUE(number);
        ASSERT_EQ(number->row->numChildren(), 2);
        // Digits are compared by the bitmap they share with the symbol of the same name, not by
        // their pixels.
        auto digit = [&](int i) { return std::dynamic_pointer_cast<rt::Bitmap>(number->row->getChildAt(i))->bitmapData(); };
        auto picture = [](int d) {
            return std::dynamic_pointer_cast<rt::Bitmap>(SymbolSource::make("bossHpNumber" + std::to_string(d)))->bitmapData();
        };
        EXPECT_EQ(digit(0), picture(3)) << c.shown;
        EXPECT_EQ(digit(1), picture(c.shown % 10)) << c.shown;
        // The script holds a single number, meant for setHP alone. Draws made during the frames
        // below get ordinary ones.
        rt::Random::reset();
        frames(16);
        // With a total of 100, curHP 50 gives half the bar, and -10 is held at an empty bar.
        double expected = std::clamp(c.curHP / 100.0, 0.0, 1.0) * boss->hpBarWidth();
        EXPECT_NEAR(boss->hpBarFill->width(), expected, 0.5) << c.curHP;
    }
    // Without a total, the bar empties rather than dividing by zero.
    boss->vo->totalHP = 0;
    boss->setHP(1);
    frames(16);
    EXPECT_NEAR(boss->hpBarFill->width(), 0, 1e-9);
}

// C++ picks a default argument from the static type of the pointer, not from the object. Called
// through BaseRole*, a fish must still keep its cached record, while a boss and a plain role drop
// theirs.
TEST_F(FishTest, RemoveSelfThroughTheBaseUsesTheDefaultOfTheActualClass) {
    auto boss = putRole("boss", {{"move", 120}}), fishFile = putRole("fish", {{"move", 60}}), base = putRole("base", {{"move", 80}});
    std::vector<std::pair<std::shared_ptr<BaseRole>, std::string>> roles = {
        {fish<BossView>(0, 0, 100, MonsterVO::TYPE_BOSS), boss}, {fish(0, 0), fishFile}, {std::make_shared<BaseRole>(), base}};
    for (auto& [r, url] : roles) {
        rt::stage().addChild(r);
        r->init(url);
        bakeDone(url);
    }
    // All three records are baked before the first removal, so a missing one below was dropped and
    // not merely unfinished.
    for (auto& [r, url] : roles) {
        BaseRole* plain = r.get();
        plain->removeSelf();
    }
    EXPECT_FALSE(RoleBuilder::getBitmapData(boss, 1));
    EXPECT_TRUE(RoleBuilder::getBitmapData(fishFile, 1));
    EXPECT_FALSE(RoleBuilder::getBitmapData(base, 1));
    EXPECT_FALSE(roles[0].first->bodyBP->bitmapData()) << "the boss lets go of its frame";
}

// Both bosses draw from one record. Removing the first drops the cache entry and lets go of its
// own frame, but must not dispose bitmaps that the second still shows.
TEST_F(FishTest, ABossRemovedWhileAnotherRoleShowsItsRecordLeavesThatRoleWhole) {
    auto url = putRole("boss", {{"move", 120}, {"", 121}});
    auto boss = fish<BossView>(0, 0, 100, MonsterVO::TYPE_BOSS);
    boss->init(url);
    // Holding the record here allows the comparison at the end, after its cache entry has gone.
    auto rec = bakeDone(url);
    auto story = fish<BossView>(0, 0, 100, MonsterVO::TYPE_BOSS);
    story->init(url);
    frames(2);
    boss->removeSelf();
    frames(3);
    ASSERT_TRUE(story->bodyBP->bitmapData());
    EXPECT_FALSE(story->bodyBP->bitmapData()->disposed());
    ASSERT_TRUE(story->hit->bitmapData());
    EXPECT_FALSE(story->hit->bitmapData()->disposed());
    EXPECT_EQ(story->hit->bitmapData(), rec->hitBitmapData);
}

}  // namespace
}  // namespace kpt
