/*
 * Evaluates a smooth one-dimensional curve from a start through a list of values, built from
 * quadratic Bezier segments that each take an equal share of t. at() gives the position and
 * slope() its rate of change over t, both through segmentAt().
 */
#include "runtime/tween/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace rt {

BezierPath::BezierPath(double start, const std::vector<double>& values) {
    std::vector<double> p;
    p.reserve(values.size() + 1);
    p.push_back(start);
    p.insert(p.end(), values.begin(), values.end());
    const size_t n = p.size();
    if (n == 1) {
        segments_.push_back({start, start, start});
    } else if (n == 2) {
        segments_.push_back({p[0], (p[0] + p[1]) / 2, p[1]});
    } else if (n == 3) {
        segments_.push_back({p[0], p[1], p[2]});
    } else {
        // Inner values only pull the curve, and the segments join halfway between them, which
        // keeps the direction continuous. Start 0 with 10, 20, 30 gives (0, 10, 15) and (15, 20,
        // 30).
        segments_.push_back({p[0], p[1], (p[1] + p[2]) / 2});
        for (size_t i = 2; i < n - 2; ++i) segments_.push_back({segments_.back().c, p[i], (p[i] + p[i + 1]) / 2});
        segments_.push_back({segments_.back().c, p[n - 2], p[n - 1]});
    }
}

// Needs at least one segment. With two, t = 0.75 scales to 1.5: segment 1, u = 0.5. Outside 0 to 1
// the end segment is extended.
const BezierPath::Segment& BezierPath::segmentAt(double t, double& u) const {
    const double count = static_cast<double>(segments_.size());
    const double scaled = t * count;
    size_t i = 0;
    if (std::isfinite(scaled)) i = static_cast<size_t>(std::clamp(std::floor(scaled), 0.0, count - 1));
    u = scaled - static_cast<double>(i);
    return segments_[i];
}

double BezierPath::at(double t) const {
    if (segments_.empty()) return 0;
    // Returns the end value exactly, free of rounding.
    if (t == 1) return segments_.back().c;
    double u;
    const Segment& s = segmentAt(t, u);
    return s.a + u * (2 * (1 - u) * (s.b - s.a) + u * (s.c - s.a));
}

double BezierPath::slope(double t) const {
    if (segments_.empty()) return 0;
    double u;
    const Segment& s = segmentAt(t, u);
    // u runs count times as fast as t, hence the factor.
    return 2 * ((1 - u) * (s.b - s.a) + u * (s.c - s.b)) * static_cast<double>(segments_.size());
}

}  // namespace rt
