#pragma once
// A glow around what is drawn: its alpha, blurred, strengthened and tinted, laid under it. A text
// field applies the glows in its filters to its own raster, so the glow stays inside the field's box.
#include <cstdint>
#include <memory>

#include "runtime/display/BitmapFilter.h"

namespace rt {

class GlowFilter : public BitmapFilter {
public:
    uint32_t color;
    double alpha;
    double blurX, blurY;  // box widths in pixels
    double strength;
    int quality;          // passes of the box blur

    explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    bool operator==(const GlowFilter& o) const {
        return color == o.color && alpha == o.alpha && blurX == o.blurX && blurY == o.blurY &&
               strength == o.strength && quality == o.quality;
    }

    // In place on premultiplied ARGB32 pixels (Cairo's layout). scale: device pixels per field
    // pixel, so a glow drawn at twice the size blurs twice as far.
    void apply(uint8_t* data, int width, int height, int stride, double scale = 1) const;
};

}  // namespace rt
