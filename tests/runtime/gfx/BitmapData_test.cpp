/*
 * Checks the pixel store on its own: reading and writing colours, filling, copying, hit testing,
 * cloning, disposal and PNG output. Colours go in and come out as straight ARGB although they are
 * held premultiplied, and an opaque bitmap forces alpha to full. Rectangles and points are
 * doubles, so many cases probe how they round, clip, or drop out when not finite. A version number
 * tells whether the pixels may have changed; writes that touch nothing must leave it alone.
 */
#include "runtime/gfx/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/core/Log.h"

using namespace rt;

namespace {
// A transparent bitmap with an opaque w x h block at (x, y).
BitmapDataPtr blockAt(int bw, int bh, int x, int y, int w, int h, uint32_t argb = 0xFF000000) {
    auto b = std::make_shared<BitmapData>(bw, bh, true, 0);
    // The casts are required: brace initialisation refuses the narrowing from int to double.
    b->fillRect({double(x), double(y), double(w), double(h)}, argb);
    return b;
}
}  // namespace

TEST(BitmapData, PixelsRoundTripStraightArgbAndIgnoreOutside) {
    BitmapData b(4, 3, true, 0x80FF0000);
    EXPECT_EQ(b.width(), 4);
    EXPECT_EQ(b.height(), 3);
    // Stored premultiplied, read back straight: half-transparent red stays red.
    EXPECT_EQ(b.getPixel32(0, 0), 0x80FF0000u);
    // At alpha 0x40 the green is stored as 64 and must be scaled back to 255 when read.
    b.setPixel32(1, 1, 0x4000FF00);
    EXPECT_EQ(b.getPixel32(1, 1), 0x4000FF00u);
    EXPECT_EQ(b.getPixel(1, 1), 0x00FF00u);
    b.setPixel32(2, 2, 0x00123456);  // fully transparent loses its colour
    EXPECT_EQ(b.getPixel32(2, 2), 0u);

    // Coordinates outside the bitmap read as 0 and ignore writes, so the version must stay put
    // until a write lands inside.
    uint64_t v = b.version();
    b.setPixel32(-1, 0, 0xFFFFFFFF);
    b.setPixel32(4, 0, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(4, 0), 0u);
    EXPECT_EQ(b.getPixel32(0, -1), 0u);
    EXPECT_EQ(b.version(), v);
    b.setPixel32(3, 2, 0xFF010203);
    EXPECT_GT(b.version(), v);
}

