#pragma once
// Runs a function once, a number of game-clock milliseconds from now: on the first game frame at or
// after its time, in the order of adding. Pending calls keep their remaining time across a stop of the
// frame clock, since the game clock stands still, and cannot be cancelled.
//
// Each call names its owner; a call whose owner has been destroyed by then is skipped, as the event
// dispatcher skips such listeners. An owner of nullptr owns nothing and is always called.
//
// The owner is the object whose death makes the call pointless, not whoever happens to ask: a call that
// restarts the clock or ends a boss call belongs to the scene that lives on, never to a short-lived view
// (a tip, a card, an effect) that may be gone by then, which would leave the game stopped for good.
//
// A call that throws is logged and dropped; the other calls due on that frame still run.
#include <functional>

#include "core/base/MyArray.h"
#include "runtime/core/Object.h"

class FrameManagerEvent;

class DelayedCallBackUtil {
public:
    struct Entry {
        std::function<void()> doFun;
        double endTime = 0;  // game-clock time from which it is due
        rt::ObjectRef owner;
    };

    // The delay is cut toward zero to whole milliseconds, so 0.5 means 0 (the next game frame).
    static void add(std::function<void()> doFun, double delay, const rt::Object* owner);

    // Pending entries in order of adding.
    static inline MyArray<Entry> funArray;

    static void resetForTests();

private:
    static void onFrame(FrameManagerEvent& e);
};
