#pragma once
// A simple player for the developer tools: each game frame it aims at the nearest fish it may eat,
// pushed away from fish that could bite it, and steers as a finger held down on the stage (the finger
// 100 px below the target, as the touch control puts the target above the finger), so the steering,
// the trail and the camera run as they do for a person. In the joystick's control mode it steers only
// by holding the joystick and moving the finger on it toward the target. It keeps clear of bombs and
// jellyfish, takes the pickups worth a detour, leaves prey it cannot reach (the strip at the bottom
// that a finger 100 px below cannot reach) or has chased too long, and casts as a player does: the
// speed-up by a double tap on the scene, other magic by a tap on its slot of the magic bar. On a boss
// level it keeps clear of the fighting boss and its ball, picks up shells and bites the beaten boss.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/gfx/Geometry.h"

class MonsterView;
class PassSceneView;

class AutoPilot {
public:
    static constexpr double DANGER_RADIUS = 200;  // fish that could bite push the target away within this
    static constexpr double DANGER_PUSH = 220;     // px, at the most
    static constexpr double PREY_RISK = 2;         // cost per px a prey lies inside a danger's radius
    static constexpr double LEAD = 150;            // px the target lies beyond the prey
    static constexpr double FINGER_BELOW = 100;    // the touch control aims this far above the finger
    static constexpr double JOYSTICK_PUSH = 50;    // px from the joystick's centre, inside its circle
    static constexpr double REACH_SLACK = 25;      // px a prey may lie past the reachable aim (the body's reach)
    static constexpr double PATIENCE_MS = 6000;    // a prey chased this long is left alone
    static constexpr double IGNORE_MS = 8000;      // for this long
    static constexpr double BOSS_SPAN = 200;       // a fighting boss counts as three dangers this tall
    static constexpr double SHELL_PULL = 300;      // a shell is worth this many px of detour

    // One game frame's decision: the pointer pressed (first time) or moved to the finger's stage point.
    void steer(PassSceneView& scene);
    // Lifts the finger, if down.
    void release();

    // Casts a magic as a player would: 101 by a double tap on the scene, another by a tap on its slot,
    // one without a slot through the scene's gate. The finger is lifted first.
    void cast(PassSceneView& scene, int32_t skillID);

    // The field point aimed at, or none when the player is not on the field.
    std::optional<rt::Point> target(const PassSceneView& scene);

private:
    void steerByJoystick(PassSceneView& scene, rt::Point aim);
    bool _down = false;
    rt::Point _last;
    // Held weakly, not by address: a fish born where an eaten one lay is another fish.
    std::weak_ptr<const MonsterView> _prey;  // the fish chased, since _preySince
    double _preySince = 0;
    struct Ignored {
        std::weak_ptr<const MonsterView> fish;
        double until;
    };
    std::vector<Ignored> _ignored;  // fish left alone a while
};