TEST(BitmapData, OpaqueBitmapKeepsFullAlpha) {
    // Alpha 0 would wipe the colour in a transparent bitmap; here the colour survives and alpha
    // becomes 0xFF, for the constructor, single pixels and fills alike.
    BitmapData b(2, 2, false, 0x00336699);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF336699u);
    b.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFFABCDEFu);
    b.fillRect({0, 0, 1, 1}, 0x00000000);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, FillRectRoundsAndClips) {
    BitmapData b(10, 10, true, 0);
    // The right edge is -5 + 7.4 = 2.4, rounded to 2, and the bottom is -5 + 7.6 = 2.6, rounded to
    // 3. Both ends are exclusive.
    b.fillRect({-5, -5, 7.4, 7.6}, 0xFFFF0000);  // covers 0..1 x 0..2 after rounding and clipping
    EXPECT_EQ(b.getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
    EXPECT_EQ(b.getPixel32(1, 3), 0u);
    b.fillRect({8, 8, 100, 100}, 0xFF00FF00);
    EXPECT_EQ(b.getPixel32(9, 9), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(7, 9), 0u);
    // Huge rectangles cover the whole bitmap.
    BitmapData big(3, 3, true, 0);
    // These edges lie far outside the range of int, where a plain conversion is undefined, so they
    // have to be limited to the bitmap first.
    big.fillRect({-1e300, -1e300, 2e300, 2e300}, 0xFF112233);
    EXPECT_EQ(big.getPixel32(2, 2), 0xFF112233u);
    big.fillRect({1, 1, 1e300, 1e300}, 0xFF445566);
    EXPECT_EQ(big.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(big.getPixel32(2, 2), 0xFF445566u);
    // Not finite or inverted: nothing.
    uint64_t v = b.version();
    // One rectangle has a NaN edge, the other a negative width; the unchanged version shows that
    // neither counted as a write.
    b.fillRect({NAN, 0, 5, 5}, 0xFFFFFFFF);
    b.fillRect({5, 5, -3, 2}, 0xFFFFFFFF);
    EXPECT_EQ(b.version(), v);
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData src(4, 4, true, 0x80FF0000);  // half red
    struct Case {
        bool merge;
        // Replacing keeps the source pixel with its alpha. Merging lays it over the blue: red 255
        // × 128/255 = 128, blue 255 × 127/255 = 127, alpha full. The tolerances below absorb the
        // rounding.
        uint32_t expected;
    } cases[] = {{false, 0x80FF0000u}, {true, 0xFF7F0080u}};
    for (auto& c : cases) {
        BitmapData dst(4, 4, true, 0xFF0000FF);  // blue
        // The 2x2 source block starts at (1, 1) but lands at (0, 0), so it fills columns and rows
        // 0 and 1 of the target.
        dst.copyPixels(src, {1, 1, 2, 2}, {0, 0}, c.merge);
        uint32_t got = dst.getPixel32(1, 1);
        EXPECT_NEAR(double(got >> 24), double(c.expected >> 24), 1) << c.merge;
        EXPECT_NEAR(double((got >> 16) & 0xFF), double((c.expected >> 16) & 0xFF), 2) << c.merge;
        EXPECT_NEAR(double(got & 0xFF), double(c.expected & 0xFF), 2) << c.merge;
        EXPECT_EQ(dst.getPixel32(2, 2), 0xFF0000FFu) << "outside the copied 2x2";
    }
}

TEST(BitmapData, CopyPixelsIntoOpaqueDropsSourceAlpha) {
    BitmapData src(1, 1, true, 0x80FF0000);
    BitmapData dst(1, 1, false, 0xFF0000FF);
    // With the merge argument left out the pixel is replaced, not blended: the result is full red
    // with no trace of the blue.
    dst.copyPixels(src, src.rect(), {0, 0});
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFFFF0000u);
}

TEST(BitmapData, CopyPixelsClipsSourceAndDestination) {
    BitmapData src(4, 4, true, 0);
    src.setPixel32(0, 0, 0xFF112233);
    src.setPixel32(3, 3, 0xFF445566);
    BitmapData dst(4, 4, true, 0);
    // A source rectangle hanging off the top-left moves its visible part with it.
    dst.copyPixels(src, {-1, -1, 3, 3}, {0, 0});
    // Clipping cuts one column and one row off the source, and the target moves by the same
    // amount. Source pixel (0, 0) therefore lands at (1, 1), and (0, 0) is not written.
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
    // A destination off the bottom-right keeps what fits.
    dst.copyPixels(src, src.rect(), {2, 2});
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFF112233u);
    // This copy misses the target entirely and the next has a NaN position. Neither has an
    // expectation; they only have to return normally.
    dst.copyPixels(src, src.rect(), {100, 100});
    dst.copyPixels(src, src.rect(), {NAN, 0});
}

TEST(BitmapData, CopyPixelsOntoItselfOverlapping) {
    BitmapData b(5, 1, true, 0);
    for (int x = 0; x < 5; ++x) b.setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    // Source and target share four pixels less one. Copying left to right without care would read
    // pixels already overwritten and spread the 1 along the whole row.
    b.copyPixels(b, {0, 0, 4, 1}, {1, 0});
    uint32_t expected[] = {1, 1, 2, 3, 4};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.getPixel32(x, 0) & 0xFF, expected[x]) << x;
}

TEST(BitmapData, HitTestPointAndRectangleWithThreshold) {
    // With the bitmap placed at (100, 50), the opaque block covers x from 104 up to but not
    // including 106, and y from 54 up to 56.
    auto bp = blockAt(10, 10, 4, 4, 2, 2);
    BitmapData& b = *bp;
    b.setPixel32(0, 0, 0x40FFFFFF);
    const Point at{100, 50};
    struct Case {
        Point p;
        uint8_t threshold;
        bool hit;
    } points[] = {
        {{104, 54}, 0xFF, true},    {{105.9, 55.9}, 0xFF, true}, {{106, 54}, 0xFF, false},
        {{100.5, 50.5}, 0xFF, false}, {{100.5, 50.5}, 0x40, true}, {{100.5, 50.5}, 0x41, false},
        {{99.5, 50}, 0, false},     {{102, 52}, 0, true},  // threshold 0: anything inside counts
        {{NAN, 50}, 0, false},
    };
    // A pixel counts when its alpha is at least the threshold, so alpha 0x40 passes 0x40 and fails
    // 0x41. The offset is floored: 105.9 gives column 5, and 99.5 gives -1, which is outside,
    // where truncation would wrongly give column 0.
    for (auto& c : points) EXPECT_EQ(b.hitTest(at, c.threshold, c.p), c.hit) << c.p.x << "," << c.p.y;

    // Covers columns and rows 3 and 4 of the bitmap, so it catches one pixel of the block. The
    // next rectangle stops at 3 and finds just the faint corner.
    EXPECT_TRUE(b.hitTest(at, 0xFF, Rectangle{103, 53, 2, 2}));
    EXPECT_FALSE(b.hitTest(at, 0xFF, Rectangle{100, 50, 4, 4}));
    EXPECT_TRUE(b.hitTest(at, 0x10, Rectangle{100, 50, 4, 4}));  // the faint corner
    EXPECT_FALSE(b.hitTest(at, 0, Rectangle{80, 50, 20, 20}));   // beside the bitmap
}

