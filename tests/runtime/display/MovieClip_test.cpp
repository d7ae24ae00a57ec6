/*
 * Builds timelines by hand, plays them in movie clips through the fixture's simulated display
 * frames, and checks which frame, children, events and log lines result. A timeline holds child
 * factories, per-frame placements that refer to those factories by index, per-frame actions, and
 * labels; a clip made from it creates children as frames need them and runs a frame's actions on
 * entering it. Frame numbers start at 1 in the clip's interface, while the timeline's vector
 * starts at 0. Tests that need finer control run the phases of a display frame one at a time or
 * hook the render phase, since the rules on when a new frame counts as shown depend on that order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "runtime/core/Log.h"

namespace {
using kpt::DisplayTest;
using Action = rt::Timeline::Action;
using K = rt::Timeline::Action::Kind;

// Ten frames: "move" 1-4, "attack" 5-8, "end" 9-10. `hit_mc` spans every frame and moves at frame 3;
// `fx` spans 5-6. Frame 8 sends "hitFrame" and plays on; frame 10 stops.
std::shared_ptr<rt::Timeline> roleTimeline(int* made = nullptr) {
    auto t = std::make_shared<rt::Timeline>();
    // Both children share this factory, so the counter gives the total number of objects built.
    // The null check lets callers that don't count leave the pointer out.
    auto counted = [made] {
        if (made) ++*made;
        return kpt::DisplayTest::box(0, 0, 10, 10);
    };
    // The position in this list is the number placements use: 0 is `hit_mc`, 1 is `fx`.
    t->children = {{"hit_mc", counted}, {"fx", counted}};
    t->frames.resize(10);
    for (int f = 1; f <= 10; ++f) {
        // The fields are child index, x and y, so the child starts at (20, 30) and only its x
        // changes later.
        rt::Timeline::Placement hit{0, 20, 30};
        if (f >= 3) hit.x = 25;
        t->frames[f - 1].placements.push_back(hit);
        if (f == 5 || f == 6) t->frames[f - 1].placements.push_back({1, 0, 0});
    }
    // The vector counts from 0, so index 7 is frame 8, and index 9 below is frame 10.
    t->frames[7].actions.push_back({K::Dispatch, "hitFrame"});
    t->frames[9].actions.push_back({K::Stop});
    t->labels = {{"attack", 5}, {"move", 1}, {"end", 9}};  // any order
    return t;
}

TEST_F(DisplayTest, GotosClampFrameNumbersAndLogUnknownLabels) {
    rt::LogCapture log;
    // The echo switch is set by a free function, not on the capture, so it outlives this test
    // unless the last line turns it back on.
    rt::setLogEcho(false);
    auto mc = rt::MovieClip::create(roleTimeline());
    EXPECT_EQ(mc->totalFrames(), 10);
    EXPECT_EQ(mc->currentLabel(), "move");
    mc->gotoAndStop("attack");
    EXPECT_EQ(mc->currentFrame(), 5);
    EXPECT_FALSE(mc->isPlaying());
    // Frame 7 has no label of its own. Labels start at 1, 5 and 9, and the greatest start not
    // above 7 is 5, hence "attack".
    mc->gotoAndStop(7);
    EXPECT_EQ(mc->currentLabel(), "attack");  // the nearest label before
    EXPECT_EQ(mc->currentFrameLabel(), "");
    // Frames run from 1 to 10, so 0 and -4 land on 1, while 11 and 999 land on 10.
    for (auto [asked, got] : {std::pair{0, 1}, {-4, 1}, {11, 10}, {999, 10}}) {
        mc->gotoAndPlay(asked);
        EXPECT_EQ(mc->currentFrame(), got) << asked;
    }
    // Stops the clip first, so that the failed jump can be seen to change neither the frame nor
    // the playing state: a gotoAndPlay that found its label would have started playback.
    mc->gotoAndStop(4);
    mc->gotoAndPlay("turnToLeft");
    EXPECT_EQ(mc->currentFrame(), 4);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_TRUE(log.contains("turnToLeft"));
    EXPECT_EQ(mc->frameOfLabel("end"), 9);
    // 0 can stand for an unknown label because no frame has that number.
    EXPECT_EQ(mc->frameOfLabel("nope"), 0);
    rt::setLogEcho(true);
}

TEST_F(DisplayTest, AClipPlaysOneFramePerDisplayFrameOnTheStageEvenHiddenAndLoops) {
    auto tl = roleTimeline();
    // Without the stop action on frame 10 the clip runs past its end and wraps to frame 1.
    tl->frames[9].actions.clear();
    auto mc = rt::MovieClip::create(tl);
    frames(3);
    EXPECT_EQ(mc->currentFrame(), 1);  // off the stage it holds its frame
    stage().addChild(mc);
    mc->setVisible(false);
    std::vector<int> seen;
    for (int i = 0; i < 11; ++i) {
        frames(1);
        seen.push_back(mc->currentFrame());
    }
    // Frame 1 is shown once on the stage before playback moves on.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    // The loop above ended on frame 1, so this step reaches 2, where stop() must hold the clip
    // through two more display frames.
    frames(1);
    mc->stop();
    frames(2);
    EXPECT_EQ(mc->currentFrame(), 2);
}

TEST_F(DisplayTest, ChildrenThatSpanFramesPersistAndKeepWhatCodeSetOnThem) {
    int made = 0;
    auto tl = roleTimeline(&made);
    tl->frames[9].actions.clear();
    auto mc = rt::MovieClip::create(tl);
    stage().addChild(mc);
    // The child already exists before any display frame has run, because the clip builds its first
    // frame without waiting for playback.
    auto hit = mc->getChildByName("hit_mc");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->x(), 20);
    EXPECT_EQ(made, 1);
    frames(3);  // the first display frame shows frame 1; then 2, 3: the timeline moves it
    EXPECT_EQ(hit->x(), 25);

    // A weak pointer keeps the test from holding `fx` alive, so its expiry at the end proves that
    // the clip let go of it.
    auto fxAt5 = std::weak_ptr<rt::DisplayObject>();
    // From frame 3 to 5, the first frame that places `fx`; two more steps below go to 7, just past
    // its span.
    frames(2);
    ASSERT_EQ(mc->currentFrame(), 5);
    fxAt5 = mc->getChildByName("fx");
    ASSERT_TRUE(fxAt5.lock());
    EXPECT_EQ(mc->getChildIndex(fxAt5.lock().get()), 1);  // placed above hit_mc
    frames(2);
    EXPECT_EQ(mc->getChildByName("fx"), nullptr);  // its span ended at 6

    // From here on code has taken over the child's placement, and the loop below must leave these
    // values alone while still keeping the same object.
    hit->setY(99);
    hit->setAlpha(0.5);
    // Steps through 8, 9, 10, then 1 to 7. That enters the span of `fx` a second time and leaves
    // it again, so its factory has run twice by the end, while `hit_mc` was built once: 1 + 2 = 3.
    frames(10);  // a whole loop and back to 7
    EXPECT_EQ(mc->currentFrame(), 7);
    EXPECT_EQ(mc->getChildByName("hit_mc"), hit);
    EXPECT_EQ(hit->y(), 99);
    EXPECT_EQ(hit->x(), 25);  // once code wrote it, the timeline's x 20 of frame 1 no longer applies
    EXPECT_EQ(hit->alpha(), 0.5);
    auto fxNow = mc->getChildByName("fx");
    EXPECT_EQ(fxNow, nullptr);
    EXPECT_EQ(made, 3);  // hit_mc once, fx once per span entered
    EXPECT_TRUE(fxAt5.expired());
}

TEST_F(DisplayTest, FrameActionsRunWhenTheClipEntersTheirFrame) {
    auto t = std::make_shared<rt::Timeline>();
    auto child = [] { return std::make_shared<rt::MovieClip>(); };
    auto inner = std::make_shared<rt::Timeline>();
    inner->frames.resize(4);
    inner->labels = {{"burst", 3}};
    t->children = {{"glow", child}, {"spark", [inner] { return rt::MovieClip::create(inner); }}};
    t->frames.resize(6);
    // Places both children in all six frames, so neither is rebuilt and a visibility change made
    // by one action lasts until another undoes it.
    for (auto& f : t->frames) f.placements = {{0}, {1}};
    // The final `true` makes the event bubble. Without it the listener on the holder, the clip's
    // parent, would not hear it.
    t->frames[1].actions = {{K::HideChild, "glow"}, {K::Dispatch, "midway", "", true}};
    t->frames[2].actions = {{K::ShowChild, "glow"}, {K::ChildGotoAndPlay, "spark", "burst"}};
    t->frames[3].actions = {{K::MouseOff}};
    t->frames[5].actions = {{K::StopAndRemove}};
    auto mc = rt::MovieClip::create(t);
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(mc);
    stage().addChild(holder);

    int midway = 0;
    // The address of this variable identifies the listener, so its value is irrelevant; being
    // static, it stays valid for as long as the listener may exist.
    static const int key = 0;
    holder->addEventListener("midway", holder.get(), &key, [&](rt::Event&) { ++midway; });  // it bubbles

    frames(1);  // frame 1 is shown first
    EXPECT_EQ(mc->currentFrame(), 1);
    frames(1);
    EXPECT_FALSE(mc->getChildByName("glow")->visible());
    EXPECT_EQ(midway, 1);
    EXPECT_TRUE(mc->isPlaying());  // sending an event does not stop the clip
    frames(1);
    EXPECT_TRUE(mc->getChildByName("glow")->visible());
    auto spark = mc->getChildByNameAs<rt::MovieClip>("spark");
    EXPECT_EQ(spark->currentFrame(), 3);
    frames(1);
    EXPECT_FALSE(mc->mouseEnabled());
    EXPECT_FALSE(mc->mouseChildren());
    // Passes frame 5 and enters 6, which stops the clip and takes it off its parent. The test's
    // own pointer keeps it alive for the checks that follow.
    frames(2);
    EXPECT_EQ(mc->currentFrame(), 6);
    EXPECT_EQ(mc->parent(), nullptr);
    EXPECT_FALSE(mc->isPlaying());
}

TEST_F(DisplayTest, ATimelineGivenLaterReplacesTheChildrenOfTheOldOne) {
    auto mc = std::make_shared<rt::MovieClip>();
    // A clip without a timeline reports one frame, not zero.
    EXPECT_EQ(mc->totalFrames(), 1);
    mc->addChild(kpt::DisplayTest::box(0, 0, 1, 1, 0, "byCode"));
    mc->setTimeline(roleTimeline());
    EXPECT_EQ(mc->totalFrames(), 10);
    auto hit = mc->getChildByName("hit_mc");
    ASSERT_TRUE(hit);
    EXPECT_EQ(mc->getChildIndex(hit.get()), 0);  // timeline children go under what code added
    auto other = std::make_shared<rt::Timeline>();
    // Two empty frames and no children, so whatever the first timeline put in must go, while the
    // child added by code stays.
    other->frames.resize(2);
    mc->setTimeline(other);
    EXPECT_EQ(mc->getChildByName("hit_mc"), nullptr);
    EXPECT_TRUE(mc->getChildByName("byCode"));
    EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(DisplayTest, FrameActionsThatJumpBetweenEachOtherEnd) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto t = std::make_shared<rt::Timeline>();
    t->frames.resize(3);
    // The unused target, argument and bubble fields are filled in only to reach the function,
    // which comes last in an action.
    t->frames[1].actions = {{K::Script, "", "", false, [](rt::MovieClip& m) { m.gotoAndPlay(3); }}};
    t->frames[2].actions = {{K::Script, "", "", false, [](rt::MovieClip& m) { m.gotoAndPlay(2); }}};
    auto mc = rt::MovieClip::create(t);
    // The clip is not on the stage and no display frame runs, so the jumps happen inside this very
    // call: frame 2 sends it to 3, whose action sends it back to 2. Only a depth limit ends the
    // recursion, and the log line shows that it was reached.
    mc->gotoAndPlay(2);
    EXPECT_TRUE(log.contains("too deep"));
    rt::setLogEcho(true);
}

TEST_F(DisplayTest, FrameActionsAndEnterFrameHandlersThatThrowCostOnlyThemselves) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    std::vector<std::string> ran;
    auto t = std::make_shared<rt::Timeline>();
    t->frames.resize(3);
    // The faulty action sits between two good ones, so "after" is recorded only if the exception
    // is caught around the single action, not around the frame's whole list.
    t->frames[1].actions = {{K::Script, "", "", false, [&](rt::MovieClip&) { ran.push_back("before"); }},
                            {K::Script, "", "", false, [](rt::MovieClip&) { throw std::runtime_error("action fault"); }},
                            {K::Script, "", "", false, [&](rt::MovieClip&) { ran.push_back("after"); }}};
    auto mc = rt::MovieClip::create(t);
    // The log messages checked below name the clip, so it needs a name.
    mc->setName("fishClip");
    mc->addFrameScript(3, [](rt::MovieClip&) { throw std::runtime_error("script fault"); });
    stage().addChild(mc);
    // This sprite is never added to the stage, yet it must get the frame event three times, even
    // though another listener throws each time.
    auto other = std::make_shared<rt::Sprite>();
    static const int key = 0;
    int frameEvents = 0;
    mc->addEventListener(rt::Event::ENTER_FRAME, mc.get(), &key, [](rt::Event&) { throw std::runtime_error("frame fault"); });
    other->addEventListener(rt::Event::ENTER_FRAME, other.get(), &key, [&](rt::Event&) { ++frameEvents; });
    // Shows frames 1, 2 and 3, which takes in the faulty action on 2 and the faulty script on 3.
    frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(mc->currentFrame(), 3);  // playback went on
    EXPECT_EQ(frameEvents, 3);
    EXPECT_TRUE(log.contains("frame action of clip fishClip threw: action fault"));
    EXPECT_TRUE(log.contains("frame script of clip fishClip threw: script fault"));
    // Three messages for three display frames: a listener that throws stays registered and is
    // called again.
    EXPECT_EQ(log.count("listener of enterFrame threw: frame fault"), 3u);
    rt::setLogEcho(true);
}

TEST_F(DisplayTest, ABakeThatStartsWithTheClipCapturesEveryFrameFromTheFirst) {
    // As a bake does: put the clip into the tree hidden and capture what it shows once per display frame.
    auto tl = roleTimeline();
    tl->frames[9].actions.clear();
    auto clip = rt::MovieClip::create(tl);
    std::vector<int> captured;
    auto holder = std::make_shared<rt::Sprite>();
    stage().addChild(holder);
    static const int key = 0;
    auto start = [&] {
        clip->setVisible(false);
        holder->addChild(clip);
        clip->addEventListener(rt::Event::ENTER_FRAME, clip.get(), &key, [&](rt::Event&) {
            captured.push_back(clip->currentFrame());
            // On the last frame the handler removes its own listener and then the clip, so both
            // calls must work while the event is still being delivered.
            if (clip->currentFrame() == clip->totalFrames()) {
                clip->removeEventListener(rt::Event::ENTER_FRAME, clip.get(), &key);
                clip->removeFromParent();
            }
        });
    };
    // Started by a load that completes in a later phase of frame 1.
    rt::FrameHooks::run(rt::FramePhase::Input);
    rt::FrameHooks::run(rt::FramePhase::EnterFrame);
    rt::FrameHooks::run(rt::FramePhase::Clips);
    // The clip phase of this display frame is already over, so the clip is rendered on frame 1
    // before playback can move it. The handler first runs in the next display frame and must still
    // find 1 there.
    start();
    rt::FrameHooks::run(rt::FramePhase::Later);
    rt::FrameHooks::run(rt::FramePhase::Render);
    // Ten display frames give the ten captures; the two extra ones would add entries if the
    // listener were still active.
    frames(12);
    EXPECT_EQ(captured, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(DisplayTest, AGotoFromAFrameHandlerIsShownBeforePlaybackMovesOn) {
    auto mc = rt::MovieClip::create(roleTimeline());
    stage().addChild(mc);
    std::vector<int> rendered;
    // Records what is on view at render time, after the event handlers and playback have run. The
    // hook refers to local variables, so it must be removed before they go out of scope.
    auto id = rt::FrameHooks::add(rt::FramePhase::Render, [&] { rendered.push_back(mc->currentFrame()); });
    static const int key = 0;
    int ticks = 0;
    stage().addEventListener(rt::Event::ENTER_FRAME, &stage(), &key, [&](rt::Event&) {
        // The jump comes before the clip phase of the same display frame. If playback still
        // advanced then, frame 5 would never be rendered and the list would read 1, 6, 7, 8.
        if (++ticks == 2) mc->gotoAndPlay("attack");
    });
    frames(4);
    rt::FrameHooks::remove(id);
    EXPECT_EQ(rendered, (std::vector<int>{1, 5, 6, 7}));

    // A clip made during the frame event shows its first frame too.
    std::shared_ptr<rt::MovieClip> late;
    rendered.clear();
    ticks = 0;
    // Removal takes the same event, owner and key as the registration; the handler itself is not
    // needed to find it.
    stage().removeEventListener(rt::Event::ENTER_FRAME, &stage(), &key);
    stage().addEventListener(rt::Event::ENTER_FRAME, &stage(), &key, [&](rt::Event&) {
        if (!late) stage().addChild(late = rt::MovieClip::create(roleTimeline()));
    });
    // A 0 in the list would mean that rendering came before the handler had made the clip.
    id = rt::FrameHooks::add(rt::FramePhase::Render, [&] { rendered.push_back(late ? late->currentFrame() : 0); });
    frames(3);
    rt::FrameHooks::remove(id);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3}));

    // So does one made long before and put on the stage during the frame event.
    auto premade = rt::MovieClip::create(roleTimeline());
    // Time passes while the clip is off the stage, which must neither advance it nor count as
    // having shown its first frame.
    frames(5);
    rendered.clear();
    stage().removeEventListener(rt::Event::ENTER_FRAME, &stage(), &key);
    stage().addEventListener(rt::Event::ENTER_FRAME, &stage(), &key, [&](rt::Event&) {
        if (!premade->stage()) stage().addChild(premade);
    });
    id = rt::FrameHooks::add(rt::FramePhase::Render, [&] { rendered.push_back(premade->currentFrame()); });
    frames(3);
    rt::FrameHooks::remove(id);
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3}));
}

}  // namespace
