#pragma once
// A simple player for the developer tools: each game frame it aims at the nearest fish it may eat,
// pushed away from fish that could bite it, and steers as a finger held down on the stage (the finger
// 100 px below the target, as the touch control puts the target above the finger), so the steering,
// the trail and the camera run as they do for a person. In the joystick's control mode it steers only
// by holding the joystick and moving the finger on it toward the target. On a boss level it keeps clear
// of the fighting boss and its ball, picks up shells and bites the beaten boss.
#include <cstdint>
#include <optional>

#include "runtime/gfx/Geometry.h"

class PassSceneView;

class AutoPilot {
public:
    static constexpr double DANGER_RADIUS = 200;  // fish that could bite push the target away within this
    static constexpr double DANGER_PUSH = 220;     // px, at the most
    static constexpr double PREY_RISK = 2;         // cost per px a prey lies inside a danger's radius
    static constexpr double LEAD = 150;            // px the target lies beyond the prey
    static constexpr double FINGER_BELOW = 100;    // the touch control aims this far above the finger
    static constexpr double JOYSTICK_PUSH = 50;    // px from the joystick's centre, inside its circle
    static constexpr double BOSS_SPAN = 200;       // a fighting boss counts as three dangers this tall
    static constexpr double SHELL_PULL = 300;      // a shell is worth this many px of detour

    // One game frame's decision: the pointer pressed (first time) or moved to the finger's stage point.
    void steer(PassSceneView& scene);
    // Lifts the finger, if down.
    void release();

    // The field point aimed at, or none when the player is not on the field.
    static std::optional<rt::Point> target(const PassSceneView& scene);

private:
    void steerByJoystick(PassSceneView& scene, rt::Point aim);
    bool _down = false;
    rt::Point _last;
};
