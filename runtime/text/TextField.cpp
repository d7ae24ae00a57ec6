#include "runtime/text/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/DrawTree.h"

namespace rt {
// Auto size may have moved the box's anchor: the platform moves x at once.
void TextField::settle() {
    double shift = block_.takeAutoSizeShift();
    if (shift != 0) setX(x() + shift);
}

void TextField::setText(std::string_view plain) {
    block_.setText(plain);
    settle();
}

void TextField::setHtmlText(std::string_view html) {
    block_.setHtmlText(html);
    settle();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    block_.setTextFormat(f, begin, end);
    settle();
}

void TextField::setTextColor(uint32_t rgb) { block_.setTextColor(rgb); }

void TextField::setAutoSize(TextFieldAutoSize a) {
    block_.setAutoSize(a);
    settle();
}

void TextField::setWordWrap(bool on) {
    block_.setWordWrap(on);
    settle();
}

void TextField::setWidth(double w) {
    block_.setWidth(w);
    settle();
}

void TextField::setHeight(double h) {
    block_.setHeight(h);
    settle();
}

std::vector<GlowFilter> TextField::glows() const {
    std::vector<GlowFilter> out;
    for (const BitmapFilterPtr& f : filters())
        if (auto* g = dynamic_cast<const GlowFilter*>(f.get())) out.push_back(*g);
    return out;
}

std::shared_ptr<const BitmapData> TextField::raster(double scale) const {
    double w = block_.width(), h = block_.height();
    if (!(scale > 0) || !std::isfinite(scale) || !(w > 0) || !(h > 0)) return nullptr;
    // A huge field shown large is rasterised as large as a bitmap may be, and stretched the rest.
    scale = std::min({scale, BitmapData::MAX_SIDE / w, BitmapData::MAX_SIDE / h});
    std::vector<GlowFilter> g = glows();
    if (cache_ && cacheScale_ == scale && cacheVersion_ == block_.version() && cacheGlows_ == g) return cache_;

    int pw = std::max(1, int(std::ceil(w * scale - 1e-6))), ph = std::max(1, int(std::ceil(h * scale - 1e-6)));
    auto bmp = std::make_shared<BitmapData>(pw, ph, true, 0);
    if (bmp->disposed() || !bmp->surface()) return nullptr;
    cairo_t* cr = cairo_create(bmp->surface());
    cairo_scale(cr, scale, scale);
    block_.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(bmp->surface());
    for (const GlowFilter& glow : g) glow.apply(bmp->data(), pw, ph, bmp->stride(), scale);
    cairo_surface_mark_dirty(bmp->surface());
    bmp->markChanged();
    ++rasterCount_;
    cache_ = bmp;
    cacheScale_ = scale;
    cacheVersion_ = block_.version();
    cacheGlows_ = std::move(g);
    return cache_;
}

void TextField::drawContent(const DrawState& state, DrawList& out) const {
    auto bmp = raster(rasterScale(state.matrix));
    if (!bmp) return;
    // Exactly one over the scale it was made at (a huge field's may be smaller than asked), so a
    // raster made for the screen's scale lands pixel for pixel; its last pixel may reach past the box.
    double s = cacheScale_;
    DrawState st = state;
    // Unrotated text lands on whole device pixels, so its raster maps one to one and stays crisp.
    if (st.matrix.b == 0 && st.matrix.c == 0) {
        st.matrix.tx = std::round(st.matrix.tx);
        st.matrix.ty = std::round(st.matrix.ty);
    }
    emitBitmap(st, bmp, bmp->rect(), Matrix::scaling(1 / s, 1 / s), true, out);
}

}  // namespace rt
