#pragma once
// The game's main loop and its clock. While it runs, instance() sends one FrameManagerEvent::ON_FRAME
// per display frame (off its own ENTER_FRAME); everything that acts over game time listens there.
// stop() pauses the game as a whole: no game frames, a game clock that stands still, and every tween
// that exists at that moment paused (tweens made during the pause, such as a dialog's, run). The clock
// never goes back.
//
// Subscribing: FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &X::onFrame),
// with onFrame(FrameManagerEvent&). Periodic work acts when enterFrameTimes() % N == 0.
#include <cstdint>
#include <memory>

#include "runtime/display/DisplayObject.h"

class FrameManager : public rt::DisplayObject {
public:
    // The one clock: a second raises "帧管理器不能被实例化！" through DebugUtil::throwError.
    FrameManager();
    ~FrameManager() override;

    // The frame event's source: made by the first start (or the first caller that needs it, so that a
    // subscription before the first start is no null reference) and never replaced.
    static const std::shared_ptr<FrameManager>& instance();

    static void start();
    static void stop();
    // The game clock in whole milliseconds: the program clock less the time spent stopped.
    static double curTime();

    static bool running() { return _running; }
    // Frame events sent so far: 1 during the first; it does not move while stopped.
    static int64_t enterFrameTimes() { return _enterFrameTimes; }
    // Program-clock time of the latest stop; 0 until the first.
    static double stopTime() { return _stopTime; }

    // Back to the state at load: no instance, not started, nothing paused.
    static void resetForTests();

private:
    static std::shared_ptr<FrameManager>& slot();
    static void hookTick();
    static void unhookTick();
    static void onTick();
    void onEnterFrame(rt::Event&);

    static inline bool _made = false;
    static inline bool _running = false;
    static inline bool _everStopped = false;
    static inline double _stopTime = 0;
    static inline double _stopTimeDelay = 0;  // the sum of every finished stop-to-start span
    static inline int64_t _enterFrameTimes = 0;
};
