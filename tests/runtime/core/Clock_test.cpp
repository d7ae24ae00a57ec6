/*
 * Drives timers, posted work and frame hooks on a clock that moves only when a test steps it, so
 * due times are exact. The callbacks append numbers to a vector, and after moving the clock or
 * draining the queue a test compares their order. Timers and posted work are shared static state,
 * so the fixture clears both before each test.
 */
#include "runtime/core/Clock.h"
#include "runtime/core/Later.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "runtime/core/Object.h"

namespace {

struct ManualClockFixture : testing::Test {
    std::shared_ptr<rt::ManualClock> clk = std::make_shared<rt::ManualClock>();
    void SetUp() override {
        rt::setClock(clk);
        rt::Timers::resetForTests();
        rt::Later::resetForTests();
    }
    void TearDown() override { rt::setClock(nullptr); }
};

TEST_F(ManualClockFixture, ThirtyFramesAreOneSecond) {
    std::vector<int64_t> steps;
    for (int i = 0; i < 30; ++i) steps.push_back(clk->stepFrame());
    // A thirtieth of a second is 33 1/3 ms, so whole steps must make up the remainder: thirty of
    // 33 would reach only 990.
    EXPECT_EQ(steps[0], 33);
    EXPECT_EQ(steps[2], 34);
    EXPECT_EQ(clk->millis(), 1000);
}

TEST_F(ManualClockFixture, TimersFireInDueOrderAndSkipGoneOwners) {
    std::vector<int> order;
    auto owner = std::make_shared<rt::Object>();
    rt::Timers::setTimeout(100, [&] { order.push_back(2); });
    rt::Timers::setTimeout(50, [&] {
        order.push_back(1);
        rt::Timers::setTimeout(0, [&] { order.push_back(3); });  // set from inside: runs, and only once
    });
    rt::Timers::setTimeout(10, [&] { order.push_back(99); }, owner.get());
    owner.reset();
    // At 100 both plain timers are due, the 50 one first though it was set later. The inner one is
    // then due at 100 too, behind the timer set earlier for that time.
    clk->advance(100);
    rt::Timers::runDue();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rt::Timers::pending(), 0u);
}

TEST_F(ManualClockFixture, LaterRunsOnTheNextDrainNotInsideThePost) {
    std::vector<int> order;
    rt::Later::post([&] {
        order.push_back(1);
        rt::Later::post([&] { order.push_back(2); });
    });
    EXPECT_TRUE(order.empty());
    // The count is of the work run by this drain; the inner post waits for the next one.
    EXPECT_EQ(rt::Later::drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1}));
    rt::Later::drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ManualClockFixture, TimersAndLaterWorkThatThrowCostOnlyThemselves) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    std::vector<int> order;
    rt::Timers::setTimeout(10, [&] { order.push_back(1); });
    rt::Timers::setTimeout(10, [] { throw std::runtime_error("timer fault"); });
    rt::Timers::setTimeout(10, [&] { order.push_back(2); });
    rt::Later::post([&] { order.push_back(3); });
    rt::Later::post([] { throw std::logic_error("later fault"); });
    rt::Later::post([&] { order.push_back(4); });
    // A hook of a phase that throws leaves the phase's other hooks and the frame's later phases running.
    auto hook = rt::FrameHooks::add(rt::FramePhase::Input, [] { throw std::runtime_error("hook fault"); });
    clk->advance(10);
    rt::FrameHooks::runFrame();
    // SetUp does not clear hooks, so this one would go on throwing in later tests' frames.
    rt::FrameHooks::remove(hook);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(log.contains("one-shot timer threw: timer fault"));
    EXPECT_TRUE(log.contains("work posted for a later frame threw: later fault"));
    EXPECT_TRUE(log.contains("frame phase hook threw: hook fault"));
    rt::setLogEcho(true);
}

}  // namespace
