#pragma once
// Frames of an animation packed into one sheet picture, with their list in the sprite-sheet tool's
// JSON-array layout: each frame trimmed to its drawn pixels, placed on shelves left to right in play
// order, and its place on the canvas it was drawn on kept in `spriteSourceSize`.
#include <string>
#include <vector>

#include "tools/packgen/Library.h"
#include "tools/packgen/Raster.h"

namespace pack {

struct SheetFrame {
    std::string filename;  // "BombList0001.png"
    Pixels canvas;         // the whole drawing, every frame of one animation the same size
};

struct SpriteSheet {
    Pixels image;
    Json list;  // {"frames": [...], "meta": {...}}
};

// The smallest box holding every pixel with any alpha; {0, 0, 0, 0} for an empty picture.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box drawnBox(const Pixels& p);

// Packs the frames in order on shelves no wider than `maxWidth` (a frame wider than that gets a shelf of its
// own), `padding` pixels apart. An empty frame is an error: the list would hold a frame of no size.
SpriteSheet packSheet(const std::vector<SheetFrame>& frames, int maxWidth, std::string& error, int padding = 2);

// Straight "src over dst" for premultiplied pixels of the same size.
void compositeOver(Pixels& dst, const Pixels& src);

}  // namespace pack
