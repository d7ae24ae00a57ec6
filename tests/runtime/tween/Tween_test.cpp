/*
 * Pins down how tweens run on the fixture's hand-moved clock: timing, delays, overwriting,
 * pausing, completing, paths, tints and faults. Tween::to only sets a tween up, while Tween::from
 * also writes the start value at once; the moving and the callbacks come in later frames or inside
 * completeAll. Two tweens meet when they name the same property of the same target, and then one
 * takes it from the other. The expected numbers rest on 15 frames being 500 ms and 30 being a
 * second, and on quadOut where no ease is given.
 */
#include "runtime/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "TweenFixture.h"
#include "runtime/core/Log.h"

namespace {

using rt::Ease;
using rt::Tween;

TEST_F(TweenFixture, ToTweenRunsItsSecondsWithQuadOutAndCompletesOnce) {
    int updates = 0, completions = 0;
    Tween::to(fish, 1, {{"x", 100}, {"y", -50}},
              {.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completions; }});
    EXPECT_EQ(fish->x, 0);  // nothing moves inside the call
    frames(15);             // 500 ms
    // Half the time under quadOut is 1 - 0.5 x 0.5 = 0.75 of the way, which gives 75 and -37.5.
    EXPECT_DOUBLE_EQ(fish->x, 75);
    EXPECT_DOUBLE_EQ(fish->y, -37.5);
    frames(14);
    EXPECT_EQ(completions, 0);
    frames(1);
    // Compared exactly: the last frame has to land on the end value itself, with no rounding left
    // over.
    EXPECT_EQ(fish->x, 100);
    EXPECT_EQ(fish->y, -50);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 30);
    frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::count(), 0u);
    EXPECT_FALSE(Tween::isTweening(fish.get()));
}

TEST_F(TweenFixture, ACallbackThatThrowsCostsOnlyItself) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto other = std::make_shared<Fish>();
    int completions = 0;
    // Both tweens end in the same frame and the faulty one was made first, so an exception that
    // got out would cost the second its completion.
    Tween::to(fish, 0.1, {{"x", 10}}, {.onComplete = [] { throw std::runtime_error("tween fault"); }});
    Tween::to(other, 0.1, {{"x", 10}}, {.onComplete = [&] { ++completions; }});
    frames(5);
    EXPECT_EQ(fish->x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::count(), 0u);
    EXPECT_TRUE(log.contains("tween callback threw: tween fault"));
    rt::setLogEcho(true);
}

TEST_F(TweenFixture, DelayedToTweenTakesItsStartWhenItStarts) {
    Tween::to(fish, 0.5, {{"x", 100}}, {.ease = Ease::linear, .delay = 0.5});
    frames(10);
    fish->x = 50;  // moved by someone else during the delay
    frames(5);     // 500 ms: starts now
    EXPECT_EQ(fish->x, 50);
    frames(8);  // 266 ms into the move
    // Eight frames are 266 ms of the 500, a share of 0.532, so x is 50 + 26.6 = 76.6.
    EXPECT_NEAR(fish->x, 50 + 50 * 0.532, 1e-9);
    frames(7);
    EXPECT_EQ(fish->x, 100);
}

