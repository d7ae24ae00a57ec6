#pragma once
// The order of work in one display frame. Modules register what they do each frame at their phase;
// the app's loop runs the phases in this order, once per display frame (30 per second):
//   Input      pointer, key and life-cycle events from the platform or a script
//   EnterFrame the ENTER_FRAME event, one snapshot of listeners across all objects
//   Clips      movie-clip playback and frame actions (after ENTER_FRAME, so that a listener added
//              when a clip starts sees the clip's first frame; see runtime/README.md)
//   Tweens     tweens step on the program clock
//   Timers     one-shot timers that are due
//   Network    web replies that arrived
//   Later      work completed on a later frame (loads, database statements, web replies), in post order
//   Render     the screen is drawn
#include <functional>

namespace rt {

enum class FramePhase { Input, EnterFrame, Clips, Tweens, Timers, Network, Later, Render };

class FrameHooks {
public:
    using Id = unsigned;
    static Id add(FramePhase phase, std::function<void()> fn);
    static void remove(Id id);
    static void run(FramePhase phase);
    // Every phase in order: one display frame.
    static void runFrame();
};

}  // namespace rt
