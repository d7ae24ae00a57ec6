#pragma once
// Vector art from an SVG document (librsvg), drawn with its top-left corner at a local point.
// Rasters are made per scale on demand and shared by every instance of the art; a few recent scales
// are kept. The art is held in its least form until it is drawn: the document's text, parsed (to a
// tree librsvg keeps) when first drawn. A draw that keeps no rasters (rastersKept() false: a bake)
// keeps neither its raster nor a tree it had to parse. Rasters not drawn for UNUSED_MS of the program
// clock go, and the tree with the last of them: art that is held but not shown (a panel kept for its
// next opening, a mask under it) costs its text only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/DisplayObject.h"
#include "runtime/gfx/BitmapData.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

class SvgArt {
public:
    // nullptr with the fault in `error` when the document cannot be read or has no size.
    static std::shared_ptr<SvgArt> parse(std::string_view svg, Point origin, std::string& error);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // Local bounds: the origin and the document's size.
    Rectangle bounds() const { return {origin_.x, origin_.y, width_, height_}; }
    // The art at `scale` pixels per local unit (at most fitScale(scale)); its top-left pixel is at
    // bounds()'s corner.
    std::shared_ptr<const BitmapData> raster(double scale) const;
    bool hitTest(Point local) const;
    // How many rasters were made (for tests of the cache).
    uint64_t rasterCount() const { return rasterCount_; }
    // Rasters kept now, and whether the parsed tree is held (for tests of what the art holds).
    size_t keptRasters() const { return cache_.size(); }
    bool parsed() const { return handle_ != nullptr; }

    // The largest scale up to `scale` whose raster stays within MAX_RASTER_SIDE.
    double fitScale(double scale) const;

    static constexpr size_t KEPT_SCALES = 6;
    static constexpr int64_t UNUSED_MS = 5000;
    static constexpr double MAX_RASTER_SIDE = 4096;

private:
    SvgArt() = default;
    // The parsed tree, made from the text on demand; nullptr when the text no longer parses.
    RsvgHandle* handle() const;
    void render(BitmapData& into, double scale) const;
    // Drops what was not drawn for UNUSED_MS; true when nothing is left.
    bool dropUnused(int64_t now) const;
    // At most once a second, dropUnused on every art holding rasters.
    static void sweep(int64_t now);

    std::string text_;
    mutable RsvgHandle* handle_ = nullptr;
    Point origin_;
    double width_ = 0, height_ = 0;
    mutable std::map<double, std::shared_ptr<BitmapData>> cache_;
    mutable std::map<double, uint64_t> lastUse_;
    mutable std::map<double, int64_t> usedAt_;  // program clock ms
    mutable uint64_t uses_ = 0, rasterCount_ = 0;
};

using SvgArtPtr = std::shared_ptr<const SvgArt>;

// A display object showing SVG art, rasterised at the scale it is shown at.
class VectorArt : public DisplayObject {
public:
    explicit VectorArt(SvgArtPtr art) : art_(std::move(art)) {}
    const SvgArtPtr& art() const { return art_; }

    Rectangle contentBounds() const override { return art_ ? art_->bounds() : Rectangle{}; }
    bool hitTestContent(Point local) const override { return art_ && art_->hitTest(local); }
    void drawContent(const DrawState& state, DrawList& out) const override;

private:
    SvgArtPtr art_;
};

}  // namespace rt
