/*
 * Records drawing calls as a command list and interprets that list when something has to be
 * painted, measured or hit. Painting and hit testing share walkCommands, which builds Cairo paths
 * and hands each to a callback, so both see the same geometry. The raster method sizes a bitmap
 * from the bounds, replays the commands into it and keeps the result by scale and version. Each
 * recorded command raises the version, which makes older rasters stale without touching them.
 */
#include "runtime/display/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"

namespace rt {
namespace {
// A raster side never exceeds this; content beyond it is cut (a huge zoom of a vector shape).
constexpr int MAX_RASTER_SIDE = 4096;

// The state at the start of a walk: neither fill nor line is on until a command sets it. A
// lineWidth of 0 stands for a hairline.
struct Style {
    bool fill = false;
    uint32_t fillRgb = 0;
    double fillAlpha = 1;
    bool line = false;
    double lineWidth = 0;
    uint32_t lineRgb = 0;
    double lineAlpha = 1;
};

// Splits 0xRRGGBB into Cairo's 0..1 channels: 0xFF8000 gives 1, about 0.5 and 0. Alpha is recorded
// as the caller gave it and is limited only here.
void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// A unit circle under a scaled matrix. The matrix is restored before any stroke, so the line keeps
// an even width round the ellipse. A zero radius must return early, because Cairo puts a context
// given a singular matrix into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Cairo joins the current point to the start of the arc by itself. With both radii 0 the centre is
// the corner point, so the line to it gives a square corner.
void cornerArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a1, double a2) {
    if (rx <= 0 || ry <= 0) {
        cairo_line_to(cr, cx, cy);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
}

// Turns a negative size into the same area with a positive one: x 10 with width -4 becomes x 6
// with width 4.
Rectangle normalised(double x, double y, double w, double h) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return {x, y, w, h};
}

// Walks the commands once: `shape` is called with a path built for each filled or stroked piece.
// Pen paths (moveTo/lineTo) are filled as one polygon when the fill ends, their lines stroked on top.
template <typename Shape>
void walkCommands(cairo_t* cr, const auto& cmds, double hairline, Shape&& shape) {
    Style st;
    std::vector<std::vector<Point>> pen;  // subpaths drawn since the fill began
    struct Stroke {
        std::vector<Point> pts;
        double width;
        uint32_t rgb;
        double alpha;
    };
    // Lines wait here until the next flush, so that they land on top of the polygon they outline.
    std::vector<Stroke> strokes;
    Point cursor;

    // Paints what the pen has gathered, using the style still in force, then empties both lists.
    // All subpaths go into one path and one fill, so a translucent fill is not laid twice where
    // they overlap. Subpaths of fewer than three points enclose nothing and are skipped.
    auto flushPen = [&] {
        if (st.fill) {
            cairo_new_path(cr);
            for (auto& sp : pen) {
                if (sp.size() < 3) continue;
                cairo_move_to(cr, sp[0].x, sp[0].y);
                for (size_t i = 1; i < sp.size(); ++i) cairo_line_to(cr, sp[i].x, sp[i].y);
                cairo_close_path(cr);
            }
            shape(true, st.fillRgb, st.fillAlpha, 0.0);
        }
        for (auto& s : strokes) {
            if (s.pts.size() < 2) continue;
            cairo_new_path(cr);
            cairo_move_to(cr, s.pts[0].x, s.pts[0].y);
            for (size_t i = 1; i < s.pts.size(); ++i) cairo_line_to(cr, s.pts[i].x, s.pts[i].y);
            shape(false, s.rgb, s.alpha, s.width);
        }
        pen.clear();
        strokes.clear();
    };
    auto lineWidth = [&] { return st.lineWidth > 0 ? st.lineWidth : hairline; };
    // Both calls work on the same current path, so a callback must leave the path in place; replay
    // uses Cairo's preserving calls for this reason.
    auto paintShape = [&] {
        if (st.fill) shape(true, st.fillRgb, st.fillAlpha, 0.0);
        if (st.line) shape(false, st.lineRgb, st.lineAlpha, lineWidth());
    };

    for (auto& c : cmds) {
        using Op = std::decay_t<decltype(c.op)>;
        switch (c.op) {
        case Op::Fill:
            // The flush has to come before the style changes, or the earlier polygon would take
            // the new colour. The new subpath starts at the cursor, so a lineTo without a moveTo
            // has a starting point.
            flushPen();
            st.fill = true, st.fillRgb = c.rgb, st.fillAlpha = c.a;
            pen.push_back({cursor});
            break;
        case Op::EndFill:
            flushPen();
            st.fill = false;
            break;
        case Op::Line:
            // NaN, the default width, is not finite and so turns the line off.
            st.line = std::isfinite(c.a);
            st.lineWidth = st.line ? std::max(0.0, c.a) : 0;
            st.lineRgb = c.rgb, st.lineAlpha = c.b;
            break;
        case Op::Move:
            cursor = {c.a, c.b};
            if (st.fill) pen.push_back({cursor});
            break;
        case Op::LineTo: {
            Point to{c.a, c.b};
            if (st.fill) {
                if (pen.empty()) pen.push_back({cursor});
                pen.back().push_back(to);
            }
            if (st.line) {
                // A segment extends the last stroke if it starts where that one ended and has the
                // same style. Moving to (0,0) and then drawing to (10,0) and (10,5) gives one
                // stroke of three points, with a proper join at the corner and no doubled alpha
                // there.
                bool joined = !strokes.empty() && strokes.back().width == lineWidth() &&
                              strokes.back().rgb == st.lineRgb && strokes.back().alpha == st.lineAlpha &&
                              !strokes.back().pts.empty() && strokes.back().pts.back().x == cursor.x &&
                              strokes.back().pts.back().y == cursor.y;
                if (!joined) strokes.push_back({{cursor}, lineWidth(), st.lineRgb, st.lineAlpha});
                strokes.back().pts.push_back(to);
            }
            cursor = to;
            break;
        }
        case Op::Rect: {
            // Outside a fill, waiting lines are painted first to keep the recorded order. Inside a
            // fill they stay with their polygon until the fill ends.
            if (!st.fill) flushPen();
            Rectangle r = normalised(c.a, c.b, c.c, c.d);
            cairo_new_path(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            paintShape();
            break;
        }
        case Op::RoundRect: {
            if (!st.fill) flushPen();
            Rectangle r = normalised(c.a, c.b, c.c, c.d);
            // The arguments are diameters, so they are halved, then capped at half the side to
            // keep opposite corners from crossing: a width of 20 with a corner of 30 gives min(15,
            // 10) = 10.
            double rx = std::min(std::abs(c.e) / 2, r.width / 2), ry = std::min(std::abs(c.f) / 2, r.height / 2);
            cairo_new_path(cr);
            // Starts just past the top-left corner and runs clockwise on screen; the last arc
            // returns to this point.
            cairo_move_to(cr, r.x + rx, r.y);
            cairo_line_to(cr, r.right() - rx, r.y);
            cornerArc(cr, r.right() - rx, r.y + ry, rx, ry, -M_PI / 2, 0);
            cairo_line_to(cr, r.right(), r.bottom() - ry);
            cornerArc(cr, r.right() - rx, r.bottom() - ry, rx, ry, 0, M_PI / 2);
            cairo_line_to(cr, r.x + rx, r.bottom());
            cornerArc(cr, r.x + rx, r.bottom() - ry, rx, ry, M_PI / 2, M_PI);
            cairo_line_to(cr, r.x, r.y + ry);
            cornerArc(cr, r.x + rx, r.y + ry, rx, ry, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            paintShape();
            break;
        }
        case Op::Ellipse: {
            if (!st.fill) flushPen();
            Rectangle r = normalised(c.a, c.b, c.c, c.d);
            cairo_new_path(cr);
            ellipsePath(cr, r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2);
            paintShape();
            break;
        }
        }
    }
    // Draws a polygon whose fill was never ended, and lines still waiting.
    flushPen();
}
}  // namespace

void Graphics::push(Cmd c) {
    cmds_.push_back(c);
    ++version_;
}

void Graphics::clear() {
    cmds_.clear();
    // The version goes on rising and is not reset, so a number used by the old drawing cannot
    // return for the new one.
    ++version_;
    cache_[0] = cache_[1] = {};
}

// The mask drops a top byte: 0xFFFF0000 is recorded as 0xFF0000.
void Graphics::beginFill(uint32_t rgb, double alpha) { push({Op::Fill, alpha, 0, 0, 0, 0, 0, rgb & 0xFFFFFF}); }
void Graphics::endFill() { push({Op::EndFill}); }
void Graphics::lineStyle(double width, uint32_t rgb, double alpha) { push({Op::Line, width, alpha, 0, 0, 0, 0, rgb & 0xFFFFFF}); }
void Graphics::moveTo(double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) push({Op::Move, x, y});
}
void Graphics::lineTo(double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) push({Op::LineTo, x, y});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    // One test covers all four values, as a NaN or infinite term makes the sum non-finite.
    if (std::isfinite(x + y + w + h)) push({Op::Rect, x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    if (std::isfinite(x + y + w + h + ew + eh)) push({Op::RoundRect, x, y, w, h, ew, eh});
}
void Graphics::drawCircle(double x, double y, double r) {
    // Recorded as the ellipse's box: centre (10,10) with radius 4 becomes (6,6) with sides of 8. A
    // negative radius counts as its absolute value.
    if (std::isfinite(x + y + r)) push({Op::Ellipse, x - std::abs(r), y - std::abs(r), 2 * std::abs(r), 2 * std::abs(r)});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    if (std::isfinite(x + y + w + h)) push({Op::Ellipse, x, y, w, h});
}

// Follows line style and cursor as walkCommands does, without building paths. Moves and fills
// alone add no area. Strokes add half their width on each side, which suffices because caps and
// joins are round: a line from (0,0) to (10,0) of width 4 gives x -2, y -2, width 14, height 4.
Rectangle Graphics::bounds() const {
    bool line = false;
    double half = 0;
    Point cursor;
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto add = [&](double x0, double y0, double x1, double y1, double pad) {
        x0 -= pad, y0 -= pad, x1 += pad, y1 += pad;
        // The first box sets the extents outright; otherwise the point (0,0) would be counted into
        // content that lies elsewhere.
        if (!any) l = x0, t = y0, r = x1, b = y1, any = true;
        else l = std::min(l, x0), t = std::min(t, y0), r = std::max(r, x1), b = std::max(b, y1);
    };
    for (auto& c : cmds_) {
        double pad = line ? half : 0;
        switch (c.op) {
        case Op::Line:
            line = std::isfinite(c.a);
            half = line ? std::max(0.0, c.a) / 2 : 0;
            break;
        case Op::Move: cursor = {c.a, c.b}; break;
        case Op::LineTo:
            add(std::min(cursor.x, c.a), std::min(cursor.y, c.b), std::max(cursor.x, c.a), std::max(cursor.y, c.b), pad);
            cursor = {c.a, c.b};
            break;
        case Op::Rect:
        case Op::RoundRect:
        case Op::Ellipse: {
            Rectangle n = normalised(c.a, c.b, c.c, c.d);
            add(n.x, n.y, n.right(), n.bottom(), pad);
            break;
        }
        default: break;
        }
    }
    if (!any) return {};
    return {l, t, r - l, b - t};
}

void Graphics::replay(cairo_t* cr) const {
    double hx = 1, hy = 1;
    // Converts one device pixel to local units, so a hairline stays one pixel wide: at scale 2 it
    // is 0.5 units.
    cairo_device_to_user_distance(cr, &hx, &hy);
    double hairline = std::max(std::abs(hx), std::abs(hy));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    walkCommands(cr, cmds_, hairline, [&](bool fill, uint32_t rgb, double alpha, double width) {
        setRgba(cr, rgb, alpha);
        if (fill) {
            cairo_fill_preserve(cr);
        } else {
            cairo_set_line_width(cr, width);
            cairo_stroke_preserve(cr);
        }
    });
    // The preserving calls leave the last path behind; without this it would join whatever the
    // caller draws next.
    cairo_new_path(cr);
}

// Asks Cairo about geometry only, so a 1x1 surface is enough and nothing is painted. Alpha is
// ignored: a fully transparent fill still counts as hit. A hairline is tested as one local unit
// wide.
bool Graphics::hitTest(Point local) const {
    if (cmds_.empty() || !bounds().contains(local.x, local.y)) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bool hit = false;
    walkCommands(cr, cmds_, 1.0, [&](bool fill, uint32_t, double, double width) {
        if (hit) return;
        if (fill) hit = cairo_in_fill(cr, local.x, local.y);
        else {
            cairo_set_line_width(cr, width);
            hit = cairo_in_stroke(cr, local.x, local.y);
        }
    });
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return hit;
}

std::shared_ptr<const BitmapData> Graphics::raster(double scale, Point& origin) const {
    // Written as a negation so that a NaN scale is refused too.
    if (cmds_.empty() || !(scale > 0)) return nullptr;
    for (int i = 0; i < 2; ++i) {
        Raster& r = cache_[i];
        if (r.bitmap && r.scale == scale && r.version == version_) {
            // Keeping the latest used raster in slot 0 means that a miss drops the one used longer
            // ago.
            if (i == 1) std::swap(cache_[0], cache_[1]);  // the newest first
            origin = cache_[0].origin;
            return cache_[0].bitmap;
        }
    }
    Rectangle b = bounds();
    constexpr double FAR = 1e8;  // pixels; beyond this the int arithmetic below would overflow
    if (!(std::abs(b.x * scale) < FAR && std::abs(b.y * scale) < FAR && std::abs(b.right() * scale) < FAR &&
          std::abs(b.bottom() * scale) < FAR)) {
        trace("Graphics: content too far from the origin to rasterise");
        return nullptr;
    }
    // Hairlines and antialiasing reach a pixel beyond the bounds.
    int x0 = static_cast<int>(std::floor(b.x * scale)) - 1, y0 = static_cast<int>(std::floor(b.y * scale)) - 1;
    int x1 = static_cast<int>(std::ceil(b.right() * scale)) + 1, y1 = static_cast<int>(std::ceil(b.bottom() * scale)) + 1;
    // Bounds of x -2 to 12 and y -2 to 2 at scale 2 give x0 -5, x1 25, y0 -5 and y1 5: a bitmap of
    // 30 by 10.
    int w = x1 - x0, h = y1 - y0;
    if (w > MAX_RASTER_SIDE || h > MAX_RASTER_SIDE) {
        traceAll("Graphics: raster of", w, "x", h, "cut to", MAX_RASTER_SIDE);
        // The top-left corner stays put, so the cut falls on the right and bottom.
        w = std::min(w, MAX_RASTER_SIDE), h = std::min(h, MAX_RASTER_SIDE);
    }
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    if (bmp->disposed() || !bmp->surface()) return nullptr;
    cairo_t* cr = cairo_create(bmp->surface());
    // Cairo applies the later scale to points first, so a local x lands at x * scale - x0: with x0
    // -5 and scale 2, -2 lands at pixel 1.
    cairo_translate(cr, -x0, -y0);
    cairo_scale(cr, scale, scale);
    replay(cr);
    cairo_destroy(cr);
    // Pending Cairo drawing must reach the pixels before anything reads them directly.
    cairo_surface_flush(bmp->surface());
    bmp->markChanged();
    cache_[1] = std::move(cache_[0]);
    // The origin goes back to local units: x0 -5 at scale 2 is -2.5.
    cache_[0] = {bmp, scale, version_, {x0 / scale, y0 / scale}};
    origin = cache_[0].origin;
    return bmp;
}

}  // namespace rt
