/*
 * Computes eased progress from raw progress t in closed form, with no state between calls. Apart
 * from sine's, an in-out curve doubles t and uses one half-height formula before the midpoint and
 * another after it. Tween::render calls an ease only strictly between 0 and 1 and supplies the two
 * ends itself.
 */
#include "runtime/tween/Ease.h"

#include <cmath>

namespace rt {
namespace {
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPeriod = 0.3;
constexpr double kPeriodInOut = 0.3 * 1.5;
constexpr double kTwoPi = 2 * M_PI;
}  // namespace

double Ease::linear(double t) { return t; }

double Ease::quadIn(double t) { return t * t; }
double Ease::quadOut(double t) { return -t * (t - 2); }
// At 0.25, t doubles to 0.5 and gives 0.125; at 0.75 it becomes 1.5, then 0.5, and gives 0.875.
double Ease::quadInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t;
    t -= 1;
    return -0.5 * (t * (t - 2) - 1);
}

double Ease::quartIn(double t) { return t * t * t * t; }
double Ease::quartOut(double t) {
    t -= 1;
    return -(t * t * t * t - 1);
}
double Ease::quartInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t * t;
    t -= 2;
    return -0.5 * (t * t * t * t - 2);
}

double Ease::sineIn(double t) { return 1 - std::cos(t * M_PI / 2); }
double Ease::sineOut(double t) { return std::sin(t * M_PI / 2); }
double Ease::sineInOut(double t) { return -0.5 * (std::cos(M_PI * t) - 1); }

// The exponential curves never reach 0 or 1 on their own, so the ends are pinned.
double Ease::expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double Ease::expoOut(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
double Ease::expoInOut(double t) {
    if (t == 0) return 0;
    if (t == 1) return 1;
    t *= 2;
    if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
    return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
}

// Below t = kBack / (kBack + 1), about 0.63, the bracket is negative, so the value first dips
// under 0: about -0.088 at 0.5.
double Ease::backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double Ease::backOut(double t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
double Ease::backInOut(double t) {
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((kBackInOut + 1) * t - kBackInOut));
    t -= 2;
    return 0.5 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2);
}

// With amplitude 1 the phase shift is a quarter period.
double Ease::elasticIn(double t) {
    if (t == 0 || t == 1) return t;
    const double s = kPeriod / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * kTwoPi / kPeriod));
}
double Ease::elasticOut(double t) {
    if (t == 0 || t == 1) return t;
    const double s = kPeriod / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / kPeriod) + 1;
}
double Ease::elasticInOut(double t) {
    if (t == 0 || t == 1) return t;
    const double s = kPeriodInOut / 4;
    // t now runs from -1 to 1. Both branches tend to 0.5 at 0, so the halves join without a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * kTwoPi / kPeriodInOut));
    return std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / kPeriodInOut) * 0.5 + 1;
}

}  // namespace rt
