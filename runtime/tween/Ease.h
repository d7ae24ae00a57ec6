#pragma once
// The standard easing equations, as progress 0..1 -> eased progress (0 at 0, 1 at 1; back and elastic
// overshoot in between). Any captureless function of the same shape works as an ease too.
namespace rt {

using EaseFn = double (*)(double t);

struct Ease {
    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);  // the default of every tween
    static double quadInOut(double t);

    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);

    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);

    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);

    // Overshoot 1.70158: about 10 % past the end.
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    // Amplitude 1, period 0.3 (0.45 for in-out).
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

}  // namespace rt
