/*
 * Holds each easing function to a table of known values at five points of progress, then samples
 * two of them finely for what the table cannot show. An easing maps progress from 0 to 1 to the
 * share of the change made so far, and that share may leave the 0 to 1 range on the way.
 */
#include "runtime/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct EaseCase {
    const char* name;
    rt::EaseFn fn;
    std::array<double, 5> at;  // values at 0, 0.25, 0.5, 0.75, 1
};

// Values of the standard equations, worked out separately.
const EaseCase kEases[] = {
    {"linear", rt::Ease::linear, {0, 0.25, 0.5, 0.75, 1}},
    {"quadIn", rt::Ease::quadIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {"quadOut", rt::Ease::quadOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {"quadInOut", rt::Ease::quadInOut, {0, 0.125, 0.5, 0.875, 1}},
    {"quartIn", rt::Ease::quartIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {"quartOut", rt::Ease::quartOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {"quartInOut", rt::Ease::quartInOut, {0, 0.03125, 0.5, 0.96875, 1}},
    {"sineIn", rt::Ease::sineIn, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {"sineOut", rt::Ease::sineOut, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {"sineInOut", rt::Ease::sineInOut, {0, 0.146446609, 0.5, 0.853553391, 1}},
    {"expoIn", rt::Ease::expoIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {"expoOut", rt::Ease::expoOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {"expoInOut", rt::Ease::expoInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {"backIn", rt::Ease::backIn, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {"backOut", rt::Ease::backOut, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {"backInOut", rt::Ease::backInOut, {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {"elasticIn", rt::Ease::elasticIn, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {"elasticOut", rt::Ease::elasticOut, {0, 0.911611652, 1.015625, 1.00552427, 1}},
    {"elasticInOut", rt::Ease::elasticInOut, {0, 0.0119694444, 0.5, 0.988030556, 1}},
};

TEST(Ease, EveryEasingMatchesTheStandardEquations) {
    const double points[] = {0, 0.25, 0.5, 0.75, 1};
    // The tolerance of 1e-8 lets the table hold its values to nine digits; quadIn at 0.25 is 0.25
    // x 0.25 = 0.0625 exactly.
    for (const EaseCase& c : kEases)
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.fn(points[i]), c.at[i], 1e-8) << c.name << " at " << points[i];
}

TEST(Ease, BackAndElasticOvershootButSettle) {
    double backPeak = 0, elasticPeak = 0;
    // The table's points miss the peaks: the highest elasticOut value there is 1.015625, while the
    // curve passes 1.3 between them. Hence the thousand steps.
    for (int i = 0; i <= 1000; ++i) {
        double t = i / 1000.0;
        backPeak = std::max(backPeak, rt::Ease::backOut(t));
        elasticPeak = std::max(elasticPeak, rt::Ease::elasticOut(t));
    }
    EXPECT_NEAR(backPeak, 1.1, 0.01);  // the overshoot of about a tenth
    EXPECT_GT(elasticPeak, 1.3);
    // Just before the end the swing must have died down, or the last frame would jump.
    EXPECT_NEAR(rt::Ease::elasticOut(0.999), 1, 0.01);
}

}  // namespace
