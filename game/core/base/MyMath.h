#pragma once
// Small maths on screen coordinates (y grows downward) and whole random numbers.

class MyMath {
public:
    // Between two points, each coordinate first cut toward zero to a 32-bit integer.
    static double getDistance(double x1, double y1, double x2, double y2);
    // Direction from point 1 to point 2 in degrees, -180 to 180 (90 is straight down); coordinates cut
    // as getDistance cuts them.
    static double getAngle(double x1, double y1, double x2, double y2);
    // The two-argument arc tangent in degrees.
    static double atan2(double y, double x);
    // floor(r * (max - min + 1)) + min, r from the program's random source in [0, 1): for whole bounds
    // a whole number from min to max inclusive.
    static double randRange(double min, double max);
};
