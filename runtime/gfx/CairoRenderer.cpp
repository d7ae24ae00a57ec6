/*
 * Draws a list of bitmap items into a BitmapData through a Cairo context. The context lives as
 * long as the renderer, and the destructor marks the target changed, so its version moves once
 * drawing is over. Each item sets its own clip, matrix and source between a save and a restore, so
 * nothing leaks into the next. Colour transforms that Cairo cannot apply while painting are worked
 * out pixel by pixel first.
 */
#include "runtime/gfx/CairoRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

uint8_t clampByte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

// A matrix without an inverse would put the Cairo context into an error state that lasts, and
// later items would not be drawn either.
bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// alphaMultiplier is left out on purpose: painting with a constant alpha can handle it, while an
// offset needs work on each pixel.
bool onlyAlpha(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 && c.redOffset == 0 &&
           c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

}  // namespace

// Works on straight colour, then premultiplies again. With a red multiplier of 0.5, 0x80800000 is
// read as 0x80FF0000, red becomes 128, and the result is 0x80400000.
uint32_t applyColorTransform(uint32_t p, const ColorTransform& ct) {
    uint32_t s = unpremultiply(p);
    double a = double(s >> 24), r = double((s >> 16) & 0xFF), g = double((s >> 8) & 0xFF), b = double(s & 0xFF);
    uint32_t out = uint32_t(clampByte(a * ct.alphaMultiplier + ct.alphaOffset)) << 24 |
                   uint32_t(clampByte(r * ct.redMultiplier + ct.redOffset)) << 16 |
                   uint32_t(clampByte(g * ct.greenMultiplier + ct.greenOffset)) << 8 |
                   uint32_t(clampByte(b * ct.blueMultiplier + ct.blueOffset));
    return premultiply(out);
}

// A disposed target leaves cr_ null, and draw() then does nothing. The target is kept by reference
// and must outlive the renderer.
CairoRenderer::CairoRenderer(BitmapData& target) : target_(target) {
    if (!target.disposed()) cr_ = cairo_create(target.surface());
}

CairoRenderer::~CairoRenderer() {
    if (!cr_) return;
    cairo_destroy(cr_);
    target_.markChanged();
}

void CairoRenderer::render(BitmapData& target, const DrawList& list) {
    CairoRenderer r(target);
    r.draw(list);
}

void CairoRenderer::draw(const DrawList& list) {
    for (const DrawItem& item : list) draw(item);
}

void CairoRenderer::draw(const DrawItem& item) {
    if (!cr_ || !item.bitmap || item.bitmap->disposed() || !invertible(item.transform)) return;
    const BitmapData& bmp = *item.bitmap;
    Rectangle src = item.source.intersection(bmp.rect());
    if (src.isEmpty()) return;
    const ColorTransform& ct = item.color;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (onlyAlpha(ct) && alpha <= 0) return;

    cairo_save(cr_);
    // Set before the item's matrix is applied, because the clip is given in target pixels.
    if (item.clip) {
        Rectangle c = *item.clip;
        if (c.isEmpty()) {
            cairo_restore(cr_);
            return;
        }
        // Clips are whole target pixels on both renderers.
        double l = std::round(c.x), t = std::round(c.y), r = std::round(c.right()), b = std::round(c.bottom());
        cairo_rectangle(cr_, l, t, r - l, b - t);
        cairo_clip(cr_);
    }
    const Matrix& m = item.transform;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr_, &cm);

    // Colour changes beyond alpha go through a transformed copy of the source rectangle; so does a
    // bitmap drawn into itself, which must read what it held before.
    cairo_surface_t* tinted = nullptr;
    const bool self = &bmp == &target_;
    if (onlyAlpha(ct) && !self) {
        cairo_set_source_surface(cr_, bmp.surface(), 0, 0);
    } else {
        int sx = int(std::floor(src.x)), sy = int(std::floor(src.y));
        // Rounds outwards to whole pixels so partly covered ones are included: 2.5 to 5.25 gives
        // sx = 2 and sw = 4.
        int sw = int(std::ceil(src.right())) - sx, sh = int(std::ceil(src.bottom())) - sy;
        tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
        cairo_surface_flush(tinted);
        uint8_t* out = cairo_image_surface_get_data(tinted);
        int outStride = cairo_image_surface_get_stride(tinted);
        const uint8_t* in = bmp.data();
        for (int y = 0; y < sh; ++y) {
            auto* o = reinterpret_cast<uint32_t*>(out + y * outStride);
            auto* i = reinterpret_cast<const uint32_t*>(in + (sy + y) * bmp.stride()) + sx;
            if (onlyAlpha(ct)) std::copy(i, i + sw, o);
            else
                for (int x = 0; x < sw; ++x) o[x] = applyColorTransform(i[x], ct);
        }
        cairo_surface_mark_dirty(tinted);
        // Placed at sx, sy so that the copy lines up with bitmap coordinates and both branches
        // share the code below.
        cairo_set_source_surface(cr_, tinted, sx, sy);
        // The transform has already applied the alpha multiplier; painting with it again would
        // fade the item twice.
        if (!onlyAlpha(ct)) alpha = 1;
    }
    cairo_pattern_t* pat = cairo_get_source(cr_);
    // Pad rather than fade to transparent at the edges, as a clamped GL texture samples.
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, item.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Padding extends the edge pixels without limit, so the paint must be confined to the source
    // rectangle.
    cairo_rectangle(cr_, src.x, src.y, src.width, src.height);
    cairo_clip(cr_);
    if (alpha >= 1) cairo_paint(cr_);
    else cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    if (tinted) cairo_surface_destroy(tinted);
}

}  // namespace rt
