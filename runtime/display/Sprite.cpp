/*
 * Turns the sprite's vector graphics into a scaled bitmap draw item, and hands dragging over to
 * the stage, which holds the drag state.
 */
#include "runtime/display/Sprite.h"

#include <cmath>

#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"

namespace rt {
void Sprite::drawContent(const DrawState& state, DrawList& out) const {
    if (graphics_.empty()) return;
    double s = rasterScale(state.matrix);
    if (s <= 0) return;
    Point origin;
    auto bmp = graphics_.raster(s, origin);
    if (!bmp) return;
    // The raster is requested at scale s, so s = 2 needs 0.5 here to return to local size.
    Matrix local{1 / s, 0, 0, 1 / s, origin.x, origin.y};
    emitBitmap(state, bmp, bmp->rect(), local, true, out);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    Stage::instance()->startDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() { Stage::instance()->stopDrag(this); }

}  // namespace rt
