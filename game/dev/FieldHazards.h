#pragma once
// What the autoplay pilot sees of the level events besides the fish: bombs falling and jellyfish
// rising (where they are and where they will be shortly: the pilot steers clear of both), and the
// pickups worth a detour (hearts while below full health, clocks when time runs short, magic bubbles).
#include <vector>

#include "runtime/gfx/Geometry.h"

class PassSceneView;

struct FieldHazards {
    static constexpr double LOOK_AHEAD_FRAMES = 20;   // a bomb's or jellyfish's path this far ahead is danger
    static constexpr double CLOCK_WANTED_SHARE = 0.5; // clocks are taken once less than this share of time is left

    std::vector<rt::Point> dangers;  // field points, each as dangerous as a fish that bites
    struct Pickup {
        rt::Point at;
        double worth;  // px of detour it is worth
    };
    std::vector<Pickup> pickups;

    static FieldHazards of(const PassSceneView& scene);
};
