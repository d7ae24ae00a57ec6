/*
 * Checks the rules of a pass as plain functions: growth by score, warnings and waves by time,
 * praise by count, stars and rewards at the end, and the camera's movement. The tests need no
 * scene or clock, since level, elapsed time and even the random draw are passed in as numbers. The
 * camera keeps no position of its own: follow takes the current one and returns the next, so the
 * tests feed each result back in.
 */
#include "view/scene/PassSceneRules.h"

#include <gtest/gtest.h>

#include "view/scene/SceneCamera.h"

namespace {

using namespace PassSceneRules;

// Level 1 grows for 10 <= score < 30 and level 2 for 30 <= score < 50; the upper bound is outside
// the range in both cases.
TEST(Growth, HalfOpenRangesTestedLevelTwoFirst) {
    // score1 10, score2 30, total 50
    struct Case {
        int32_t level, score;
        Growth expected;
    } cases[] = {
        {1, 9, Growth::NONE},        {1, 10, Growth::TO_LEVEL2}, {1, 29, Growth::TO_LEVEL2},
        {1, 30, Growth::NONE},       // a jump past score2 stays at level 1
        {1, 49, Growth::NONE},       {2, 29, Growth::NONE},      {2, 30, Growth::TO_LEVEL3},
        {2, 49, Growth::TO_LEVEL3},  {2, 50, Growth::NONE},      // the total wins without growing
        {3, 40, Growth::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(growthFor(c.level, c.score, 10, 30, 50), c.expected) << "level " << c.level << " score " << c.score;
}

TEST(Countdown, WarningsByTheSecondsLeft) {
    // 10.9 s left shows 10 and takes the fast warning; exactly 20 the slow one; 21 none.
    EXPECT_EQ(secondsLeft(60, 49'100), 10);
    EXPECT_EQ(secondsLeft(60, 40'000), 20);
    // Part seconds are dropped: 60 s less 38.999 s is 21.001 s, shown as 21.
    EXPECT_EQ(secondsLeft(60, 38'999), 21);
    // In these cases the fast warning, at 10 s or less, sounds when the second argument is a
    // multiple of 30, and the slow one, from 11 to 20 s, at multiples of 60.
    EXPECT_EQ(timeWarningVolume(10, 30), FAST_WARNING_VOLUME);
    EXPECT_EQ(timeWarningVolume(10, 31), 0);
    EXPECT_EQ(timeWarningVolume(10, 60), FAST_WARNING_VOLUME);
    EXPECT_EQ(timeWarningVolume(20, 30), 0);
    EXPECT_EQ(timeWarningVolume(20, 60), SLOW_WARNING_VOLUME);
    EXPECT_EQ(timeWarningVolume(11, 120), SLOW_WARNING_VOLUME);
    EXPECT_EQ(timeWarningVolume(21, 60), 0);
    EXPECT_EQ(timeWarningVolume(0, 90), FAST_WARNING_VOLUME);
}

TEST(Waves, APeriodOfZeroMakesNone) {
    EXPECT_TRUE(waveDue(300, 150));
    EXPECT_FALSE(waveDue(301, 150));
    // A period of zero has to be turned away before any remainder is taken, since an integer
    // remainder by zero is undefined.
    EXPECT_FALSE(waveDue(300, 0));
    EXPECT_FALSE(waveDue(0, 0));
    EXPECT_FALSE(waveDue(300, -5));
}

TEST(ScoreTexts, FiftyOnLevelZeroAndTheLevelTimesTheScoreAfter) {
    EXPECT_EQ(scoreTipText(1, 0), "+ 50");
    EXPECT_EQ(scoreTipText(7, 0), "+ 50");
    // 50 + 2 * 10 * 3 = 110; with a 0 as second argument the product vanishes and 50 remains.
    EXPECT_EQ(scoreTipText(2, 3), "+ 110");
    EXPECT_EQ(scoreTipNumber(5, 58), 50 + 5 * 10 * 58);
}

TEST(Praise, OnlyAtTheListedCounts) {
    // The count passed in is one above the number in the text: 11 speaks of 10 fish, 201 of 200.
    EXPECT_STREQ(praiseFor(11), "不错哦，你已经吃了【10条】鱼了");
    EXPECT_STREQ(praiseFor(201), "无语了，你已经吃了【200条】鱼了");
    int praised = 0;
    for (int c = 0; c <= 300; ++c) praised += praiseFor(c) != nullptr;
    EXPECT_EQ(praised, 9);
    EXPECT_EQ(praiseFor(10), nullptr);
    EXPECT_EQ(praiseFor(12), nullptr);
}

TEST(Camera, FollowsByTenthsAndOnlyOnHorizontalSteps) {
    const double W = 1500, H = 1000, SW = 1024, SH = 768;
    // The player at the field's centre: the target is (512 - 750, 384 - 500) = (-238, -116).
    rt::Point scene{0, 0};
    // One call covers a tenth of the way: -238 / 10 = -23.8 and -116 / 10 = -11.6.
    scene = SceneCamera::follow(scene, {750, 500}, W, H, SW, SH);
    EXPECT_NEAR(scene.x, -23.8, 1e-9);
    EXPECT_NEAR(scene.y, -11.6, 1e-9);
    // Nine tenths of the distance remain after each call, so 238 px shrink below ten in about 31
    // calls.
    for (int i = 0; i < 100; ++i) scene = SceneCamera::follow(scene, {750, 500}, W, H, SW, SH);
    // Settled within ten pixels of the target horizontally: steering straight down does not scroll.
    EXPECT_LE(std::abs(scene.x + 238), 10);
    rt::Point settled = scene;
    for (double y = 500; y < 900; y += 8) scene = SceneCamera::follow(scene, {750, y}, W, H, SW, SH);
    EXPECT_EQ(scene.x, settled.x);
    EXPECT_EQ(scene.y, settled.y);
}

TEST(Camera, NeverShowsOutsideTheField) {
    const double W = 1500, H = 1000, SW = 1024, SH = 768;
    rt::Point scene{0, 0};
    for (int i = 0; i < 200; ++i) scene = SceneCamera::follow(scene, {-300, -300}, W, H, SW, SH);
    EXPECT_EQ(scene.x, 0);
    EXPECT_EQ(scene.y, 0);
    // The target x would be 512 - 1900 = -1388, but the field's right edge stops the scene at 1024
    // - 1500 = -476.
    for (int i = 0; i < 200; ++i) scene = SceneCamera::follow(scene, {1900, 1400}, W, H, SW, SH);
    EXPECT_EQ(scene.x, SW - W);
    EXPECT_EQ(scene.y, SH - H);
    // The player is held 20 px inside the field.
    auto p = SceneCamera::clampPlayer({-5, 1200}, W, H);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, H - 20);
    p = SceneCamera::clampPlayer({700, 400}, W, H);
    EXPECT_EQ(p.x, 700);
    EXPECT_EQ(p.y, 400);
}

}  // namespace

namespace {

// Hearts above five still give five stars. Times are compared in milliseconds, so 40001 already
// misses the 40 s limit that whole seconds would let through.
TEST(WinStars, LifeFromHeartsAndSpeedFromWholeMilliseconds) {
    struct Hearts { int32_t hp, stars; };
    for (auto c : {Hearts{7, 5}, Hearts{5, 5}, Hearts{4, 4}, Hearts{1, 1}}) EXPECT_EQ(PassSceneRules::lifeStars(c.hp), c.stars) << c.hp;
    struct Time { int64_t ms; int32_t stars; };
    // passTime3 40 s, passTime2 60 s.
    for (auto c : {Time{40000, 3}, Time{40001, 2}, Time{60000, 2}, Time{60001, 1}})
        EXPECT_EQ(PassSceneRules::speedStars(c.ms, 40, 60), c.stars) << c.ms;
}

// The extra is the base times u, cut to a whole number and at least 1: column 10 with 0.14 gives
// 50 + 7 = 57, and column 1 with 0.19 gives 5 + 1 = 6, because 0.95 is cut to 0 and raised to 1.
TEST(WinRewards, BaseIsFiveTimesTheColumnAndTheExtraIsNeverZero) {
    struct Case { int32_t column; double u; int32_t gold; };
    for (auto c : {Case{0, 0.0, 1}, Case{0, 0.99, 1}, Case{20, 0.0, 101}, Case{20, 0.999, 199}, Case{10, 0.14, 57}, Case{1, 0.19, 6}})
        EXPECT_EQ(PassSceneRules::rewardMoney(c.column, c.u), c.gold) << c.column << " " << c.u;
}

}  // namespace
