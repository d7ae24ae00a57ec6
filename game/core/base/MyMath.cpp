/*
 * Stateless helpers; distance and angle both work on coordinate differences after cutting.
 */
#include "core/base/MyMath.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"
#include "tool/util/FieldValue.h"

double MyMath::getDistance(double x1, double y1, double x2, double y2) {
    // Widened to double before subtracting, so that far-apart 32-bit values cannot overflow.
    double dx = static_cast<double>(toInt32(x2)) - toInt32(x1);
    double dy = static_cast<double>(toInt32(y2)) - toInt32(y1);
    return std::sqrt(dx * dx + dy * dy);
}

double MyMath::getAngle(double x1, double y1, double x2, double y2) {
    return atan2(static_cast<double>(toInt32(y2)) - toInt32(y1), static_cast<double>(toInt32(x2)) - toInt32(x1));
}

double MyMath::atan2(double y, double x) { return std::atan2(y, x) * 180 / std::numbers::pi; }

// For 1 to 3, a draw of 0.5 gives floor(1.5) + 1 = 2.
double MyMath::randRange(double min, double max) { return std::floor(rt::random() * (max - min + 1)) + min; }
