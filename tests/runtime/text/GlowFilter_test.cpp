#include "runtime/text/GlowFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Premultiplied ARGB32 pixels, row-major, with a stride wider than the row to catch stride mistakes.
struct Pixels {
    int w, h, stride;
    std::vector<uint32_t> px;
    Pixels(int w, int h) : w(w), h(h), stride((w + 3) * 4), px(size_t(h) * (w + 3), 0) {}
    uint32_t& at(int x, int y) { return px[size_t(y) * (stride / 4) + x]; }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(px.data()); }
    uint32_t alpha(int x, int y) { return at(x, y) >> 24; }
};

rt::GlowFilter textGlow() {
    rt::GlowFilter g;
    g.color = 0x000000;
    g.alpha = 1;
    g.blurX = g.blurY = 2;
    g.strength = 3;
    return g;
}

TEST(GlowFilter, TheTextGlowAroundOnePixel) {
    Pixels p(7, 7);
    p.at(3, 3) = 0xFFFFFFFF;
    textGlow().apply(p.data(), p.w, p.h, p.stride);
    EXPECT_EQ(p.at(3, 3), 0xFFFFFFFFu);  // the source stays on top
    // A 2 px box spreads a quarter each way: beside 0.125 x 3, diagonal 0.0625 x 3, in black.
    EXPECT_EQ(p.at(4, 3), 0x60000000u);
    EXPECT_EQ(p.at(3, 2), 0x60000000u);
    EXPECT_EQ(p.at(2, 4), 0x30000000u);
    EXPECT_EQ(p.at(5, 3), 0u);
    EXPECT_EQ(p.at(3, 3 + 2), 0u);
    // Nothing is written past the row into the stride's padding.
    for (int y = 0; y < p.h; ++y) EXPECT_EQ(p.px[size_t(y) * (p.stride / 4) + p.w], 0u);
}

TEST(GlowFilter, StrengthSaturatesAndColourAndAlphaTint) {
    Pixels p(9, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) p.at(x, y) = 0xFF00FF00;
    rt::GlowFilter g;
    g.color = 0xFF0000;
    g.alpha = 0.5;
    g.blurX = 2;
    g.blurY = 0;
    g.strength = 8;
    g.apply(p.data(), p.w, p.h, p.stride);
    EXPECT_EQ(p.at(3, 1), 0xFF00FF00u);
    EXPECT_EQ(p.at(4, 1), 0x80800000u);  // 0.25 x 8 saturates to 1, at half alpha: premultiplied red
    EXPECT_EQ(p.at(5, 1), 0u);
}

TEST(GlowFilter, ScaleWidensTheBlurAndEdgesCutIt) {
    Pixels one(9, 1), two(9, 1);
    one.at(0, 0) = two.at(0, 0) = 0xFF000000;
    rt::GlowFilter g = textGlow();
    g.blurY = 0;
    g.color = 0xFFFFFF;
    g.apply(one.data(), one.w, one.h, one.stride, 1);
    g.apply(two.data(), two.w, two.h, two.stride, 2);
    EXPECT_GT(one.alpha(1, 0), 0u);
    EXPECT_EQ(one.alpha(2, 0), 0u);
    EXPECT_GT(two.alpha(2, 0), 0u);  // a field rasterised twice as large glows twice as far
    EXPECT_EQ(two.alpha(3, 0), 0u);
}

TEST(GlowFilter, DegenerateInputsChangeNothing) {
    Pixels p(3, 3);
    p.at(1, 1) = 0xFFFFFFFF;
    std::vector<uint32_t> before = p.px;
    rt::GlowFilter g = textGlow();
    g.apply(nullptr, 3, 3, p.stride);
    g.apply(p.data(), 0, 3, p.stride);
    g.apply(p.data(), 3, 3, p.stride, 0);
    g.alpha = 0;
    g.apply(p.data(), 3, 3, p.stride);
    EXPECT_EQ(p.px, before);
    g = textGlow();
    g.blurX = g.blurY = 1e9;  // a huge blur is bounded by the bitmap, not by time
    g.apply(p.data(), 3, 3, p.stride);
    EXPECT_EQ(p.at(1, 1), 0xFFFFFFFFu);
}

}  // namespace