// The start values of a from-tween stand from the call on, so no frame ever shows the end state first.
TEST_F(TweenFixture, FromTweenShowsItsStartInsideTheCall) {
    for (double delay : {0.0, 0.3}) {
        rt::Tween::resetForTests();
        fish->rotation = 0;
        std::vector<double> drawn;
        // Notes what a frame would draw: the Render phase comes after the tweens have written, so
        // the last entry is already the end value.
        auto hook = rt::FrameHooks::add(rt::FramePhase::Render, [&] { drawn.push_back(fish->rotation); });
        bool done = false;
        Tween::from(fish, 0.5, {{"rotation", 180}}, {.delay = delay, .onComplete = [&] { done = true; }});
        EXPECT_EQ(fish->rotation, 180) << "delay " << delay;
        const int framesToEnd = delay == 0 ? 15 : 24;
        frames(framesToEnd);
        // The hook writes to a vector that lives only for this round of the loop, so it must go
        // before the round ends.
        rt::FrameHooks::remove(hook);
        EXPECT_TRUE(done);
        ASSERT_EQ(drawn.size(), size_t(framesToEnd));
        EXPECT_EQ(drawn.back(), 0);
        for (int i = 0; i + 1 < framesToEnd; ++i) EXPECT_GT(drawn[i], 0) << "frame " << i << " delay " << delay;
        if (delay > 0) {
            EXPECT_EQ(drawn[8], 180);  // held through the delay
        }
    }
    // Exactly the start, also with an ease whose equation is not exactly 0 at 0.
    Tween::from(fish, 1, {{"x", 7}}, {.ease = Ease::backOut});
    EXPECT_EQ(fish->x, 7);
}

TEST_F(TweenFixture, ANewTweenTakingEveryPropertyKillsTheOldWithoutItsCompletion) {
    bool firstDone = false, secondDone = false;
    auto first = Tween::to(fish, 1, {{"x", 100}, {"y", 100}}, {.onComplete = [&] { firstDone = true; }});
    frames(5);
    auto second = Tween::to(fish, 1, {{"y", -100}, {"x", -100}}, {.onComplete = [&] { secondDone = true; }});
    // Having no delay, the second takes both properties inside the call, in whatever order they
    // are named. The first has nothing left to move and dies.
    EXPECT_FALSE(first->active());
    frames(40);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(fish->x, -100);
    EXPECT_EQ(fish->y, -100);
}

TEST_F(TweenFixture, ANewTweenTakingSomePropertiesLeavesTheOldToRunAndComplete) {
    bool firstDone = false;
    auto first = Tween::to(fish, 1, {{"x", 100}, {"y", 100}}, {.onComplete = [&] { firstDone = true; }});
    frames(5);
    // Only x changes hands. The first tween keeps its length and its completion and goes on with y
    // alone.
    Tween::to(fish, 0.5, {{"x", -100}}, {.ease = Ease::linear});
    EXPECT_TRUE(first->active());
    frames(15);
    EXPECT_EQ(fish->x, -100);
    frames(10);  // the first tween's time is up
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(fish->y, 100);
    EXPECT_EQ(fish->x, -100);  // never written back by the first tween
}

TEST_F(TweenFixture, ADelayedTweenOverwritesWhenItStartsNotWhenMade) {
    // A card shrinks in 0.2 s while a tween made with it waits 0.2 s to grow it again.
    bool shrunk = false;
    Tween::to(fish, 0.2, {{"scaleX", 0.2}}, {.onComplete = [&] { shrunk = true; }});
    Tween::to(fish, 0.8, {{"scaleX", 0.8}}, {.ease = Ease::linear, .delay = 0.2});
    frames(6);  // 200 ms: the shrink ends as the growth starts
    EXPECT_TRUE(shrunk);
    // Had the growth claimed scaleX when it was made, the shrink would have died without its
    // completion and the start would be 1, not 0.2.
    EXPECT_DOUBLE_EQ(fish->scaleX, 0.2);
    frames(12);
    // 18 frames are 600 ms, of which 400 belong to the growth: half of its 0.8 s, so 0.2 + 0.3 =
    // 0.5.
    EXPECT_NEAR(fish->scaleX, 0.2 + 0.6 * 0.5, 1e-9);

    // A delayed tween made while another moves the property kills it when it starts, and goes on from there.
    bool longDone = false;
    auto longMove = Tween::to(fish, 1, {{"x", 100}}, {.ease = Ease::linear, .onComplete = [&] { longDone = true; }});
    Tween::to(fish, 0.5, {{"x", 0}}, {.ease = Ease::linear, .delay = 0.5});
    frames(14);
    EXPECT_TRUE(longMove->active());
    EXPECT_GT(fish->x, 40);
    frames(1);
    EXPECT_FALSE(longMove->active());
    // In this frame the long move still writes its half-way value, 50, before the delayed one
    // kills it and takes that 50 as its start.
    EXPECT_EQ(fish->x, 50);
    frames(20);
    EXPECT_FALSE(longDone);
    EXPECT_EQ(fish->x, 0);
}

