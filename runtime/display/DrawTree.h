#pragma once
// The one walk of the tree that feeds both renderers: an object (and its children) through a
// matrix and a colour transform into a draw list, in painting order. Invisible objects, masks and
// objects whose alpha is at or below 0 are skipped; alpha is clamped to 0..1 per object; scroll
// rectangles and masks become clip rectangles.
#include "runtime/display/DisplayObject.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/DrawList.h"

namespace rt {

// The object's own transform is not applied: `m` maps its local space to the target.
void drawTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct, DrawList& out);
DrawList drawTree(const DisplayObject& root, const Matrix& m = {}, const ColorTransform& ct = {});
// The whole stage in stage pixels.
DrawList drawStage();

// Draws an object into a bitmap on the CPU through a matrix and a colour transform (the platform's
// BitmapData.draw): the walk above painted by the Cairo renderer. `clip` limits it, in the bitmap's pixels.
void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& m = {}, const ColorTransform& ct = {},
              std::optional<Rectangle> clip = std::nullopt, bool smoothing = true);

// As drawInto, keeping none of the rasters that vector art makes for the draw: for content drawn once
// (the bake of a role's frames), whose kept rasters would only double what the bake holds.
void drawIntoUncached(BitmapData& target, const DisplayObject& source, const Matrix& m = {},
                      const ColorTransform& ct = {});
// False while a drawIntoUncached runs: vector art asks before it keeps a raster it made.
bool rastersKept();

// Appends one bitmap (its `source` part) drawn through `local` (bitmap pixels to the object's local space).
void emitBitmap(const DrawState& state, std::shared_ptr<const BitmapData> bitmap, const Rectangle& source,
                const Matrix& local, bool smoothing, DrawList& out);

// The scale at which content drawn through `m` is rasterised: the larger axis scale, in steps of 1%
// (finer steps are not visible and would make a raster per frame of a zoom); 0 when nothing would show.
double rasterScale(const Matrix& m);

}  // namespace rt
