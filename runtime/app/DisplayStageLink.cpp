#include "runtime/app/DisplayStageLink.h"

#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"

namespace rt {

void DisplayStageLink::pointerDown(Point p, int id) {
    if (primary_ >= 0 && primary_ != id) return;
    primary_ = id;
    stage().pointerDown(p.x, p.y);
}

void DisplayStageLink::pointerMove(Point p, int id) {
    if (primary_ >= 0 && primary_ != id) return;
    stage().pointerMove(p.x, p.y);
}

void DisplayStageLink::pointerUp(Point p, int id) {
    if (primary_ != id) return;
    primary_ = -1;
    stage().pointerUp(p.x, p.y);
}

void DisplayStageLink::pointerLeave() { stage().pointerLeave(); }
bool DisplayStageLink::backKey() { return stage().backKey(); }
void DisplayStageLink::keyDown(unsigned keyCode) { stage().keyDown(keyCode); }
void DisplayStageLink::activate() { stage().activate(); }
void DisplayStageLink::deactivate() { stage().deactivate(); }
bool DisplayStageLink::exiting() { return stage().exiting(); }
bool DisplayStageLink::quitRequested() const { return stage().quitRequested(); }

void DisplayStageLink::drawList(DrawList& out) {
    DrawList list = drawStage();
    if (out.empty()) out = std::move(list);
    else out.insert(out.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

}  // namespace rt