TEST_F(TweenFixture, ADelayedFromTweenTakesItsPropertiesWhenMade) {
    auto running = Tween::to(fish, 1, {{"alpha", 0.5}});
    Tween::from(fish, 0.5, {{"alpha", 0}}, {.delay = 0.5});
    // A from-tween writes its start value at once, so it has to own the property through the
    // delay; otherwise the running tween would write over it.
    EXPECT_FALSE(running->active());
    frames(10);
    EXPECT_EQ(fish->alpha, 0);  // held at its start through the delay
}

TEST_F(TweenFixture, ATweenOfNoPropertiesIsATimerThatNothingOverwrites) {
    bool called = false;
    auto timer = Tween::to(fish, 0.3, {}, {.onComplete = [&] { called = true; }});
    Tween::to(fish, 1, {{"x", 10}});
    // Overwriting goes by property, and a tween without any shares none with the newer one.
    EXPECT_TRUE(timer->active());
    frames(9);
    EXPECT_TRUE(called);
}

TEST_F(TweenFixture, KillTweensOfStopsOnlyThatTargetsTweensWithoutCompletion) {
    auto other = std::make_shared<Fish>();
    int completions = 0;
    Tween::to(fish, 1, {{"x", 100}}, {.onComplete = [&] { ++completions; }});
    // Still waiting for its delay when the kill comes, so y is never touched.
    Tween::to(fish, 1, {{"y", 100}}, {.delay = 0.5, .onComplete = [&] { ++completions; }});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { ++completions; }});
    frames(10);
    const double stoppedAt = fish->x;
    Tween::killTweensOf(fish);
    EXPECT_FALSE(Tween::isTweening(fish));
    EXPECT_TRUE(Tween::isTweening(other));
    frames(40);
    EXPECT_EQ(fish->x, stoppedAt);
    EXPECT_EQ(fish->y, 0);
    EXPECT_EQ(other->x, 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ATargetDestroyedMidTweenEndsItsTweensSilently) {
    bool called = false;
    Tween::to(fish, 1, {{"x", 100}}, {.onUpdate = [&] { called = true; }, .onComplete = [&] { called = true; }});
    // A one-off accessor into the target: it must never be called after the target is gone.
    Tween::to(fish, 1, {{"offset", 5, rt::Accessor::of(fish->y)}});
    frames(3);
    called = false;
    // The fixture holds the only owning pointer; a tween that owned its target would keep the fish
    // alive here and go on calling back.
    fish.reset();
    frames(40);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenFixture, CallbacksOfAGoneOwnerAreSkippedWhileTheTweenRuns) {
    auto panel = std::make_shared<rt::Object>();
    bool called = false;
    Tween::to(fish, 0.5, {{"x", 100}}, {.onComplete = [&] { called = true; }, .owner = panel.get()});
    // A gone owner silences only the callbacks: x still belongs to the fish, which lives on and
    // reaches 100.
    panel.reset();
    frames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(fish->x, 100);
}

TEST_F(TweenFixture, PauseAllHoldsTheTweensOfThatMomentAndTweensMadeMeanwhileRun) {
    auto dialog = std::make_shared<Fish>();
    bool moveDone = false, delayedStarted = false;
    Tween::to(fish, 1, {{"x", 100}}, {.ease = Ease::linear, .onComplete = [&] { moveDone = true; }});
    Tween::to(fish, 0.2, {{"y", 10}}, {.delay = 0.8, .onUpdate = [&] { delayedStarted = true; }});
    frames(15);
    const double pausedAt = fish->x;
    Tween::pauseAll();
    bool dialogDone = false;
    Tween::to(dialog, 0.5, {{"scaleX", 2}}, {.onComplete = [&] { dialogDone = true; }});
    // Two seconds pass, more than anything paused had left, so time leaking into a paused tween
    // would show below.
    frames(60);
    EXPECT_TRUE(dialogDone);
    EXPECT_EQ(dialog->scaleX, 2);
    EXPECT_EQ(fish->x, pausedAt);
    EXPECT_FALSE(delayedStarted);  // a delay stands still too
    Tween::resumeAll();
    // Both paused tweens had run 500 ms, and 14 frames bring them to 966, one frame short of the
    // second at which both end.
    frames(14);
    EXPECT_FALSE(moveDone);
    frames(1);
    EXPECT_TRUE(moveDone);
    EXPECT_TRUE(delayedStarted);
    EXPECT_EQ(fish->x, 100);
}

