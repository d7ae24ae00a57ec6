#pragma once
// Points, rectangles, affine matrices and colour transforms, shared by the tree and the renderers.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
};

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool intersects(const Rectangle& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y), r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // The smallest rectangle holding both; an empty side does not count.
    Rectangle unite(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y), r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this then m: (m * this) applied to a point is m.apply(this->apply(p)).
    Matrix then(const Matrix& m) const {
        return {m.a * a + m.c * b, m.b * a + m.d * b, m.a * c + m.c * d, m.b * c + m.d * d,
                m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounding box of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees), then translate: a display object's own transform.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
    }
    bool operator==(const Matrix&) const = default;
};

// out = in * multiplier + offset, per channel; offsets in 0..255 units.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Parent's transform applied after this one.
    ColorTransform then(const ColorTransform& p) const {
        return {redMultiplier * p.redMultiplier, greenMultiplier * p.greenMultiplier, blueMultiplier * p.blueMultiplier,
                alphaMultiplier * p.alphaMultiplier,
                redOffset * p.redMultiplier + p.redOffset, greenOffset * p.greenMultiplier + p.greenOffset,
                blueOffset * p.blueMultiplier + p.blueOffset, alphaOffset * p.alphaMultiplier + p.alphaOffset};
    }
    // Blend toward a colour by an amount 0..1: out = c * (1 - amount) + tint * amount, alpha kept.
    static ColorTransform tint(unsigned rgb, double amount) {
        double k = 1 - amount;
        return {k, k, k, 1, ((rgb >> 16) & 0xFF) * amount, ((rgb >> 8) & 0xFF) * amount, (rgb & 0xFF) * amount, 0};
    }
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool hasOffsets() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0; }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
