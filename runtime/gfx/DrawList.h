#pragma once
// What one walk of the display tree hands a renderer: textured quads in stage order. The screen
// renderer (OpenGL through SDL) and the CPU renderer (Cairo, for BitmapData::draw) both consume it,
// so the screen and a drawn bitmap agree.
#include <memory>
#include <optional>
#include <vector>

#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/Geometry.h"

namespace rt {

struct DrawItem {
    std::shared_ptr<const BitmapData> bitmap;
    Rectangle source;              // the part of the bitmap drawn, in its pixels
    Matrix transform;              // the bitmap's own pixel coordinates (not the source's) to target pixels
    ColorTransform color;          // concatenated through the tree; alpha already clamped per object
    std::optional<Rectangle> clip; // axis-aligned, in target pixels (scroll rectangles and masks)
    bool smoothing = true;
};

using DrawList = std::vector<DrawItem>;

}  // namespace rt
