#pragma once
// One property's path through a bezier tween: from its start value, pulled toward the control values,
// to the last value. Two controls or more make a chain of quadratic curves joined at the midpoints
// between neighbouring controls, so the path is smooth and passes through neither control; the chain's
// curves share the tween's time equally. A path of only an end value is a straight line.
#include <vector>

namespace rt {

class BezierPath {
public:
    BezierPath() = default;
    // values: the controls, then the end.
    BezierPath(double start, const std::vector<double>& values);

    // t is eased progress: 0 the start, 1 the end; outside 0..1 (back, elastic) the end curves extend.
    double at(double t) const;
    // d(value)/dt: the direction of travel at t.
    double slope(double t) const;
    double end() const { return segments_.empty() ? 0 : segments_.back().c; }

private:
    struct Segment {
        double a, b, c;  // start, control, end
    };
    const Segment& segmentAt(double t, double& u) const;
    std::vector<Segment> segments_;
};

}  // namespace rt
