#pragma once
// The in-level HUD, its joystick and its buff row, in uiSkin.kpa.
#include "tools/packgen/Library.h"

namespace pack {

// passScenePanel_mc at the stage's origin: the top bar (pause and settings buttons, gold, shells, time),
// the strip for ten hearts at y 33, the progress bar with three head holders and two marks, the time
// warning's digits (24 px apart, origin on their vertical middle), the magic bar of five slots 110 px
// apart, and eight lose-heart tips centred on their origin. No full-screen back.
Clip hudPanel(Library& lib);
// aimingCirclePanel_mc: origin at the circle's centre; child 0 a translucent disc, ball_mc at (0, 0).
Clip joystickPanel(Library& lib);

}  // namespace pack