TEST_F(TweenFixture, ResumeAllLeavesAloneTweensThatWereNeverPaused) {
    Tween::pauseAll();
    auto fresh = Tween::to(fish, 1, {{"x", 100}}, {.ease = Ease::linear});
    frames(15);
    Tween::resumeAll();
    EXPECT_FALSE(fresh->paused());
    frames(1);
    // 16 frames are 533 ms, at linear 53.3. Were the pause's length taken off a tween that never
    // paused, x would lag behind.
    EXPECT_NEAR(fish->x, 53.3, 0.1);
}

TEST_F(TweenFixture, CompleteAllEndsASnapshotAndLeavesWhatCompletionsStart) {
    auto other = std::make_shared<Fish>();
    std::vector<const char*> done;
    rt::TweenPtr chained;
    Tween::to(fish, 1, {{"x", 100}}, {.onComplete = [&] {
                                          done.push_back("move");
                                          chained = Tween::to(fish, 1, {{"y", 100}}, {.onComplete = [&] { done.push_back("chained"); }});
                                      }});
    Tween::to(other, 0.5, {{"x", 30}}, {.delay = 2, .onComplete = [&] { done.push_back("delayed"); }});
    Tween::pauseAll();
    Tween::to(other, 1, {{"y", 7}}, {.onComplete = [&] { done.push_back("fresh"); }});
    frames(3);
    Tween::completeAll();
    EXPECT_EQ(done, (std::vector<const char*>{"move", "delayed", "fresh"}));
    EXPECT_EQ(fish->x, 100);
    EXPECT_EQ(other->x, 30);
    EXPECT_EQ(other->y, 7);
    ASSERT_TRUE(chained);
    // Made inside a completion, it is not part of the snapshot and has all of its second still to
    // run.
    EXPECT_TRUE(chained->active());
    EXPECT_EQ(fish->y, 0);
    frames(30);
    EXPECT_EQ(done.back(), std::string("chained"));
}

// Everything is to end with its completion: a delayed tween starting inside complete-all overwrites none.
TEST_F(TweenFixture, CompleteAllRunsEveryCompletionOfTheSameProperty) {
    std::vector<const char*> done;
    Tween::to(fish, 1, {{"x", 10}}, {.delay = 1, .onComplete = [&] { done.push_back("delayed"); }});
    Tween::to(fish, 1, {{"x", 20}}, {.onComplete = [&] { done.push_back("running"); }});
    frames(2);
    Tween::completeAll();
    EXPECT_EQ(done, (std::vector<const char*>{"delayed", "running"}));
    EXPECT_EQ(fish->x, 20);
}

TEST_F(TweenFixture, ACompletionKillingALaterTweenOfTheSnapshotStopsItsCompletion) {
    auto other = std::make_shared<Fish>();
    bool otherDone = false;
    Tween::to(fish, 1, {{"x", 100}}, {.onComplete = [&] { Tween::killTweensOf(other); }});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { otherDone = true; }});
    // Each tween of the snapshot must be looked at again when its turn comes, since an earlier
    // completion may have killed it. The killed one gets neither its end value nor its callback.
    Tween::completeAll();
    EXPECT_FALSE(otherDone);
    EXPECT_EQ(other->x, 0);
}

