/*
 * Runs delayed calls on a clock stepped by hand. DelayedCallBackUtil::add puts a function, a delay
 * in milliseconds and an optional owner on a shared list, and the frame event of FrameManager
 * fires what has come due. Delays count in game time, which stands still while FrameManager is
 * stopped. The list and the manager are static, so the fixture resets both around each test, and
 * the tests step frames and compare the names gathered in calls.
 */
#include "tool/util/DelayedCallBackUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "tool/util/DebugUtil.h"
#include "tool/util/FieldTable.h"

namespace {

struct DelayedCalls : testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::vector<std::string> calls;
    void SetUp() override {
        FrameManager::resetForTests();
        DelayedCallBackUtil::resetForTests();
        rt::setClock(clock);
        FrameManager::start();
    }
    void TearDown() override {
        // Functions from record hold this, so pending ones must be dropped before the fixture and
        // its calls vector are destroyed.
        DelayedCallBackUtil::resetForTests();
        FrameManager::resetForTests();
        rt::setClock(nullptr);
    }
    // The clock moves first, so the frame's listeners already see the new time.
    void frame() {
        clock->stepFrame();
        rt::FrameHooks::runFrame();
    }
    // Steps frames until the game clock has moved at least ms.
    void run(double ms) {
        // FrameManager must be running here: with game time stopped, the end is not reached and
        // the loop does not finish.
        double end = FrameManager::curTime() + ms;
        while (FrameManager::curTime() < end) frame();
    }
    std::function<void()> record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    // Tells from outside whether the util is still subscribed to the frame event.
    size_t listening() { return FrameManager::instance()->listenerCount(FrameManagerEvent::ON_FRAME); }
};

TEST_F(DelayedCalls, NoDelayAndAFractionFireOnTheNextFrame) {
    DelayedCallBackUtil::add(record("zero"), 0, nullptr);
    DelayedCallBackUtil::add(record("half"), 0.5, nullptr);
    EXPECT_TRUE(calls.empty());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "half"}));
}

TEST_F(DelayedCalls, DueTogetherFireTogetherInOrderOfAddingThenTheUtilLetsGo) {
    DelayedCallBackUtil::add(record("late"), 5000, nullptr);
    DelayedCallBackUtil::add(record("a"), 100, nullptr);
    DelayedCallBackUtil::add(record("b"), 90, nullptr);
    DelayedCallBackUtil::add(record("c"), 100, nullptr);
    run(100);
    // The delays of 90 and 100 ms come due on the same frame, and within a frame the order of
    // adding counts, so "a" precedes "b" despite its longer delay.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));  // "late" kept its place, unfired
    while (calls.size() < 4) frame();
    EXPECT_EQ(calls.back(), "late");
    EXPECT_EQ(DelayedCallBackUtil::funArray.length(), 0u);
    EXPECT_EQ(listening(), 1u);
    frame();  // the first frame that finds the list empty unsubscribes
    EXPECT_EQ(listening(), 0u);
}

TEST_F(DelayedCalls, ACallThatThrowsIsLoggedAndTheOthersDueThatFrameStillRun) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    DelayedCallBackUtil::add(record("a"), 100, nullptr);
    DelayedCallBackUtil::add([] { throw FieldError("MonsterVO has no field speeed"); }, 100, nullptr);
    DelayedCallBackUtil::add([] { DebugUtil::throwError("角色还不在舞台上"); }, 100, nullptr);
    DelayedCallBackUtil::add(record("b"), 100, nullptr);
    run(100);
    // Both throwing calls sit between "a" and "b", so "b" shows that the pass went on after each
    // of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.contains("delayed call threw: MonsterVO has no field speeed"));
    EXPECT_TRUE(log.contains("delayed call threw: 【DebugUtil】：角色还不在舞台上"));
    // The frame event's other listeners ran too, and the clock goes on.
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(DelayedCallBackUtil::funArray.length(), 0u);
    rt::setLogEcho(true);
}

TEST_F(DelayedCalls, GameTimeOnlyCountsSoAStopChangesNothingPending) {
    DelayedCallBackUtil::add(record("before"), 500, nullptr);
    run(200);
    FrameManager::stop();
    DelayedCallBackUtil::add(record("whileStopped"), 1000, nullptr);
    for (int i = 0; i < 300; ++i) frame();  // ten seconds of display frames
    EXPECT_TRUE(calls.empty());
    FrameManager::start();
    double started = FrameManager::curTime();
    // About 200 of the 500 ms passed before the stop and the 300 stopped frames added nothing, so
    // some 300 ms more are needed.
    run(299);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    while (calls.size() < 2) frame();
    EXPECT_EQ(calls.back(), "whileStopped");
    EXPECT_GE(FrameManager::curTime() - started, 1000);
    // A frame lasts about 33.3 ms, as 300 of them make ten seconds, so a call may come up to one
    // frame late; 34 bounds that.
    EXPECT_LT(FrameManager::curTime() - started, 1000 + 34);
}

TEST_F(DelayedCalls, ACallAddedInsideACallWaitsForALaterFrameAndNothingFiresTwice) {
    DelayedCallBackUtil::add(
        [this] {
            calls.push_back("outer");
            DelayedCallBackUtil::add(record("inner"), 0, nullptr);
        },
        0, nullptr);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    // The first of these frames runs "inner". The second shows that neither call is repeated.
    frame();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayedCalls, ACallWhoseOwnerIsGoneIsSkipped) {
    struct Boss : rt::Object {
        std::string name;
        std::vector<std::string>* calls = nullptr;
        void dashEnd() { calls->push_back(name); }
    };
    auto make = [&](std::string name) {
        auto b = std::make_shared<Boss>();
        b->name = std::move(name);
        b->calls = &calls;
        return b;
    };
    auto beaten = make("beaten"), later = make("later"), staying = make("staying");
    std::weak_ptr<Boss> weakLater = later;
    // The function keeps a bare pointer, so it must not run once its Boss is destroyed. Passing
    // the same pointer as owner to add lets the util skip it.
    auto call = [](Boss* b) { return [b] { b->dashEnd(); }; };
    DelayedCallBackUtil::add(call(beaten.get()), 100, beaten.get());
    DelayedCallBackUtil::add([&] { later.reset(); }, 100, nullptr);  // lets the next call's owner go first
    // This owner is alive when the frame begins and is destroyed by the call just before, so
    // ownership has to be checked right before each call, not once for the whole pass.
    DelayedCallBackUtil::add(call(later.get()), 100, later.get());
    DelayedCallBackUtil::add(call(staying.get()), 100, staying.get());
    beaten.reset();
    run(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"staying"}));
    EXPECT_TRUE(weakLater.expired());
    EXPECT_EQ(DelayedCallBackUtil::funArray.length(), 0u);
}

}  // namespace
