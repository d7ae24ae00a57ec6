/*
 * Draws a picture as one draw-list item and reports its box; without a live picture the bounds are
 * empty and nothing is drawn.
 */
#include "runtime/display/Bitmap.h"

#include <cmath>

#include "runtime/display/DrawTree.h"

namespace rt {

Rectangle Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return data_->rect();
}

void Bitmap::drawContent(const DrawState& state, DrawList& out) const {
    if (!data_ || data_->disposed()) return;
    DrawState s = state;
    bool plain = s.matrix.a == 1 && s.matrix.d == 1 && s.matrix.b == 0 && s.matrix.c == 0;
    // Only the offset is rounded (10.4 becomes 10); "always" does so under rotation or scaling
    // too.
    if (pixelSnapping_ == "always" || (pixelSnapping_ == "auto" && plain)) {
        s.matrix.tx = std::round(s.matrix.tx);
        s.matrix.ty = std::round(s.matrix.ty);
    }
    emitBitmap(s, data_, data_->rect(), Matrix{}, smoothing_, out);
}

}  // namespace rt
