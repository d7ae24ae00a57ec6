#pragma once
// What the application loop drives: platform input in, the frame's DrawList out. DisplayStageLink joins
// it to the display tree's stage (the default); tests implement it to see what the loop delivers.
// Points are in stage pixels (1024 x 768, origin top-left), already mapped back from the window.
#include <optional>
#include <string>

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
    // Other keys, as the platform's key codes (letters upper case, Enter 13, Space 32).
    virtual void keyDown(unsigned keyCode) {}
    virtual void activate() {}
    virtual void deactivate() {}
    // The window is closing; false when a handler prevented it.
    virtual bool exiting() { return true; }
    // The stage asked the application to end (the platform's exit()).
    virtual bool quitRequested() const { return false; }

    // For scripts: the centre of the first object that `path` (instance names joined by '/') names on the
    // stage, shown with all its parents; none when there is none.
    virtual std::optional<Point> centreOf(const std::string& path) const { return std::nullopt; }

    // The content of this frame, in drawing order, in stage pixels.
    virtual void drawList(DrawList& out) = 0;
};

}  // namespace rt
