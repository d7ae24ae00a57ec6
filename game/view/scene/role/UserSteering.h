#pragma once
// The player fish's steering as plain arithmetic: where a move order puts the target, and one game
// frame of swimming toward it. UserView applies these to itself; tests drive them directly.
#include <cstdint>

namespace UserSteering {

// Finger and joystick offsets.
constexpr double FINGER_LEAD_Y = 100;   // the target sits this far above the finger
constexpr double TILT_GAIN = 300;       // px per g of tilt
constexpr double JOYSTICK_GAIN = 3;     // px per px of knob offset
// Reversed controls: a point closer than this is mirrored through the fish at half its distance.
constexpr double REVERSE_REACH = 300;
constexpr double REVERSE_FACTOR = 1.5;
constexpr double REVERSE_EDGE = 100;    // a mirrored target nearer the left or top edge than this ...
constexpr double REVERSE_PUSH = 200;    // ... is put this far in; the right and bottom edges clamp here
// Poison: the target is thrown up to this far beyond the point, and POISON_BACK before it.
constexpr double POISON_SPREAD_X = 500;
constexpr double POISON_SPREAD_Y = 300;
constexpr double POISON_BACK = 100;
// Steering: each frame covers v / (EASE_DISTANCE + d) of the gap; within ARRIVE_DISTANCE it lands.
constexpr double EASE_DISTANCE = 500;
constexpr int ARRIVE_DISTANCE = 1;

struct Point {
    int32_t x = 0, y = 0;
};

// What a move order to (x, y) is judged by.
struct MoveOrder {
    double x = 0, y = 0;          // the point asked for
    double fishX = 0, fishY = 0;  // where the fish is
    Point end;                    // the target in force
    bool reversed = false;        // curse 306
    bool poisoned = false;        // curse 305
    int32_t fieldWidth = 0, fieldHeight = 0;
};

// The new target. randomX and randomY are uniform in [0, 1) and only read when poisoned.
Point target(const MoveOrder& order, double randomX, double randomY);

struct Step {
    double x = 0, y = 0;
    bool arrived = false;  // placed on the target this frame
};

// One game frame from (x, y) toward end at a speed sum of v px a frame (0 moves nothing).
Step step(double x, double y, Point end, double v);

}  // namespace UserSteering