// A fish told to move to the point it is on: its completion comes on the next frame, so a chain of such
// moves advances one link a frame instead of recursing.
TEST_F(TweenFixture, AZeroLengthTweenCompletesOnTheNextFrame) {
    int links = 0;
    std::function<void()> move = [&] {
        ++links;
        Tween::to(fish, 0, {{"x", fish->x}}, {.onComplete = move});
    };
    Tween::to(fish, 0, {{"x", 5}}, {.onComplete = move});
    EXPECT_EQ(links, 0);
    EXPECT_EQ(fish->x, 0);
    frames(1);
    EXPECT_EQ(links, 1);
    EXPECT_EQ(fish->x, 5);
    frames(3);
    EXPECT_EQ(links, 4);
    // The chain renews itself in every completion and its lambda refers to locals of this test, so
    // it has to be cut here.
    Tween::killTweensOf(fish);
}

TEST_F(TweenFixture, NaNAndNegativeDurationsCountAsZero) {
    for (double seconds : {std::nan(""), -1.0}) {
        bool done = false;
        Tween::to(fish, seconds, {{"x", 9}}, {.delay = std::nan(""), .onComplete = [&] { done = true; }});
        EXPECT_FALSE(done);
        frames(1);
        EXPECT_TRUE(done) << seconds;
        EXPECT_EQ(fish->x, 9);
        fish->x = 0;
    }
}

// A distance over a speed of 0.
TEST_F(TweenFixture, AnInfiniteTweenNeverCompletesButCanBeKilledOrOverwritten) {
    bool done = false;
    auto forever = Tween::to(fish, INFINITY, {{"x", 100}}, {.onComplete = [&] { done = true; }});
    frames(300);
    EXPECT_FALSE(done);
    EXPECT_TRUE(forever->active());
    EXPECT_EQ(fish->x, 0);
    Tween::to(fish, 0.1, {{"x", 20}});
    EXPECT_FALSE(forever->active());
    frames(5);
    EXPECT_EQ(fish->x, 20);
    EXPECT_FALSE(done);

    auto again = Tween::to(fish, INFINITY, {{"y", 100}});
    frames(2);
    again->kill();
    EXPECT_EQ(Tween::count(), 0u);

    // Complete-all still brings it to its end, as every other tween.
    Tween::to(fish, INFINITY, {{"x", 70}}, {.onComplete = [&] { done = true; }});
    frames(2);
    Tween::completeAll();
    EXPECT_TRUE(done);
    EXPECT_EQ(fish->x, 70);
}

TEST_F(TweenFixture, ATweenNeverWritesNaN) {
    double broken = std::nan("");
    rt::LogCapture log;
    std::vector<double> seen;
    // One bad end value drops only its own property; y still runs to 10.
    Tween::to(fish, 0.5, {{"x", std::nan("")}, {"y", 10}});
    // The getter hands out NaN as the start, so each value in between would be NaN too and is not
    // written; the end value needs no start and goes through.
    Tween::to(fish, 0.5, {{"broken", 50, {[&] { return broken; }, [&](double v) { seen.push_back(v); broken = v; }}}});
    Tween::to(fish, 0.5, {{"rotation", INFINITY}}, {.ease = Ease::elasticOut});
    frames(20);
    EXPECT_EQ(fish->x, 0);
    EXPECT_EQ(fish->y, 10);
    EXPECT_EQ(fish->rotation, 0);
    // A start that is not a number: nothing until the end value itself.
    EXPECT_EQ(seen, std::vector<double>{50});
    EXPECT_TRUE(log.contains("Tween: x is given no finite number"));
}

