/*
 * Implements a pixel buffer on a Cairo image surface, with fills, copies, hit tests and PNG
 * output. Rectangles are first rounded to integer edges and clipped, so the pixel loops stay in
 * range; a disposed or failed bitmap has zero size, which the same checks turn away. Colours are
 * premultiplied on the way in and converted back on the way out. The methods that write pixels
 * finish with markChanged(), which tells both Cairo and holders of a cached version.
 */
#include "runtime/gfx/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Far beyond any bitmap, and small enough that sums of two edges stay within an int.
constexpr double EDGE_LIMIT = 1 << 29;

// Half-open: r and b lie one past the last pixel. Clipping can leave r below l, which empty() also
// reports as empty.
struct IntRect {
    int l = 0, t = 0, r = 0, b = 0;
    bool empty() const { return r <= l || b <= t; }
};

// Fractional edges round to the nearest pixel edge; what is not finite covers nothing.
IntRect toPixels(const Rectangle& rc) {
    if (!std::isfinite(rc.x) || !std::isfinite(rc.y) || !std::isfinite(rc.width) || !std::isfinite(rc.height))
        return {};
    auto clampEdge = [](double v) { return int(std::lround(std::clamp(v, -EDGE_LIMIT, EDGE_LIMIT))); };
    // Edges are rounded, not the size, so rectangles that share an edge meet without gap or
    // overlap. For example, x = 0.4 with width 1.2 gives edges 0 and 2.
    return {clampEdge(rc.x), clampEdge(rc.y), clampEdge(rc.x + rc.width), clampEdge(rc.y + rc.height)};
}

IntRect clipTo(IntRect r, int w, int h) {
    return {std::max(r.l, 0), std::max(r.t, 0), std::min(r.r, w), std::min(r.b, h)};
}

int toPixel(double v) {
    // A coordinate that is not finite lands far outside any bitmap, so copyPixels() clips such a
    // copy to nothing.
    if (!std::isfinite(v)) return int(EDGE_LIMIT);
    return int(std::lround(std::clamp(v, -EDGE_LIMIT, EDGE_LIMIT)));
}

// Rounded v / 255 without a division, for products of two bytes: 200 * 128 = 25600 gives 100.
inline uint32_t div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Premultiplied source over premultiplied destination.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    // k is the share of the destination that still shows. Alpha follows the same formula as the
    // colours: 0x80800000 over 0xFF0000FF has k = 127 and gives 0xFF80007F.
    uint32_t k = 255 - sa, out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t c = ((s >> sh) & 0xFF) + div255(((d >> sh) & 0xFF) * k);
        out |= std::min<uint32_t>(c, 255) << sh;
    }
    return out;
}

}  // namespace

// Scales each colour by alpha, so 0x80FF0000 becomes 0x80800000. Alpha 0 drops the colour
// altogether.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (div255(((argb >> 16) & 0xFF) * a) << 16) | (div255(((argb >> 8) & 0xFF) * a) << 8) |
           div255((argb & 0xFF) * a);
}

// Inverse of premultiply() up to rounding. Low alpha loses detail: at alpha 1 a stored channel is
// 0 or 1 and comes back as 0 or 255. The cap covers a stored channel larger than its alpha.
uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [&](int sh) { return std::min<uint32_t>((((p >> sh) & 0xFF) * 255 + a / 2) / a, 255); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) {
        traceAll("BitmapData: invalid size", width, "x", height);
        width_ = height_ = 0;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Cairo reports failure through the surface's status rather than a null pointer. The 0 x 0
    // replacement keeps surface_ usable, so a failed bitmap is empty but does not count as
    // disposed.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        traceAll("BitmapData: cannot allocate", width_, "x", height_);
        cairo_surface_destroy(surface_);
        width_ = height_ = 0;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    // Also sets alpha to 0xFF throughout an opaque bitmap, since a new Cairo surface starts with
    // all bits zero.
    fillRect(rect(), fillArgb);
}

BitmapData::~BitmapData() {
    if (surface_) cairo_surface_destroy(surface_);
}

void BitmapData::dispose() {
    if (!surface_) return;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    // Lets a cache that compares version() notice that the pixels are gone.
    ++version_;
}

// A disposed bitmap clones to an empty one that is not itself disposed. The copy counts its
// versions from its own start.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    if (!disposed()) copy->copyPixels(*this, rect(), {0, 0});
    return copy;
}

