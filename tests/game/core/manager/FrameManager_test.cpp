/*
 * Steps a manual clock and the display frames by hand and checks the game clock that FrameManager
 * builds on them. Display frames go on all the time, but game time, the frame count and the
 * ON_FRAME event move only between start and stop. Several tests depend on who hears a display
 * frame first, so the order in which listeners are added and the clock is started matters. The
 * manager is shared by the whole program, so it is reset around each test.
 */
#include "core/manager/FrameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tween.h"
#include "tool/util/DebugUtil.h"

namespace {

struct Listener : rt::Object {
    std::vector<int64_t> frames;
    std::vector<double> times;
    // Run after the frame and time are noted, so a stop made here does not alter this listener's
    // own record of the frame.
    std::function<void()> during;
    void onFrame(FrameManagerEvent&) {
        frames.push_back(FrameManager::enterFrameTimes());
        times.push_back(FrameManager::curTime());
        if (during) during();
    }
};

struct FrameClock : testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    void SetUp() override {
        FrameManager::resetForTests();
        rt::Tween::resetForTests();
        rt::setClock(clock);
    }
    void TearDown() override {
        FrameManager::resetForTests();
        rt::Tween::resetForTests();
        rt::setClock(nullptr);
    }
    void frame() {
        // The clock moves before the hooks run, so handlers already see the new time.
        clock->stepFrame();
        rt::FrameHooks::runFrame();
    }
    // The subscription is made with a plain pointer, so the test holds on to the returned one for
    // as long as frames run. Calling instance() here also works before the first start.
    std::shared_ptr<Listener> listen() {
        auto l = std::make_shared<Listener>();
        FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, l.get(), &Listener::onFrame);
        return l;
    }
};

