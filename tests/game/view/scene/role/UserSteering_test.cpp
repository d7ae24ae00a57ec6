// The player's steering arithmetic: where a move order puts the target, and one frame of swimming.
#include <gtest/gtest.h>

#include <cmath>

#include "view/scene/role/UserSteering.h"

using UserSteering::MoveOrder;
using UserSteering::Point;

namespace {

// These tests call two plain functions with numbers alone, without a view, a stage or a clock.
// UserSteering::target turns the point asked for into a swim target, bent by reversal or poison,
// and UserSteering::step moves a position one frame towards such a target. The random draws are
// passed in as arguments, so each result can be worked out by hand.
constexpr int32_t W = 1500, H = 1000;

struct TargetCase {
    const char* what;
    double x, y;          // the point asked for
    double fishX, fishY;
    bool reversed, poisoned;
    // Draws from 0 up to but not including 1, which only a poisoned order uses: x moves by 500 *
    // draw - 100 and y by 300 * draw - 100. A draw of 0.5 turns (400, 300) into (550, 350).
    double randomX, randomY;
    Point expected;
};

}  // namespace

TEST(UserSteering, MoveOrdersSetTheTargetByTheRulesInOrder) {
    // No row could compute this point from its numbers, so getting it back means the old target
    // was kept.
    const Point before{123, 456};
    const TargetCase cases[] = {
        {"plain point", 400, 200, 500, 400, false, false, 0, 0, {400, 200}},
        {"plain, fraction cut", 400.9, 200.7, 500, 400, false, false, 0, 0, {400, 200}},
        {"plain, clamped low", -50, -1, 500, 400, false, false, 0, 0, {0, 0}},
        {"plain, clamped high", 1600, 1200, 500, 400, false, false, 0, 0, {W, H}},
        {"reversed, 200 px right goes 100 px left", 700, 400, 500, 400, true, false, 0, 0, {400, 400}},
        {"reversed, 200 px below goes 100 px up", 500, 600, 500, 400, true, false, 0, 0, {500, 300}},
        {"reversed, 299 px away is mirrored", 799, 400, 500, 400, true, false, 0, 0, {350, 400}},
        {"reversed, 300 px away keeps the target", 800, 400, 500, 400, true, false, 0, 0, before},
        {"reversed, far away keeps the target", 1400, 900, 500, 400, true, false, 0, 0, before},
        {"reversed, x 99 is pushed to 200", 399, 400, 199, 400, true, false, 0, 0, {200, 400}},
        {"reversed, x 101 stays", 401, 400, 201, 400, true, false, 0, 0, {101, 400}},
        {"reversed, x past W - 200 is held there", 1200, 400, 1400, 400, true, false, 0, 0, {W - 200, 400}},
        {"reversed, y 99 is pushed to 200", 500, 399, 500, 199, true, false, 0, 0, {500, 200}},
        {"reversed, y past H - 200 is held there", 500, 700, 500, 900, true, false, 0, 0, {500, H - 200}},
        {"reversed wins over poison", 700, 400, 500, 400, true, true, 0.5, 0.5, {400, 400}},
        {"poisoned, lowest draw", 400, 300, 500, 400, false, true, 0, 0, {300, 200}},
        {"poisoned, highest draw", 400, 300, 500, 400, false, true, 0.9999, 0.9999, {799, 499}},
        {"poisoned, middle draw", 400, 300, 500, 400, false, true, 0.5, 0.5, {550, 350}},
        {"poisoned, not clamped to the field", 1450, 980, 500, 400, false, true, 0.9999, 0.9999, {1849, 1179}},
        {"poisoned, not clamped below 0", 20, 30, 500, 400, false, true, 0, 0, {-80, -70}},
    };
    // A reversed order goes half the distance to the other side of the fish: asked for x = 700
    // with the fish at 500, it gives 500 - 200 / 2 = 400. After that a coordinate below 100
    // becomes 200, and one above the field size less 200 is held at that limit.
    for (auto& c : cases) {
        // The order is filled by position, so the two flags side by side could be swapped without
        // a compile error.
        MoveOrder o{c.x, c.y, c.fishX, c.fishY, before, c.reversed, c.poisoned, W, H};
        Point p = UserSteering::target(o, c.randomX, c.randomY);
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
    }
}

TEST(UserSteering, SwimsAboutItsSpeedWhenFarAndSlowsNearTheTarget) {
    const double v = 12;
    // At 20000 px the step is 20000 * 12 / 20500, about 11.7, which is just under the speed and
    // never quite reaches it.
    auto far = UserSteering::step(0, 0, {20000, 0}, v);
    EXPECT_GT(far.x, 0.97 * v);
    EXPECT_LT(far.x, v);
    EXPECT_FALSE(far.arrived);
    // Within the last few hundred pixels each frame covers v / (500 + d) of the gap.
    auto near = UserSteering::step(100, 100, {200, 100}, v);
    EXPECT_NEAR(near.x, 100 + 100 * v / 600, 1e-9);
    EXPECT_DOUBLE_EQ(near.y, 100);
    // Diagonal: both axes by the same fraction.
    auto diag = UserSteering::step(0, 0, {300, 400}, v);
    // The ratio 300 / 400 survives only if one fraction, taken from the whole distance, serves
    // both axes. Working each axis out by itself would give about 0.84.
    EXPECT_NEAR(diag.x / diag.y, 0.75, 1e-12);
}

TEST(UserSteering, LandsOnTheTargetWithinOnePixel) {
    // The last start is about 1.35 px away in a straight line and still counts as arrived, because
    // each axis by itself is within 1 px.
    for (auto [x, y] : {std::pair{999.5, 0.0}, {1001.0, 0.0}, {1000.0, 0.0}, {1000.9, 1.0}}) {
        auto s = UserSteering::step(x, y, {1000, 0}, 5);
        EXPECT_TRUE(s.arrived) << x << "," << y;
        EXPECT_EQ(s.x, 1000);
        EXPECT_EQ(s.y, 0);
    }
    // 2 px away is still too far: one step at speed 5 covers only about 0.02 px.
    EXPECT_FALSE(UserSteering::step(998, 0, {1000, 0}, 5).arrived);
}

TEST(UserSteering, ASpeedOfZeroStandsStill) {
    // The divisor is 500 plus the distance, so a zero speed gives a zero step and not a division
    // by zero.
    auto s = UserSteering::step(40, 50, {900, 700}, 0);
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(s.y, 50);
    EXPECT_FALSE(s.arrived);
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}
