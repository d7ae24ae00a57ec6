/*
 * Flattens a display tree into a draw list, carrying matrix, colour and clip down from parent to
 * child, and can render that list into a bitmap. The walk does not read the root's own transform,
 * alpha, visibility, scroll rectangle or mask: the caller's matrix and colour take their place.
 */
#include "runtime/display/DrawTree.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/CairoRenderer.h"

namespace rt {
namespace {
std::optional<Rectangle> narrow(const std::optional<Rectangle>& clip, const Rectangle& r) {
    return clip ? clip->intersection(r) : r;
}

void walk(const DisplayObject& o, const DrawState& st, DrawList& out, const DisplayObject& root, const Matrix& base) {
    // Own content goes in before the children, so that they lie on top of it.
    o.drawContent(st, out);
    auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!c) return;
    for (auto& child : c->children()) {
        if (!child->visible() || child->isMask()) continue;
        double alpha = std::clamp(child->alpha(), 0.0, 1.0);
        if (alpha <= 0) continue;
        DrawState cs;
        cs.matrix = child->contentMatrix().then(st.matrix);
        ColorTransform own = child->colorTransform();
        own.alphaMultiplier *= alpha;
        cs.color = own.then(st.color);
        cs.clip = st.clip;
        if (child->scrollRect()) cs.clip = narrow(cs.clip, cs.matrix.transformRect(*child->scrollRect()));
        // The mask's bounds are taken in the root's local space, so base, not the child's matrix,
        // brings them to target pixels.
        if (child->mask()) cs.clip = narrow(cs.clip, base.transformRect(child->mask()->getBounds(&root)));
        if (cs.clip && cs.clip->isEmpty()) continue;
        walk(*child, cs, out, root, base);
    }
}
}  // namespace

void drawTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct, DrawList& out) {
    DrawState st{m, ct, std::nullopt};
    walk(root, st, out, root, m);
}

DrawList drawTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct) {
    DrawList out;
    drawTree(root, m, ct, out);
    return out;
}

DrawList drawStage() { return drawTree(*Stage::instance()); }

void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& m, const ColorTransform& ct,
              std::optional<Rectangle> clip, bool smoothing) {
    if (target.disposed()) return;
    DrawState st{m, ct, clip};
    // walk() tests only the clips of children, so an empty starting clip is caught here.
    if (clip && clip->isEmpty()) return;
    DrawList list;
    walk(source, st, list, source, m);
    // False turns smoothing off for the whole list; true keeps each item's own choice.
    if (!smoothing)
        for (auto& item : list) item.smoothing = false;
    CairoRenderer::render(target, list);
}

namespace {
// A count, so that nested uncached draws keep rastersKept() false until the outermost ends.
int uncachedDraws = 0;
}

void drawIntoUncached(BitmapData& target, const DisplayObject& source, const Matrix& m, const ColorTransform& ct) {
    ++uncachedDraws;
    drawInto(target, source, m, ct);
    --uncachedDraws;
}

bool rastersKept() { return uncachedDraws == 0; }

void emitBitmap(const DrawState& state, std::shared_ptr<const BitmapData> bitmap, const Rectangle& source,
                const Matrix& local, bool smoothing, DrawList& out) {
    if (!bitmap || bitmap->disposed()) return;
    DrawItem item;
    item.bitmap = std::move(bitmap);
    item.source = source;
    // local places the picture within its object first, then the walk's matrix applies.
    item.transform = local.then(state.matrix);
    item.color = state.color;
    item.clip = state.clip;
    item.smoothing = smoothing;
    out.push_back(std::move(item));
}

// Takes the longer of the two transformed axes, rounded to hundredths: scales 1.234 and 0.5 give
// 1.23. Tiny scales give at least 0.01, and 0 means no usable scale.
double rasterScale(const Matrix& m) {
    double s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(s > 0) || !std::isfinite(s)) return 0;
    return std::max(0.01, std::round(s * 100) / 100);
}

}  // namespace rt
