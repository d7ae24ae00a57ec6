#pragma once
// Vector drawing recorded as commands: solid fills, lines (width, colour, alpha, round caps),
// rectangles, rounded rectangles, circles, ellipses, moveTo/lineTo, clear. Cairo rasterises them
// into a bitmap cached per scale: again only when the commands or the scale change.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    // A width of 0 is a hairline (one pixel on screen); no width (NaN) ends the line style.
    void lineStyle(double width = NAN, uint32_t rgb = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double w, double h);
    // ellipseWidth/Height are the corner diameters, as the platform takes them.
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = NAN);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const { return cmds_.empty(); }
    // Local bounds of what is drawn, strokes included.
    Rectangle bounds() const;
    // Whether a filled area or a stroke covers the local point.
    bool hitTest(Point local) const;

    // The commands drawn at `scale` (local units to pixels), cached; `origin` is the local point at
    // the bitmap's top-left corner. Null when nothing would show.
    std::shared_ptr<const BitmapData> raster(double scale, Point& origin) const;
    // Replays the commands onto a Cairo context in local units.
    void replay(cairo_t* cr) const;
    uint64_t version() const { return version_; }

private:
    enum class Op { Fill, EndFill, Line, Move, LineTo, Rect, RoundRect, Ellipse };
    struct Cmd {
        Op op;
        double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        uint32_t rgb = 0;
    };
    void push(Cmd c);

    std::vector<Cmd> cmds_;
    uint64_t version_ = 1;
    // Two scales, so that a shape on the screen and baked at another scale does not rasterise twice a frame.
    struct Raster {
        std::shared_ptr<BitmapData> bitmap;
        double scale = 0;
        uint64_t version = 0;
        Point origin;
    };
    mutable Raster cache_[2];
};

}  // namespace rt
