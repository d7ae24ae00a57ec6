#pragma once
// A finger's tap on a shown button, for the developer tools: press and release at the button's centre
// through the stage's pointer input, so whatever lies over it (a mask, a panel still popping in whose
// children take no taps) gets the tap instead, as it would from a person.
#include <memory>

#include "runtime/gfx/Geometry.h"

namespace rt {
class DisplayObject;
class EventDispatcher;
}

// False, and no tap, when the button is missing, hidden or off the stage; otherwise taps and says
// whether the tap reached the button (or one of its children).
bool tapOnStage(const std::shared_ptr<rt::DisplayObject>& button);

// A press and release at a stage point, whatever lies there.
void tapAt(rt::Point stagePoint);

// A click sent straight to `on`, where a tap anywhere is the answer (a talk, the story, the field).
void clickOn(rt::EventDispatcher& on);
