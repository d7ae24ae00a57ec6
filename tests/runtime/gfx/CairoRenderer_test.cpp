/*
 * Draws lists of items into bitmaps through the CPU renderer and reads the pixels back, after
 * first checking the tint arithmetic that items can carry. An item joins a source bitmap and its
 * source rectangle with a transform, a colour transform, a smoothing flag and an optional clip.
 * Tests that expect exact pixels turn smoothing off, and blended results get a small tolerance for
 * rounding.
 */
#include "runtime/gfx/CairoRenderer.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {
DrawItem itemOf(std::shared_ptr<const BitmapData> b, Matrix m, ColorTransform c = {}) {
    DrawItem it;
    // Has to come before the move on the next line, which leaves `b` null.
    it.source = b->rect();
    it.bitmap = std::move(b);
    it.transform = m;
    it.color = c;
    return it;
}

// Shift 24 picks alpha, 16 red, 8 green and 0 blue.
int channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }
}  // namespace

TEST(ColorTransform, TintBlendsTowardTheColourAndKeepsAlpha) {
    struct Case {
        uint32_t in;
        unsigned rgb;
        double amount;
        uint32_t out;
    } cases[] = {
        {0xFF000000, 0xFFFFFF, 0.5, 0xFF808080},
        {0xFF204080, 0xFF0000, 1.0, 0xFFFF0000},
        {0xFF204080, 0xFF0000, 0.0, 0xFF204080},
        {0x80FFFFFF, 0x000000, 0.25, 0x80BFBFBF},  // translucent stays as translucent
        {0x00000000, 0xFF0000, 1.0, 0x00000000},   // and transparent stays transparent
    };
    for (auto& c : cases) {
        // The transform works on premultiplied colour, so each case is converted before and after.
        // White at alpha 0x80, tinted a quarter of the way to black, gives 255 × 0.75 = 191, or
        // 0xBF, with alpha unchanged.
        uint32_t got = unpremultiply(applyColorTransform(premultiply(c.in), ColorTransform::tint(c.rgb, c.amount)));
        for (int sh : {24, 16, 8, 0}) EXPECT_NEAR(channel(got, sh), channel(c.out, sh), 2) << std::hex << c.in << " " << c.rgb;
    }
}

TEST(CairoRenderer, PaintsOverWhatTheTargetHolds) {
    BitmapData target(4, 4, true, 0xFF0000FF);
    auto half = std::make_shared<BitmapData>(2, 2, true, 0x80FF0000);
    // The item covers pixels 1 and 2 both ways. Half red over blue leaves about 128 red and 127
    // blue at full alpha, and the corners keep their blue.
    CairoRenderer::render(target, {itemOf(half, Matrix::translation(1, 1))});
    uint32_t p = target.getPixel32(1, 1);
    EXPECT_EQ(channel(p, 24), 0xFF);
    EXPECT_NEAR(channel(p, 16), 0x80, 2);
    EXPECT_NEAR(channel(p, 0), 0x7F, 2);
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(3, 3), 0xFF0000FFu);
}

TEST(CairoRenderer, UnsmoothedScalingRepeatsPixelsExactly) {
    auto src = std::make_shared<BitmapData>(2, 2, true, 0);
    src->setPixel32(0, 0, 0xFF112233);
    src->setPixel32(1, 0, 0xFF445566);
    src->setPixel32(0, 1, 0x80778899);
    BitmapData target(4, 4, true, 0);
    DrawItem it = itemOf(src, Matrix::scaling(2, 2));
    // Smoothing would mix neighbouring colours; without it each source pixel becomes a 2x2 block,
    // which is why the check halves the coordinates.
    it.smoothing = false;
    CairoRenderer::render(target, {it});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.getPixel32(x, y), src->getPixel32(x / 2, y / 2)) << x << "," << y;
}

TEST(CairoRenderer, ABitmapDrawnIntoItselfReadsWhatItHeld) {
    auto b = std::make_shared<BitmapData>(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) b->setPixel32(x, 0, 0xFF000000u | uint32_t(10 * (x + 1)));
    DrawItem it = itemOf(b, Matrix::translation(1, 0));
    it.smoothing = false;
    // Source and target are the same bitmap, holding 10, 20, 30, 40. Shifted right by one, pixel 0
    // keeps its 10 and the 40 falls off the end. Reading pixels already drawn would repeat 10
    // across the row.
    CairoRenderer::render(*b, {it});
    const uint32_t want[] = {10, 10, 20, 30};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b->getPixel32(x, 0) & 0xFF, want[x]) << x;
}

TEST(CairoRenderer, ClipsToWholeTargetPixels) {
    BitmapData target(10, 10, true, 0);
    auto white = std::make_shared<BitmapData>(10, 10, true, 0xFFFFFFFF);
    DrawItem it = itemOf(white, {});
    // The far edges are 2.4 + 3.2 = 5.6 and 2.6 + 3.0 = 5.6. Both round to 6, which is exclusive.
    it.clip = Rectangle{2.4, 2.6, 3.2, 3.0};  // edges round: pixels 2..5 across, 3..5 down
    uint64_t v = target.version();
    CairoRenderer::render(target, {it});
    EXPECT_GT(target.version(), v) << "drawing moves the version, so the screen uploads it again";
    EXPECT_EQ(target.getPixel32(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(5, 5), 0xFFFFFFFFu);
    // These four pixels lie just beyond the right, left, top and bottom edges in turn.
    EXPECT_EQ(target.getPixel32(6, 5), 0u);
    EXPECT_EQ(target.getPixel32(1, 4), 0u);
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
    EXPECT_EQ(target.getPixel32(2, 6), 0u);
}
