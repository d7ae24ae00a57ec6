#pragma once
// What the application loop drives: platform input in, the frame's DrawList out. The stage of the
// display tree implements it; tests and the placeholder screen implement it too.
// Points are in stage pixels (1024 x 768, origin top-left), already mapped back from the window.
#include "runtime/gfx/DrawList.h"
#include "runtime/gfx/Geometry.h"

namespace rt {

class StageLink {
public:
    virtual ~StageLink() = default;

    virtual void pointerDown(Point p, int pointerId) {}
    virtual void pointerMove(Point p, int pointerId) {}
    virtual void pointerUp(Point p, int pointerId) {}
    virtual void pointerLeave() {}
    // The back key; false when a handler prevented its default (leaving the application).
    virtual bool backKey() { return true; }
    virtual void activate() {}
    virtual void deactivate() {}
    // The window is closing; false when a handler prevented it.
    virtual bool exiting() { return true; }

    // The content of this frame, in drawing order, in stage pixels.
    virtual void drawList(DrawList& out) = 0;
};

}  // namespace rt
