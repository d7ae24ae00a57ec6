#pragma once
// The one stage of the program: 1024 x 768 design pixels, 30 frames per second, black, origin at the
// top left; the window stretches it on both axes, so it never resizes (RESIZE exists for tests).
//
// The app loop feeds input here in stage coordinates. Pointer events go to the topmost object under
// the pointer that takes input (visible, not a mask, inside every scroll rectangle and mask above it,
// honouring mouseEnabled and mouseChildren), else to the stage, and bubble up to the stage. For one
// release: MOUSE_UP (bubbled to the stage), then CLICK if the press was on the same object, then
// TOUCH_TAP. Life-cycle events (ACTIVATE, DEACTIVATE, EXITING) are sent on the stage.
#include <memory>
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class Sprite;

class Stage : public DisplayObjectContainer {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;
    static constexpr int FRAME_RATE = 30;
    static constexpr uint32_t COLOR = 0x000000;

    // The stage (made on first use). Tests call reset() for a fresh one.
    static const std::shared_ptr<Stage>& instance();
    static void reset();

    int stageWidth() const { return WIDTH; }
    int stageHeight() const { return HEIGHT; }
    int frameRate() const { return FRAME_RATE; }
    uint32_t color() const { return COLOR; }

    // --- input, in stage coordinates ---
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void pointerLeave();
    // Returns true when no handler prevented the default: the application should go back (quit).
    bool backKey();
    void keyDown(unsigned keyCode);
    void activate();
    void deactivate();
    // The window is closing. Returns false if a handler prevented it.
    bool exiting();
    // Asks the loop to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Point pointer() const { return pointer_; }
    bool pointerInside() const { return pointerInside_; }
    bool pointerPressed() const { return pressed_; }
    // The object pointer events would target at a stage point (this stage when nothing else).
    std::shared_ptr<DisplayObject> targetAt(double x, double y);

    // Accepted and kept; taps are sent whatever it says.
    std::string multitouchInputMode = "none";
    // The keyboard focus: kept (never dangling), not used; keys always go to the stage.
    DisplayObject* focus() const { return const_cast<DisplayObject*>(static_cast<const DisplayObject*>(focus_.get())); }
    void setFocus(const DisplayObject* o) { focus_ = ObjectRef(o); }
    bool stageFocusRect = false;

    // Display frames rendered so far (clips show each frame they enter at least once).
    static uint64_t framesRendered();

private:
    friend class Sprite;
    void startDrag(Sprite* s, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag(const Sprite* s);
    void updateDrag();
    void updateRollOver(const std::shared_ptr<DisplayObject>& target);

    Point pointer_;
    bool pointerInside_ = false;
    bool pressed_ = false;
    bool quitRequested_ = false;
    ObjectRef focus_;
    std::weak_ptr<DisplayObject> downTarget_;
    std::vector<std::weak_ptr<DisplayObject>> overChain_;
    struct Drag {
        std::weak_ptr<DisplayObject> sprite;
        Point offset;
        std::optional<Rectangle> bounds;
    };
    std::optional<Drag> drag_;
};

using StagePtr = std::shared_ptr<Stage>;
inline Stage& stage() { return *Stage::instance(); }

}  // namespace rt