TEST_F(FrameClock, GameTimeStandsStillWhileStoppedAndNeverGoesBack) {
    clock->advance(500);
    FrameManager::start();
    EXPECT_EQ(FrameManager::curTime(), 500);  // equal to the program clock after the first start
    clock->advance(250);
    double before = FrameManager::curTime();
    FrameManager::stop();
    EXPECT_EQ(FrameManager::curTime(), before);
    // stopTime is on the program clock: 500 + 250.
    EXPECT_EQ(FrameManager::stopTime(), 750);
    clock->advance(60'000);
    EXPECT_EQ(FrameManager::curTime(), before);

    rt::LogCapture log;
    FrameManager::stop();
    EXPECT_TRUE(log.contains("帧管理器已经暂停了！"));
    FrameManager::start();
    EXPECT_EQ(FrameManager::curTime(), before);
    FrameManager::start();
    EXPECT_TRUE(log.contains("帧管理器已经启动了！"));
    clock->advance(1000);
    // Game time goes from 750 to 1750 while the program clock stands at 61750; the minute spent
    // stopped stays out of it.
    EXPECT_EQ(FrameManager::curTime(), before + 1000);  // the redundant calls changed nothing

    FrameManager::stop();
    clock->advance(3000);
    FrameManager::start();
    EXPECT_EQ(FrameManager::curTime(), before + 1000);
}

TEST_F(FrameClock, AStopAtTheVeryFirstMillisecondStillPauses) {
    FrameManager::start();
    FrameManager::stop();  // program clock 0
    clock->advance(5000);
    // The stop came at time 0, so a stop time of 0 must still count as a pause. Taken for "never
    // stopped", it would let the 5000 into the game time.
    FrameManager::start();
    EXPECT_EQ(FrameManager::curTime(), 0);
}

TEST_F(FrameClock, CountsFramesOnlyWhileRunning) {
    auto l = listen();
    frame();  // not started: nothing
    EXPECT_TRUE(l->frames.empty());
    FrameManager::start();
    frame();
    frame();
    FrameManager::stop();
    frame();
    frame();
    FrameManager::start();
    frame();
    // Six display frames ran and three were counted; the numbering goes on after the pause without
    // a gap.
    EXPECT_EQ(l->frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(FrameManager::enterFrameTimes(), 3);
}

TEST_F(FrameClock, AHandlerThatStopsTheClockLetsTheRestOfTheFrameRun) {
    FrameManager::start();
    auto a = listen(), b = listen(), c = listen();
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, a.get(), &Listener::onFrame);
    frame();
    // b stands between a and c in the order of subscription, so c shows what happens to listeners
    // that come after the stop.
    b->during = [] { FrameManager::stop(); };
    clock->advance(40);
    frame();
    double stoppedAt = FrameManager::curTime();
    EXPECT_EQ(c->times.back(), stoppedAt);  // ran after the stop, on the stopped clock
    EXPECT_EQ(a->frames, (std::vector<int64_t>{1, 2}));  // subscribed twice, called once a frame
    EXPECT_EQ(c->frames, (std::vector<int64_t>{1, 2}));
    b->during = nullptr;
    frame();
    EXPECT_EQ(c->frames.size(), 2u);
    FrameManager::start();
    frame();
    EXPECT_EQ(c->frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(FrameClock, StoppedAndStartedAgainEarlierInTheSameFrameTicksOnce) {
    // A display object that listens to the display frame before the clock does pauses and resumes it.
    auto panel = std::make_shared<rt::Sprite>();
    // A lambda has no member function to be known by, so the address of key identifies the
    // subscription; being static, it stays valid after the test body.
    static const int key = 0;
    panel->addEventListener(rt::Event::ENTER_FRAME, panel.get(), &key, [](rt::Event&) {
        FrameManager::stop();
        FrameManager::start();
    });
    // Started only after the panel has subscribed, so the panel hears each display frame first and
    // its stop and start come before the clock's own turn.
    FrameManager::start();
    auto l = listen();
    frame();
    frame();
    EXPECT_EQ(l->frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(FrameClock, AStopEarlierInTheSameFrameHoldsTheGameFrame) {
    auto panel = std::make_shared<rt::Sprite>();
    static const int key = 0;
    panel->addEventListener(rt::Event::ENTER_FRAME, panel.get(), &key, [](rt::Event&) {
        if (FrameManager::running()) FrameManager::stop();
    });
    FrameManager::start();
    auto l = listen();
    frame();
    // The panel's stop comes before the clock's turn, so this frame is neither announced nor
    // counted.
    EXPECT_TRUE(l->frames.empty());
    EXPECT_EQ(FrameManager::enterFrameTimes(), 0);
}

TEST_F(FrameClock, StopPausesTheTweensThatExistAndStartResumesThem) {
    struct Moving : rt::Object {
        double x = 0;
    };
    FrameManager::start();
    auto fish = std::make_shared<Moving>(), dialog = std::make_shared<Moving>();
    rt::Tween::to(fish, 1.0, {{"x", 300, rt::Accessor::of(fish->x)}}, {.ease = rt::Ease::linear});
    for (int i = 0; i < 15; ++i) frame();
    double halfway = fish->x;
    // Fifteen frames are about half a second, so about 150 of 300; the tolerance allows for a
    // frame or so at the start.
    EXPECT_NEAR(halfway, 150, 15);
    FrameManager::stop();
    rt::Tween::to(dialog, 0.2, {{"x", 50, rt::Accessor::of(dialog->x)}});  // made during the pause: runs
    for (int i = 0; i < 30; ++i) frame();
    // Thirty frames would have finished the fish's tween had it run on, while the dialog's 0.2
    // seconds fit into them easily.
    EXPECT_EQ(fish->x, halfway);
    EXPECT_EQ(dialog->x, 50);
    FrameManager::start();
    // 15 + 14 = 29 running frames, just short of the full second; the two after that take it over
    // the end.
    for (int i = 0; i < 14; ++i) frame();
    EXPECT_LT(fish->x, 300);  // the paused half still lies ahead
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(fish->x, 300);
}

TEST_F(FrameClock, ThereIsOnlyOneClock) {
    FrameManager::start();
    try {
        // start has already made the one instance, so this constructor has to throw.
        FrameManager second;
        FAIL() << "a second clock was made";
    } catch (const DebugError& e) {
        EXPECT_STREQ(e.what(), "【DebugUtil】：帧管理器不能被实例化！");
    }
    // A subscriber that comes before the first start still finds the clock.
    FrameManager::resetForTests();
    auto l = listen();
    FrameManager::start();
    frame();
    EXPECT_EQ(l->frames, (std::vector<int64_t>{1}));
}

}  // namespace
