#pragma once
// CPU pixels: 32-bit ARGB, premultiplied in memory as Cairo keeps them (getPixel32/setPixel32 speak
// straight ARGB). Transparent or opaque. The screen renderer uploads a texture per BitmapData and
// re-uploads only when version() has moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class BitmapData : public Object {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    ~BitmapData() override;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return surface_ == nullptr; }
    void dispose();

    uint32_t getPixel32(int x, int y) const;  // straight ARGB; 0 outside
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    // Copies a rectangle of src to destPoint; with mergeAlpha, src is composited over what is here.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, Point destPoint, bool mergeAlpha = false);

    // Pixel hit tests: this bitmap placed at firstPoint, its pixels with alpha >= threshold count.
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, Point p) const;
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, const Rectangle& r) const;
    bool hitTest(Point firstPoint, uint8_t alphaThreshold, const BitmapData& other, Point secondPoint,
                 uint8_t secondThreshold) const;

    // Raw access for rasterisers; call markChanged() after writing.
    cairo_surface_t* surface() const { return surface_; }
    uint8_t* data();
    const uint8_t* data() const;
    int stride() const;
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }

private:
    int width_, height_;
    bool transparent_;
    cairo_surface_t* surface_ = nullptr;
    uint64_t version_ = 1;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
