#pragma once
// The on-screen joystick of the fourth control mode. For now only its event source: the player fish
// listens here for "aimChanging" (AimingCirclePanelEvent); the panel around the skin's clip comes with
// the in-level screens.
#include "runtime/core/EventDispatcher.h"

class AimingCirclePanel : public rt::EventDispatcher {};