TEST_F(TweenFixture, BezierPathsStartAtTheTargetAndEndOnTheLastPoint) {
    // One control: a quadratic curve pulled toward (50, -100).
    Tween::to(fish, 1, {}, {.ease = Ease::linear, .bezier = {{{"x", 50}, {"y", -100}}, {{"x", 100}, {"y", 0}}}});
    frames(15);
    EXPECT_DOUBLE_EQ(fish->x, 50);
    EXPECT_DOUBLE_EQ(fish->y, -50);  // a quarter start, half control, a quarter end
    frames(15);
    EXPECT_EQ(fish->x, 100);
    EXPECT_EQ(fish->y, 0);

    // Three controls: three curves that join halfway between neighbouring controls; x, named only at the
    // end, goes straight.
    fish->x = fish->y = 0;
    Tween::to(fish, 1, {},
              {.ease = Ease::linear, .bezier = {{{"y", 10}}, {{"y", 30}}, {{"y", 50}}, {{"x", 8}, {"y", 60}}}});
    frames(10);
    // The joints lie at (10 + 30) / 2 = 20 and (30 + 50) / 2 = 40. Ten frames are 333 ms, a hair
    // short of the first third, hence the tolerance.
    EXPECT_NEAR(fish->y, 20, 0.1);  // the first joint
    frames(5);
    EXPECT_DOUBLE_EQ(fish->x, 4);
    // Middle of the second curve, from 20 to 40 with control 30: 5 + 15 + 10 = 30.
    EXPECT_DOUBLE_EQ(fish->y, 30);
    frames(15);
    EXPECT_EQ(fish->x, 8);
    EXPECT_EQ(fish->y, 60);
}

TEST_F(TweenFixture, OrientToBezierTurnsAlongThePath) {
    std::vector<double> angles;
    fish->rotation = 33;
    Tween::to(fish, 1, {},
              {.ease = Ease::linear,
               .bezier = {{{"x", 50}, {"y", -100}}, {{"x", 100}, {"y", 0}}},
               .orientToBezier = true,
               .onUpdate = [&] { angles.push_back(fish->rotation); }});
    EXPECT_EQ(fish->rotation, 33);
    frames(15);
    EXPECT_NEAR(fish->rotation, 0, 1e-9);  // level at the top of the arch
    frames(15);
    // The path sets out from (0, 0) toward (50, -100), a direction of about -63.4 degrees. The
    // first update is one frame in and has already turned by a degree or two, hence the 3.
    const double climb = std::atan2(-200, 100) * 180 / M_PI;
    EXPECT_NEAR(angles.front(), climb, 3);
    EXPECT_NEAR(angles.back(), -climb, 1e-9);  // arrives heading down
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_GT(angles[i], angles[i - 1]);

    // A rotation tweened along spins on top of the path's angle.
    fish->x = fish->y = 0;
    fish->rotation = 0;
    Tween::to(fish, 1, {{"rotation", 90}},
              {.ease = Ease::linear, .bezier = {{{"x", 100}, {"y", 0}}}, .orientToBezier = true});
    frames(15);
    EXPECT_NEAR(fish->rotation, 45, 1e-9);
}

TEST_F(TweenFixture, TintTweensBlendTheColourTransformAndAmountZeroTakesItOff) {
    Tween::to(fish, 1, {}, {.ease = Ease::linear, .tint = rt::Tint{0xFF0000, 0.5}});
    frames(15);
    // Half-way the amount is 0.25: the multiplier is 1 - 0.25 and the red offset 255 x 0.25 =
    // 63.75.
    EXPECT_DOUBLE_EQ(fish->color.redMultiplier, 0.75);
    EXPECT_DOUBLE_EQ(fish->color.redOffset, 255 * 0.25);
    EXPECT_EQ(fish->color.greenOffset, 0);
    EXPECT_EQ(fish->color.alphaMultiplier, 1);
    frames(15);
    EXPECT_EQ(fish->color, rt::ColorTransform::tint(0xFF0000, 0.5));

    auto redAgain = Tween::to(fish, 1, {}, {.tint = rt::Tint{0xFF0000, 1}});
    Tween::to(fish, 0.2, {}, {.tint = rt::Tint{0, 0}});  // a tint of its own: the red one is overwritten
    EXPECT_FALSE(redAgain->active());
    frames(6);
    EXPECT_TRUE(fish->color.isIdentity());
}

