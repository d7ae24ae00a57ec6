/*
 * Pure position maths: both functions give one point per fish in index order and keep no state
 * between calls.
 */
#include "core/ai/HerdFormation.h"

#include <cmath>
#include <numbers>

namespace {
// Rows of 0 or 1 must skip the division: row - 1 would wrap or be zero.
int32_t spacing(size_t row, double W) { return row > 1 ? int32_t(W / double(row - 1)) : 0; }
}  // namespace

std::vector<rt::Point> HerdFormation::lines(size_t n, double W, double top, double bottom) {
    // Five fish split 3 and 2; with W 900 the spacings are 450 and 900, so both rows end at x 900.
    const size_t upper = (n + 1) / 2, lower = n - upper;
    const int32_t topSpacing = spacing(upper, W), bottomSpacing = spacing(lower, W);
    std::vector<rt::Point> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < upper) out.push_back({double(int64_t(i) * topSpacing), double(int32_t(top))});
        else out.push_back({double(int64_t(i - upper) * bottomSpacing), double(int32_t(bottom))});
    }
    return out;
}

std::vector<rt::Point> HerdFormation::ring(size_t n, double cx, double cy, double radius) {
    std::vector<rt::Point> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * double(i) / double(n);
        out.push_back({double(int32_t(cx + radius * std::cos(a))), double(int32_t(cy + radius * std::sin(a)))});
    }
    return out;
}
