#pragma once
// The camera of a common level: the scene slides a tenth of the way toward centring the player on
// each of the player's moves, and never shows outside the field. Only a horizontal step of more than a
// pixel moves it, so steering straight up or down leaves it where it settled.
#include "runtime/gfx/Geometry.h"

namespace SceneCamera {

inline constexpr double FIELD_MARGIN = 20;  // the player stays this far inside the field's edges
inline constexpr double FOLLOW = 10;        // the scene moves 1/FOLLOW of the way each step

// The player's position kept inside the field.
rt::Point clampPlayer(rt::Point player, double fieldWidth, double fieldHeight);

// The scene's new position after a move of the player to `target` (its position before clamping).
rt::Point follow(rt::Point scene, rt::Point target, double fieldWidth, double fieldHeight, double stageWidth,
                 double stageHeight);

}  // namespace SceneCamera