TEST(BitmapData, HitTestBitmapAgainstBitmapAtPositions) {
    auto ap = blockAt(10, 10, 8, 8, 2, 2);                // solid bottom-right corner
    auto bp = blockAt(10, 10, 0, 0, 2, 2, 0x80000000);
    BitmapData &a = *ap, &b = *bp;    // half-transparent top-left corner
    struct Case {
        Point second;
        uint8_t t1, t2;
        bool hit;
    } cases[] = {
        {{8, 8}, 0xFF, 0x80, true},   // corners on top of each other
        {{9, 9}, 0xFF, 0x80, true},   // one pixel of overlap
        {{10, 10}, 0xFF, 0x80, false},  // touching edges
        {{8, 8}, 0xFF, 0x81, false},  // b's pixels under its threshold
        {{5, 5}, 0xFF, 0x80, false},  // overlapping boxes, the solid parts apart
        {{5, 5}, 0xFF, 0, true},      // threshold 0 on b: its transparent pixels count
        {{5, 5}, 0, 0x80, true},      // threshold 0 on a: its transparent pixels count
        {{-8, -8}, 0, 0, true},
        {{-10, 0}, 0, 0, false},
    };
    // With b at (9, 9) its block starts on a's last solid pixel, (9, 9). At (5, 5) it covers 5 to
    // 6 while a's covers 8 to 9, so the solid parts miss each other, but threshold 0 on either
    // side lets that side's whole box count.
    for (auto& c : cases)
        EXPECT_EQ(a.hitTest({0, 0}, c.t1, b, c.second, c.t2), c.hit) << c.second.x << "," << c.second.y;
    // Only the difference of the positions matters.
    EXPECT_TRUE(a.hitTest({100, 200}, 0xFF, b, {108, 208}, 0x80));
    // Swapping the two bitmaps along with their positions and thresholds must give the same
    // answer.
    EXPECT_TRUE(b.hitTest({108, 208}, 0x80, a, {100, 200}, 0xFF));
}

TEST(BitmapData, BadSizesAndDisposeLeaveAnEmptyBitmap) {
    LogCapture log;
    setLogEcho(false);
    // A size that is refused does not throw: it leaves an object of width 0 and writes a log line.
    BitmapData huge(100000, 10);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_TRUE(log.contains("invalid size"));
    BitmapData neg(-1, 5);
    EXPECT_EQ(neg.width(), 0);
    BitmapData zero(0, 0);
    // Threshold 0 accepts any pixel inside, but an empty bitmap has no inside.
    EXPECT_FALSE(zero.hitTest({0, 0}, 0, Point{0, 0}));
    setLogEcho(true);

    BitmapData b(3, 3, true, 0xFFFFFFFF);
    uint64_t v = b.version();
    b.dispose();
    EXPECT_TRUE(b.disposed());
    // Disposal changes what the bitmap shows, so the version has to move for those who compare it.
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    // From here each operation meets a disposed bitmap, as target, as source or as either side of
    // a hit test, and must do nothing or report nothing.
    b.setPixel32(0, 0, 0xFFFFFFFF);
    b.fillRect({0, 0, 3, 3}, 0xFFFFFFFF);
    BitmapData other(3, 3);
    other.copyPixels(b, {0, 0, 3, 3}, {0, 0});
    b.copyPixels(other, {0, 0, 3, 3}, {0, 0});
    EXPECT_FALSE(b.hitTest({0, 0}, 0, Point{1, 1}));
    EXPECT_FALSE(other.hitTest({0, 0}, 0, b, {0, 0}, 0));
    EXPECT_TRUE(b.encodePng().empty());
    // A second disposal has to be harmless.
    b.dispose();
}

TEST(BitmapData, CloneIsIndependent) {
    BitmapData b(2, 2, true, 0x80102030);
    auto c = b.clone();
    EXPECT_EQ(c->getPixel32(1, 1), b.getPixel32(1, 1));
    // Writing to the copy shows whether the two share pixel memory; comparing colours alone would
    // not.
    c->setPixel32(1, 1, 0xFFFFFFFF);
    EXPECT_NE(b.getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(BitmapData, EncodesPng) {
    BitmapData b(3, 2, true, 0x80FF0000);
    auto png = b.encodePng();
    // An assertion, so that the byte checks below cannot read past a short result. A PNG begins
    // with an eight-byte signature whose second to fourth bytes are these letters.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
}
