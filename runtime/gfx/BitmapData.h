#pragma once
// CPU pixels: 32-bit ARGB, premultiplied in memory as Cairo keeps them (getPixel32/setPixel32 speak
// straight ARGB). Transparent or opaque; an opaque bitmap keeps every alpha at 0xFF. The screen
// renderer uploads a texture per BitmapData and re-uploads only when version() has moved.
//
// Rectangles and points are in pixels; fractional ones are rounded to whole pixels and clipped to
// the bitmap. A size that is negative, not finite or beyond MAX_SIDE makes an empty bitmap (and a
// log line) rather than a failed allocation; a disposed or empty bitmap reads 0 and hits nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class BitmapData : public Object {
public:
    static constexpr int MAX_SIDE = 8192;

    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    ~BitmapData() override;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return surface_ == nullptr; }
    // Frees the pixels at once; the object stays, empty (width and height 0).
    void dispose();
    std::shared_ptr<BitmapData> clone() const;

    uint32_t getPixel32(int x, int y) const;  // straight ARGB; 0 outside
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    // Copies a rectangle of src to destPoint; with mergeAlpha, src is composited over what is here.
    // src may be this bitmap (overlapping rectangles copy as if through a temporary).
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, Point destPoint, bool mergeAlpha = false);

    // Pixel hit tests: this bitmap placed at firstPoint, its pixels with alpha >= threshold count.
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, Point p) const;
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, const Rectangle& r) const;
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, const BitmapData& other, Point secondPoint,
                 uint8_t secondThreshold) const;

    // PNG of the pixels (straight alpha), for screenshots and sharing; empty on failure.
    std::vector<uint8_t> encodePng() const;
    bool writePng(const std::string& path) const;

    // Raw access for rasterisers (premultiplied ARGB32 in native byte order); call markChanged() after
    // writing, directly or through the surface.
    cairo_surface_t* surface() const { return surface_; }
    uint8_t* data();
    const uint8_t* data() const;
    int stride() const;
    void markChanged();
    uint64_t version() const { return version_; }

private:
    uint32_t* row(int y) { return reinterpret_cast<uint32_t*>(data() + y * stride()); }
    const uint32_t* row(int y) const { return reinterpret_cast<const uint32_t*>(data() + y * stride()); }
    uint8_t alphaAt(int x, int y) const { return uint8_t(row(y)[x] >> 24); }

    int width_, height_;
    bool transparent_;
    cairo_surface_t* surface_ = nullptr;
    uint64_t version_ = 1;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

// Premultiplied <-> straight ARGB, rounding as Cairo does.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

}  // namespace rt
