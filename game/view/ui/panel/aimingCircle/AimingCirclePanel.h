#pragma once
// The on-screen joystick of the fourth control mode. For now the panel around its skin clip (the
// player fish listens here for "aimChanging"); its screen fills it.
#include "view/ui/panel/BasePanel.h"

class AimingCirclePanel : public BasePanel {
public:
    explicit AimingCirclePanel(const rt::MovieClipPtr& clip) { init(clip); }
};
