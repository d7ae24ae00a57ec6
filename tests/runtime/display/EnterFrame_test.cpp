#include "DisplayFixture.h"

namespace {
using kpt::DisplayTest;

struct Ticker : rt::Object {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> then;
    void onFrame(rt::Event&) {
        log->push_back(name);
        if (then) then();
    }
};

TEST_F(DisplayTest, EnterFrameIsOneSnapshotAcrossAllObjectsOnAndOffTheStage) {
    std::vector<std::string> log;
    auto onStage = std::make_shared<rt::Sprite>(), offStage = std::make_shared<rt::Sprite>();
    stage().addChild(onStage);
    auto a = std::make_shared<Ticker>(), b = std::make_shared<Ticker>(), c = std::make_shared<Ticker>();
    for (auto [t, n] : {std::pair{a.get(), "a"}, {b.get(), "b"}, {c.get(), "c"}}) t->log = &log, t->name = n;
    onStage->addEventListener(rt::Event::ENTER_FRAME, a.get(), &Ticker::onFrame);
    offStage->addEventListener(rt::Event::ENTER_FRAME, b.get(), &Ticker::onFrame);
    // a adds c to an object later in the order and to one earlier: neither runs in this frame.
    a->then = [&] {
        offStage->addEventListener(rt::Event::ENTER_FRAME, c.get(), &Ticker::onFrame);
        stage().addEventListener(rt::Event::ENTER_FRAME, c.get(), &Ticker::onFrame);
        a->then = nullptr;
    };
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "c"}));

    // Removed during the frame: still called in it, as one delivery; gone from the next.
    log.clear();
    a->then = [&] { offStage->removeEventListener(rt::Event::ENTER_FRAME, b.get(), &Ticker::onFrame); };
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "c"}));
    log.clear();
    a->then = nullptr;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(DisplayTest, AnObjectReleasedDuringTheFrameEventIsKeptUntilItEnds) {
    std::vector<std::string> log;
    auto first = std::make_shared<rt::Sprite>();
    auto second = std::make_shared<rt::Sprite>();
    auto a = std::make_shared<Ticker>(), b = std::make_shared<Ticker>();
    a->log = b->log = &log;
    a->name = "a", b->name = "b";
    first->addEventListener(rt::Event::ENTER_FRAME, a.get(), &Ticker::onFrame);
    second->addEventListener(rt::Event::ENTER_FRAME, b.get(), &Ticker::onFrame);
    std::weak_ptr<rt::Sprite> weak = second;
    a->then = [&] { second.reset(), b.reset(); };
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(weak.expired());
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(DisplayTest, AnAnimationOfElevenFramesPlayedThreeTimesCompletesOnThe37thDisplayFrame) {
    // n + 1 ticks per play, three plays, and one more tick that completes: started from a tween's
    // completion or a click, it counts display frames from the next frame event on.
    for (rt::FramePhase startIn : {rt::FramePhase::Input, rt::FramePhase::Later}) {
        auto view = std::make_shared<rt::Bitmap>();
        stage().addChild(view);
        int index = 0, plays = 0, frame = 0, completedOn = 0;
        static const int key = 0;
        auto start = [&] {
            view->addEventListener(rt::Event::ENTER_FRAME, view.get(), &key, [&](rt::Event&) {
                if (plays < 3) {
                    if (index < 11) ++index;
                    else index = 0, ++plays;
                } else {
                    completedOn = frame;
                    view->removeEventListener(rt::Event::ENTER_FRAME, view.get(), &key);
                }
            });
        };
        bool started = false;
        auto hook = rt::FrameHooks::add(startIn, [&] {
            if (!started) started = true, start();
        });
        auto counter = rt::FrameHooks::add(rt::FramePhase::Input, [&] { ++frame; });
        for (int i = 0; i < 60; ++i) rt::FrameHooks::runFrame();
        rt::FrameHooks::remove(hook);
        rt::FrameHooks::remove(counter);
        // Started in frame 1's input (the count hook runs after it): the first tick is frame 1.
        // Started in frame 1's Later phase: the first tick is frame 2.
        EXPECT_EQ(completedOn, startIn == rt::FramePhase::Input ? 37 : 38) << int(startIn);
    }
}

}  // namespace