uint8_t* BitmapData::data() {
    if (!surface_) return nullptr;
    // Finishes drawing Cairo may still hold back, so that the memory is current before it is read
    // or written.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const uint8_t* BitmapData::data() const {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int BitmapData::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

void BitmapData::markChanged() {
    // Cairo must be told about writes made directly to memory, or it may go on using what it had
    // cached.
    if (surface_) cairo_surface_mark_dirty(surface_);
    ++version_;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Also covers disposed bitmaps: their width and height are 0, so row() is never reached with a
    // null buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Alpha is forced before premultiplying, so the colour keeps its full strength: 0x00FF0000 is
    // stored as 0xFFFF0000, not as black.
    if (!transparent_) argb |= 0xFF000000;
    row(y)[x] = premultiply(argb);
    markChanged();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    IntRect c = clipTo(toPixels(r), width_, height_);
    if (c.empty()) return;
    if (!transparent_) argb |= 0xFF000000;
    uint32_t p = premultiply(argb);
    // Overwrites rather than blends, so a fill with alpha 0 clears a transparent bitmap.
    for (int y = c.t; y < c.b; ++y) std::fill(row(y) + c.l, row(y) + c.r, p);
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, Point destPoint, bool mergeAlpha) {
    if (disposed() || src.disposed()) return;
    IntRect s = clipTo(toPixels(srcRect), src.width_, src.height_);
    // The part of the source lost to clipping moves the destination with it.
    IntRect want = toPixels(srcRect);
    // With a source x of -3, width 10 and destination 5, three columns are lost and the rest start
    // at 8.
    int dx = toPixel(destPoint.x) + (s.l - want.l), dy = toPixel(destPoint.y) + (s.t - want.t);
    if (s.empty()) return;
    IntRect d = clipTo({dx, dy, dx + (s.r - s.l), dy + (s.b - s.t)}, width_, height_);
    if (d.empty()) return;
    // Clipping on the destination side moves the source start in turn: a destination of -4 skips
    // the first four source columns.
    s.l += d.l - dx;
    s.t += d.t - dy;
    const int w = d.r - d.l, h = d.b - d.t;

    // Rows copied through a buffer, so a bitmap copied onto itself reads what was there before.
    std::vector<uint32_t> buf(size_t(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&buf[size_t(y) * w], src.row(s.t + y) + s.l, size_t(w) * 4);

    const bool srcOpaque = !src.transparent_;
    for (int y = 0; y < h; ++y) {
        uint32_t* out = row(d.t + y) + d.l;
        const uint32_t* in = &buf[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            uint32_t p = in[x];
            // Blending onto an opaque pixel leaves alpha at 255. A plain copy into an opaque
            // bitmap instead drops the alpha and keeps the straight colour: 0x80800000 becomes
            // 0xFFFF0000.
            if (mergeAlpha && !srcOpaque) p = over(p, out[x]);
            else if (!transparent_ && (p >> 24) != 255) p = unpremultiply(p) | 0xFF000000;
            out[x] = p;
        }
    }
    markChanged();
}

bool BitmapData::hitTest(Point firstPoint, uint8_t alphaThreshold, Point p) const {
    if (disposed() || !std::isfinite(p.x - firstPoint.x) || !std::isfinite(p.y - firstPoint.y)) return false;
    // Floor, not rounding: 3.9 lies in pixel 3, and -0.2 falls in -1 and misses. The range is
    // checked while still in doubles, before the cast to int. Threshold 0 accepts any pixel inside
    // the bitmap.
    double fx = std::floor(p.x - firstPoint.x), fy = std::floor(p.y - firstPoint.y);
    if (fx < 0 || fy < 0 || fx >= width_ || fy >= height_) return false;
    return alphaAt(int(fx), int(fy)) >= alphaThreshold;
}

bool BitmapData::hitTest(Point firstPoint, uint8_t alphaThreshold, const Rectangle& r) const {
    if (disposed()) return false;
    // The area is moved into bitmap pixels and rounded, so one running from 0.1 to 0.4 covers no
    // pixel and hits nothing.
    IntRect c = toPixels({r.x - firstPoint.x, r.y - firstPoint.y, r.width, r.height});
    c = clipTo(c, width_, height_);
    for (int y = c.t; y < c.b; ++y)
        for (int x = c.l; x < c.r; ++x)
            if (alphaAt(x, y) >= alphaThreshold) return true;
    return false;
}

bool BitmapData::hitTest(Point firstPoint, uint8_t alphaThreshold, const BitmapData& other, Point secondPoint,
                         uint8_t secondThreshold) const {
    if (disposed() || other.disposed()) return false;
    // The other bitmap's placement in this bitmap's pixels.
    int ox = toPixel(secondPoint.x) - toPixel(firstPoint.x), oy = toPixel(secondPoint.y) - toPixel(firstPoint.y);
    // Only the overlap is scanned. With this bitmap at 10 and the other at 14, ox is 4, so column
    // 6 here is column 2 there.
    IntRect c = clipTo({ox, oy, ox + other.width_, oy + other.height_}, width_, height_);
    for (int y = c.t; y < c.b; ++y)
        for (int x = c.l; x < c.r; ++x)
            if (alphaAt(x, y) >= alphaThreshold && other.alphaAt(x - ox, y - oy) >= secondThreshold) return true;
    return false;
}

std::vector<uint8_t> BitmapData::encodePng() const {
    std::vector<uint8_t> out;
    if (disposed() || width_ == 0 || height_ == 0) return out;
    // Captures nothing, so that it converts to the plain function pointer Cairo expects; the
    // output vector arrives through closure instead.
    auto write = [](void* closure, const unsigned char* bytes, unsigned int n) {
        auto* v = static_cast<std::vector<uint8_t>*>(closure);
        v->insert(v->end(), bytes, bytes + n);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(surface_);
    // A failure part way may have written some bytes already, so they are discarded.
    if (cairo_surface_write_to_png_stream(surface_, write, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

bool BitmapData::writePng(const std::string& path) const {
    if (disposed() || width_ == 0 || height_ == 0) return false;
    cairo_surface_flush(surface_);
    cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) traceAll("BitmapData: cannot write", path, cairo_status_to_string(st));
    return st == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
