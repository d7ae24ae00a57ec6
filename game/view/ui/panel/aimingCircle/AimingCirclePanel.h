#pragma once
// The on-screen joystick of the fourth control mode. For now only its event source: the player fish
// listens here for "aimChanging" (AimingCirclePanelEvent); the panel around the skin's clip comes with
// the in-level screens. The level scene shows it or hides it at each level start.
#include "runtime/core/EventDispatcher.h"

class AimingCirclePanel : public rt::EventDispatcher {
public:
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }

private:
    bool _visible = false;
};
