#include "runtime/app/FramePacer.h"

#include <gtest/gtest.h>

#include "runtime/core/Clock.h"

using namespace rt;

namespace {
// Frames run in one second of a monitor refreshing at `hz`, the loop waking once per refresh.
int framesInOneSecond(double hz, ManualClock& clock, FramePacer& pacer) {
    int frames = 0;
    int64_t end = clock.millis() + 1000;
    for (int tick = 0; clock.millis() < end; ++tick) {
        if (pacer.due(double(clock.millis()))) ++frames;
        // Whole-millisecond ticks that add up to the monitor's rate.
        int64_t next = int64_t((tick + 1) * 1000.0 / hz) - int64_t(tick * 1000.0 / hz);
        clock.advance(next);
    }
    return frames;
}
}  // namespace

TEST(FramePacer, ThirtyFramesASecondWhateverTheMonitor) {
    for (double hz : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0, 1000.0}) {
        ManualClock clock;
        FramePacer pacer;
        framesInOneSecond(hz, clock, pacer);  // settle
        int frames = framesInOneSecond(hz, clock, pacer);
        EXPECT_GE(frames, 29) << hz << " Hz";
        EXPECT_LE(frames, 31) << hz << " Hz";
    }
}

TEST(FramePacer, OneFrameAfterAStallNotABurst) {
    ManualClock clock;
    FramePacer pacer;
    framesInOneSecond(60, clock, pacer);
    clock.advance(2000);  // a stall
    EXPECT_TRUE(pacer.due(double(clock.millis())));
    EXPECT_FALSE(pacer.due(double(clock.millis())));
    clock.advance(16);
    EXPECT_FALSE(pacer.due(double(clock.millis())));
    EXPECT_GT(pacer.msUntilDue(double(clock.millis())), 10);
    clock.advance(17);
    EXPECT_TRUE(pacer.due(double(clock.millis())));
    // And the rate after it is the same.
    int frames = framesInOneSecond(60, clock, pacer);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

TEST(FramePacer, ALateFrameKeepsTheCadence) {
    ManualClock clock;
    FramePacer pacer;
    EXPECT_TRUE(pacer.due(0));
    // Ten milliseconds late: still due, and the next stays on the 30 Hz grid (66.7 ms), not 43 + 33.
    EXPECT_TRUE(pacer.due(43));
    EXPECT_FALSE(pacer.due(60));
    EXPECT_TRUE(pacer.due(66));
}
