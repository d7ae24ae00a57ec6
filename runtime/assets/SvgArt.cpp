/*
 * Turns SVG text into bitmaps through librsvg and cairo and serves them to both drawing and hit
 * testing. Parsing only measures the document; the first raster rebuilds the tree from the kept
 * text, renders it and files the result under its scale in three maps that share that key. An art
 * that keeps a raster enters a process-wide set, and raster requests sweep that set to free what
 * has gone stale. Nothing here is locked, so calls must come from one thread.
 */
#include "runtime/assets/SvgArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/display/DrawTree.h"

namespace rt {
namespace {

constexpr double MAX_SIZE = 8192;  // local units; beyond this a document is refused
constexpr int64_t SWEEP_MS = 1000;

// The art holding rasters now, for the sweep.
std::set<const SvgArt*>& holding() {
    static auto* arts = new std::set<const SvgArt*>;  // never destroyed: art outlives statics at exit
    return *arts;
}

}  // namespace

std::shared_ptr<SvgArt> SvgArt::parse(std::string_view svg, Point origin, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        error = std::string("not an SVG document (") + (err ? err->message : "unreadable") + ")";
        if (err) g_error_free(err);
        return nullptr;
    }
    double w = 0, h2 = 0;
    // False when the width and height cannot be turned into pixels, as with percentages. The
    // viewBox then gives the size; without one both stay 0 and the document is refused below.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2)) {
        gboolean hasViewBox = false;
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &box);
        if (hasViewBox) w = box.width, h2 = box.height;
    }
    // Written as a negated conjunction so that a NaN size is refused too: each comparison with NaN
    // is false.
    if (!(w > 0 && h2 > 0 && w <= MAX_SIZE && h2 <= MAX_SIZE) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        error = "SVG document without a usable size";
        g_object_unref(h);
        return nullptr;
    }
    // Only the size is needed until the art is drawn: the tree goes, the text stays.
    g_object_unref(h);
    auto art = std::shared_ptr<SvgArt>(new SvgArt());
    art->text_.assign(svg);
    art->origin_ = origin;
    art->width_ = w;
    art->height_ = h2;
    return art;
}

SvgArt::~SvgArt() {
    // The set holds raw pointers, so the art must leave it before its memory goes, or the next
    // sweep would follow a dangling one.
    holding().erase(this);
    if (handle_) g_object_unref(handle_);
}

// The three maps lose a scale together. A raster last used at 1000 ms stays at 5999 and goes at
// 6000. A true result tells sweep to take the art out of the set.
bool SvgArt::dropUnused(int64_t now) const {
    for (auto it = usedAt_.begin(); it != usedAt_.end();) {
        if (now - it->second < UNUSED_MS) {
            ++it;
            continue;
        }
        cache_.erase(it->first);
        lastUse_.erase(it->first);
        it = usedAt_.erase(it);
    }
    if (!cache_.empty()) return false;
    if (handle_) g_object_unref(handle_), handle_ = nullptr;
    return true;
}

void SvgArt::sweep(int64_t now) {
    static int64_t last = 0;
    // A reading lower than the last one, as after a change of clock, sweeps at once instead of
    // waiting for the clock to catch up.
    if (now >= last && now - last < SWEEP_MS) return;
    last = now;
    auto& arts = holding();
    for (auto it = arts.begin(); it != arts.end();) it = (*it)->dropUnused(now) ? arts.erase(it) : std::next(it);
}

RsvgHandle* SvgArt::handle() const {
    if (handle_) return handle_;
    GError* err = nullptr;
    handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text_.data()), text_.size(), &err);
    if (err) g_error_free(err);
    return handle_;
}

void SvgArt::render(BitmapData& into, double scale) const {
    RsvgHandle* h = handle();
    if (!h) return;
    cairo_t* cr = cairo_create(into.surface());
    cairo_scale(cr, scale, scale);
    // The viewport is in local units and cairo_scale turns it into pixels: a 100-unit width at
    // scale 2 fills 200 pixels.
    RsvgRectangle viewport{0, 0, width_, height_};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(h, cr, &viewport, &err)) {
        trace(std::string("SvgArt: cannot draw the document: ") + (err ? err->message : "unknown fault"));
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(into.surface());
    into.markChanged();
}

std::shared_ptr<const BitmapData> SvgArt::raster(double scale) const {
    // The negated test refuses NaN along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    // Clamped before the lookup, so that oversized requests share one key: for art of 1000 by 500,
    // scales 5 and 8 both become 4.096.
    scale = fitScale(scale);
    ++uses_;
    const int64_t now = clock().millis();
    // Runs before the lookup, so it may free this art's own stale raster or tree and take the art
    // out of the set; the code below makes them again and re-enters it.
    sweep(now);
    if (auto it = cache_.find(scale); it != cache_.end()) {
        lastUse_[scale] = uses_;
        usedAt_[scale] = now;
        return it->second;
    }
    // Rounded up so that a partial last pixel keeps its place: 100 by 50 at 0.333 gives 34 by 17.
    int w = int(std::ceil(width_ * scale)), h = int(std::ceil(height_ * scale));
    auto bmp = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
    if (!bmp->surface()) return nullptr;
    // Noted before render, which parses on demand, so that only a tree made by this very call is
    // released below.
    bool wasParsed = handle_ != nullptr;
    render(*bmp, scale);
    ++rasterCount_;
    if (!rastersKept()) {
        if (!wasParsed && handle_) g_object_unref(handle_), handle_ = nullptr;
        return bmp;
    }
    if (cache_.size() >= KEPT_SCALES) {
        // Evicts the scale with the lowest use number; a counter orders requests that fall in the
        // same millisecond. The lastUse_ entry goes last because the other two erasures read their
        // key through it.
        auto oldest = std::min_element(lastUse_.begin(), lastUse_.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        cache_.erase(oldest->first);
        usedAt_.erase(oldest->first);
        lastUse_.erase(oldest);
    }
    cache_[scale] = bmp;
    lastUse_[scale] = uses_;
    usedAt_[scale] = now;
    holding().insert(this);
    return bmp;
}

double SvgArt::fitScale(double scale) const {
    // The longer side decides: art of 8192 by 1024 asked for at 2 gets 4096 / 8192 = 0.5.
    return std::min({scale, MAX_RASTER_SIDE / width_, MAX_RASTER_SIDE / height_});
}

// Tests the alpha of the raster at scale 1, or less for large art, using the same cache as
// drawing. At scale 0.5 a point 101 units right of the origin reads pixel column 50. Any alpha
// above zero is a hit.
bool SvgArt::hitTest(Point local) const {
    if (!bounds().contains(local.x, local.y)) return false;
    double s = fitScale(1);
    auto bmp = raster(s);
    if (!bmp) return false;
    int px = int(std::floor((local.x - origin_.x) * s)), py = int(std::floor((local.y - origin_.y) * s));
    return (bmp->getPixel32(px, py) >> 24) > 0;
}

void VectorArt::drawContent(const DrawState& state, DrawList& out) const {
    if (!art_) return;
    double s = rasterScale(state.matrix);
    if (s <= 0) return;
    // A huge zoom is rasterised as large as allowed and stretched the rest.
    s = art_->fitScale(s);
    auto bmp = art_->raster(s);
    if (!bmp) return;
    Rectangle b = art_->bounds();
    // Undoes the raster's scale: at scale 2, 100 units become 200 pixels, each drawn half a unit
    // wide.
    Matrix local{1 / s, 0, 0, 1 / s, b.x, b.y};
    emitBitmap(state, bmp, bmp->rect(), local, true, out);
}

}  // namespace rt
