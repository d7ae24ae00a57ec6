#include "runtime/text/GlowFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt {
namespace {

// A box of `width` pixels centred on each pixel: whole pixels inside weigh 1/width, the two ends
// the part of a pixel they cover, so odd and even widths stay centred. Running sums keep the cost
// independent of the width.
void boxBlur(std::vector<float>& a, int w, int h, bool alongRows, double width) {
    double half = width / 2;
    int r = int(std::ceil(half - 0.5));
    double inner = 1 / width, end = (half - (r - 0.5)) / width;
    int n = alongRows ? w : h, lines = alongRows ? h : w;
    std::vector<double> sum(static_cast<size_t>(n) + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& { return alongRows ? a[size_t(line) * w + i] : a[size_t(i) * w + line]; };
        auto value = [&](int i) { return i >= 0 && i < n ? double(at(i)) : 0.0; };
        for (int i = 0; i < n; ++i) sum[size_t(i) + 1] = sum[size_t(i)] + at(i);
        auto prefix = [&](int i) { return sum[size_t(std::clamp(i, 0, n))]; };  // sum of [0, i)
        std::vector<double> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double middle = prefix(i + r) - prefix(i - r + 1);  // [i-r+1, i+r-1]
            out[size_t(i)] = r == 0 ? value(i) : inner * middle + end * (value(i - r) + value(i + r));
        }
        for (int i = 0; i < n; ++i) at(i) = float(out[size_t(i)]);
    }
}

}  // namespace

void GlowFilter::apply(uint8_t* data, int width, int height, int stride, double scale) const {
    if (!data || width <= 0 || height <= 0 || !(alpha > 0) || !(strength > 0) || !std::isfinite(scale) || !(scale > 0))
        return;
    std::vector<float> a(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) a[size_t(y) * width + x] = float(row[x] >> 24) / 255.f;
    }
    // Beyond a blur the size of the bitmap only the strength changes; keep the numbers small.
    double bx = std::min(blurX * scale, 4.0 * width + 4), by = std::min(blurY * scale, 4.0 * height + 4);
    int passes = std::clamp(quality, 1, 3);
    for (int p = 0; p < passes; ++p) {
        if (bx > 1) boxBlur(a, width, height, true, bx);
        if (by > 1) boxBlur(a, width, height, false, by);
    }
    double ga = std::min(alpha, 1.0);
    double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            double g = std::min(double(a[size_t(y) * width + x]) * strength, 1.0) * ga;  // glow alpha 0..1
            if (g <= 0) continue;
            uint32_t s = row[x];
            double keep = 1 - double(s >> 24) / 255;  // the glow shows where the source does not
            auto ch = [&](int sh, double c) {
                return uint32_t(std::min(255.0, double((s >> sh) & 0xFF) + c * g * keep + 0.5)) << sh;
            };
            row[x] = ch(24, 255) | ch(16, cr) | ch(8, cg) | ch(0, cb);
        }
    }
}

}  // namespace rt
