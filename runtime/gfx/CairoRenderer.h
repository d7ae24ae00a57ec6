#pragma once
// Paints a DrawList into a BitmapData on the CPU, over what it holds: the path of BitmapData::draw
// (baked role frames, text bitmaps) and the reference the screen renderer is checked against.
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/DrawList.h"

typedef struct _cairo cairo_t;

namespace rt {

class CairoRenderer {
public:
    explicit CairoRenderer(BitmapData& target);
    ~CairoRenderer();
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    void draw(const DrawList& list);
    void draw(const DrawItem& item);

    // One call for the common case.
    static void render(BitmapData& target, const DrawList& list);

private:
    BitmapData& target_;
    cairo_t* cr_ = nullptr;
};

// The colour transform applied to one premultiplied pixel (alpha offsets included), as both renderers mean it.
uint32_t applyColorTransform(uint32_t premultiplied, const ColorTransform& ct);

}  // namespace rt