TEST_F(TweenFixture, NumbersOnRecordsTweenThroughAccessors) {
    struct Record {
        int coins = 0;
    } record;
    std::vector<int> shown;
    Tween::to(fish, 1, {{"coins", 100, rt::Accessor::of(record.coins)}},
              {.onUpdate = [&] { shown.push_back(record.coins); }});
    frames(1);
    EXPECT_EQ(record.coins, 6);  // 6.5 cut toward zero
    frames(29);
    EXPECT_EQ(record.coins, 100);
    // The name identifies it: a second tween of "coins" on the same target takes it over.
    Tween::to(fish, 1, {{"coins", 1e12, rt::Accessor::of(record.coins)}});
    frames(30);
    // 1e12 does not fit an int, so the accessor holds it at the largest one instead of letting the
    // conversion overflow.
    EXPECT_EQ(record.coins, 2147483647);
}

TEST_F(TweenFixture, FaultsAreLoggedAndTheRestRuns) {
    rt::LogCapture log;
    // The call returns a handle even without a target, already inactive, so callers can use it
    // without a null check.
    auto none = Tween::to(static_cast<rt::Object*>(nullptr), 1, {{"x", 1}});
    EXPECT_FALSE(none->active());
    none->kill();
    Tween::to(fish, 0.1, {{"fins", 3}, {"x", 3}});
    auto plain = std::make_shared<rt::Object>();
    Tween::to(plain, 0.1, {}, {.tint = rt::Tint{0xFF0000}});
    frames(4);
    EXPECT_EQ(fish->x, 3);
    EXPECT_TRUE(log.contains("Tween: no target"));
    EXPECT_TRUE(log.contains("no property fins"));
    EXPECT_TRUE(log.contains("no colour transform"));
}

TEST_F(TweenFixture, ACallbackMayKillItsOwnTween) {
    bool done = false;
    rt::TweenPtr self;
    // The lambda refers to self, which is filled only when the call returns; that works because no
    // callback runs inside the call.
    self = Tween::to(fish, 1, {{"x", 100}}, {.onUpdate = [&] { self->kill(); }, .onComplete = [&] { done = true; }});
    frames(40);
    EXPECT_FALSE(done);
    // The first update comes after 33 ms, when x is about 6.5, and it is also the last.
    EXPECT_LT(fish->x, 10);
    EXPECT_EQ(Tween::count(), 0u);
}

}  // namespace

namespace {

// A setter of the game's may itself kill or overwrite the tween that is calling it.
TEST_F(TweenFixture, ASetterThatKillsOrOverwritesItsOwnTweenIsSafe) {
    double level = 0;
    int writes = 0;
    rt::Accessor killing{[&] { return level; }, [&](double v) {
                             rt::Tween::killTweensOf(fish);
                             level = v;  // still inside the setter the kill came from
                             ++writes;
                         }};
    bool done = false;
    // The kill comes in the middle of this tween's own writing, so the tween has to outlive its
    // removal until the setter returns.
    rt::Tween::to(fish, 1, {{"level", 10, killing}, {"x", 10}}, {.onComplete = [&] { done = true; }});
    frames(5);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(done);
    EXPECT_EQ(rt::Tween::count(), 0u);

    level = 0;
    writes = 0;
    rt::Accessor retargeting{[&] { return level; }, [&](double v) {
                                 // Only the first write starts the new tween, which takes both
                                 // properties from the tween now calling. It uses a plain
                                 // accessor, so this setter is not entered again.
                                 if (writes == 0) rt::Tween::to(fish, 0.1, {{"level", 99, rt::Accessor::of(level)}, {"x", 1}});
                                 level = v;
                                 ++writes;
                             }};
    rt::Tween::to(fish, 1, {{"level", 10, retargeting}, {"x", 10}}, {.onComplete = [&] { done = true; }});
    frames(10);
    EXPECT_FALSE(done);
    // The old tween's value is still stored after the new one is made, yet 99 wins since the new
    // tween writes in later frames.
    EXPECT_EQ(level, 99);
    EXPECT_EQ(fish->x, 1);
}

}  // namespace
