/*
 * Checks the geometry helpers, which drop the fractions of their coordinates and answer in
 * degrees, and the bounds of randRange.
 */
#include "core/base/MyMath.h"

#include <gtest/gtest.h>

#include "runtime/core/Random.h"

namespace {

TEST(MyMath, DistanceAndAngleCutCoordinatesFirst) {
    EXPECT_EQ(MyMath::getDistance(0.9, 0, 3.7, 0), 3);
    EXPECT_EQ(MyMath::getDistance(-0.9, 0, 0, 0), 0);
    EXPECT_EQ(MyMath::getDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(MyMath::getDistance(-2147483648.0, 0, 2147483647.0, 0), 4294967295.0);  // no int overflow
    EXPECT_EQ(MyMath::getAngle(0, 0, 0, 10), 90);
    EXPECT_EQ(MyMath::getAngle(0, 0, -10, 0), 180);
    EXPECT_EQ(MyMath::getAngle(0, 0, 0, -10), -90);
    EXPECT_EQ(MyMath::getAngle(0, 0, 0.9, -0.9), 0);  // both cut to 0
    EXPECT_DOUBLE_EQ(MyMath::atan2(1, 1), 45);
}

TEST(MyMath, RandRangeKeepsToItsBounds) {
    // Four results share the span from 0 to 1: 0.2499 x 4 stays below 1 and gives 0, 0.25 x 4
    // gives 1, and 0.9999999 x 4 stays below 4 and gives 3.
    rt::Random::script({0.0, 0.2499, 0.25, 0.9999999});
    EXPECT_EQ(MyMath::randRange(0, 3), 0);
    EXPECT_EQ(MyMath::randRange(0, 3), 0);
    EXPECT_EQ(MyMath::randRange(0, 3), 1);
    EXPECT_EQ(MyMath::randRange(0, 3), 3);  // never 4
    rt::Random::script({0.5});
    EXPECT_EQ(MyMath::randRange(-5, 5), 0);
    EXPECT_EQ(MyMath::randRange(7, 7), 7);
    rt::Random::reset();
}

}  // namespace
