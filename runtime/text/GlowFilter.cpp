#include "runtime/text/GlowFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt {
namespace {

// A box of `width` pixels centred on each pixel; its ends cover part of a pixel, so odd and even
// widths stay centred.
std::vector<float> boxKernel(double width) {
    double half = width / 2;
    int r = int(std::ceil(half - 0.5));
    std::vector<float> k(size_t(2 * r + 1));
    for (int i = -r; i <= r; ++i) {
        double lo = std::max(i - 0.5, -half), hi = std::min(i + 0.5, half);
        k[size_t(i + r)] = float(std::max(hi - lo, 0.0) / width);
    }
    return k;
}

// One pass along rows (step 1) or columns (step = width), zero outside.
void convolve(std::vector<float>& a, int w, int h, bool alongRows, const std::vector<float>& k) {
    int r = int(k.size() / 2);
    int n = alongRows ? w : h, lines = alongRows ? h : w;
    std::vector<float> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& { return alongRows ? a[size_t(line) * w + i] : a[size_t(i) * w + line]; };
        for (int i = 0; i < n; ++i) in[size_t(i)] = at(i);
        for (int i = 0; i < n; ++i) {
            float s = 0;
            for (int j = -r; j <= r; ++j) {
                int q = i + j;
                if (q >= 0 && q < n) s += in[size_t(q)] * k[size_t(j + r)];
            }
            out[size_t(i)] = s;
        }
        for (int i = 0; i < n; ++i) at(i) = out[size_t(i)];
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
    // Beyond a blur the size of the bitmap nothing changes but the cost.
    double bx = std::min(blurX * scale, 2.0 * width + 2), by = std::min(blurY * scale, 2.0 * height + 2);
    int passes = std::clamp(quality, 1, 3);
    for (int p = 0; p < passes; ++p) {
        if (bx > 1) convolve(a, width, height, true, boxKernel(bx));
        if (by > 1) convolve(a, width, height, false, boxKernel(by));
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
