/*
 * Taps a button at the centre of its stage bounds through the stage's own pointer input. Whether
 * the tap counts is decided by a hit test at that point, walked up the parents until the button or
 * the root is met.
 */
#include "dev/StageTap.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

namespace {

bool shown(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return o.stage() != nullptr;
}

bool within(const rt::DisplayObject* target, const rt::DisplayObject& button) {
    for (const rt::DisplayObject* p = target; p; p = p->parent())
        if (p == &button) return true;
    return false;
}

}  // namespace

bool tapOnStage(const std::shared_ptr<rt::DisplayObject>& button) {
    if (!button || !shown(*button)) return false;
    rt::Stage& stage = rt::stage();
    const rt::Rectangle box = button->getBounds(&stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // Asked before the tap: its handlers may close the panel, and the hit test would then see
    // another screen.
    const bool reaches = within(stage.targetAt(x, y).get(), *button);
    tapAt({x, y});
    return reaches;
}

void tapAt(rt::Point at) {
    rt::stage().pointerDown(at.x, at.y);
    rt::stage().pointerUp(at.x, at.y);
}

void clickOn(rt::EventDispatcher& on) {
    rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
    on.dispatchEvent(click);
}
