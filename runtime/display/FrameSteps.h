#pragma once
// The display tree's share of each display frame, registered with FrameHooks on first use:
//   EnterFrame  one ENTER_FRAME snapshot across every object that listens, on the stage or not,
//               in the order the objects first subscribed; then every object gets it
//   Clips       playing clips on the stage step one frame (parents before children)
//   Render      counts the frame as shown
#include <cstdint>

namespace rt {

class DisplayObject;

namespace frameSteps {
void ensureRegistered();
void listen(DisplayObject* o);
void unlisten(DisplayObject* o);
// The two steps on their own (runFrame calls them through FrameHooks).
void sendEnterFrame();
void stepClips();
uint64_t framesRendered();
}  // namespace frameSteps

}  // namespace rt
