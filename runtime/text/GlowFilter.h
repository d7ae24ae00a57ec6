#pragma once
// A glow around what is drawn: its alpha, blurred, strengthened and tinted, laid under it. Applied
// where a field is rasterised into a bitmap; the glow stays inside the bitmap (cut to the box).
#include <cstdint>

namespace rt {

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;  // box widths in pixels
    double strength = 2;
    int quality = 1;              // passes of the box blur

    // In place on premultiplied ARGB32 pixels (Cairo's layout). scale: device pixels per field
    // pixel, so a glow drawn at twice the size blurs twice as far.
    void apply(uint8_t* data, int width, int height, int stride, double scale = 1) const;
};

}  // namespace rt
