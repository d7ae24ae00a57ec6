/*
 * Checks how a display tree becomes pixels. drawTree flattens the tree into a list whose entries
 * carry a bitmap, a transform, a colour transform and an optional clip, and drawInto paints the
 * same walk into a BitmapData. Vector drawings join that walk as bitmaps rasterised by Graphics,
 * so the raster cache and the shape geometry are tested here too. Expected positions are in target
 * space, after the matrix given by the caller.
 */
#include <cmath>

#include "DisplayFixture.h"
#include "runtime/display/DrawTree.h"

namespace {
using kpt::DisplayTest;

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
uint32_t rgbOf(uint32_t argb) { return argb & 0xFFFFFF; }

// Each picture gets its own BitmapData, so a list entry can be matched to its object by the bitmap
// it refers to.
std::shared_ptr<rt::Bitmap> picture(int w, int h, uint32_t argb, std::string name) {
    auto b = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(w, h, true, argb));
    b->setName(std::move(name));
    return b;
}

TEST_F(DisplayTest, TheWalkEmitsVisibleObjectsInPaintingOrderWithTheirTransformsColoursAndClips) {
    auto root = std::make_shared<rt::Sprite>();
    auto a = picture(10, 10, 0xFFFF0000, "a");
    // An alpha of 0.5 is exactly 128 of 256, so it comes back without truncation.
    a->setX(5), a->setY(6), a->setAlpha(0.5);
    auto hidden = picture(10, 10, 0xFF00FF00, "hidden");
    hidden->setVisible(false);
    auto over = picture(10, 10, 0xFF0000FF, "over");
    over->setAlpha(1.5);  // drawn as 1
    auto faded = picture(10, 10, 0xFF0000FF, "faded");
    faded->setAlpha(-0.1);  // drawn as nothing
    auto window = std::make_shared<rt::Sprite>();
    window->setX(100), window->setScale(2);
    // The window has no drawing of its own and adds no entry; it acts only through what it passes
    // down: offset, scale, clip and tint.
    window->setScrollRect(rt::Rectangle{20, 0, 30, 40});
    window->setTint(0x0000FF, 0.5);
    auto inWindow = picture(10, 10, 0xFFFFFFFF, "inWindow");
    inWindow->setX(25);
    window->addChild(inWindow);
    auto mask = picture(50, 50, 0xFFFFFFFF, "mask");
    mask->setX(300), mask->setY(300);
    auto masked = picture(100, 100, 0xFFFFFFFF, "masked");
    masked->setX(280), masked->setY(310);
    masked->setMask(mask);
    for (auto o : std::initializer_list<rt::DisplayObjectPtr>{a, hidden, over, faded, window, mask, masked}) root->addChild(o);

    rt::DrawList list = rt::drawTree(*root, rt::Matrix::translation(1000, 0));
    // The four entries are a, over, inWindow and masked. The hidden and faded pictures and the
    // mask drop out, which is why the indices below do not follow the order of the children.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].bitmap, a->bitmapData());
    EXPECT_EQ(list[0].transform, rt::Matrix::translation(1005, 6));
    EXPECT_DOUBLE_EQ(list[0].color.alphaMultiplier, 0.5);
    EXPECT_FALSE(list[0].clip);
    EXPECT_DOUBLE_EQ(list[1].color.alphaMultiplier, 1);
    // Inside the window: content x 25 shows 5 px into it, at scale 2; clipped to the window on the target.
    EXPECT_EQ(list[2].transform, (rt::Matrix{2, 0, 0, 2, 1110, 0}));
    ASSERT_TRUE(list[2].clip);
    // The 30x40 scroll rectangle is doubled to 60x80 and placed at the window's own position, 1000
    // + 100.
    EXPECT_EQ(*list[2].clip, (rt::Rectangle{1100, 0, 60, 80}));
    // A tint of strength 0.5 keeps half of each channel and adds half of the tint colour, so blue
    // gains 255 * 0.5 = 127.5.
    EXPECT_DOUBLE_EQ(list[2].color.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(list[2].color.blueOffset, 127.5);
    // The mask is not drawn; its box clips the masked object.
    EXPECT_EQ(list[3].bitmap, masked->bitmapData());
    ASSERT_TRUE(list[3].clip);
    // The clip is the mask's full box and is not narrowed to the overlap: the masked picture
    // starts at y 310, the clip at 300.
    EXPECT_EQ(*list[3].clip, (rt::Rectangle{1300, 300, 50, 50}));
}

TEST(GraphicsRaster, IsCachedPerScaleAndRedoneOnlyWhenCommandsOrScaleChange) {
    rt::Graphics g;
    g.beginFill(0xFF0000);
    g.drawCircle(0, 0, 10);
    rt::Point origin;
    auto first = g.raster(1, origin);
    ASSERT_TRUE(first);
    EXPECT_EQ(g.raster(1, origin), first);
    // The origin comes back through the reference and tells where the raster's top left lies
    // relative to the drawing; a circle of radius 10 reaches at least to -10.
    EXPECT_LE(origin.x, -10);
    auto bigger = g.raster(2, origin);
    EXPECT_NE(bigger, first);
    // The diameter of 20 at scale 2 needs at least 40 pixels.
    EXPECT_GE(bigger->width(), 40);
    EXPECT_EQ(g.raster(1, origin), first);  // the screen and a bake at another scale both stay cached
    EXPECT_EQ(g.raster(2, origin), bigger);
    EXPECT_NE(g.raster(3, origin), bigger);
    EXPECT_NE(g.raster(1, origin), first);  // the oldest went
    g.drawRect(0, 0, 50, 5);
    // A new command makes the cached rasters stale, so scale 2 must be drawn again even though it
    // was asked for before.
    EXPECT_NE(g.raster(2, origin), bigger);
    g.clear();
    // After clear() there is nothing to rasterise, and callers get null instead of an empty
    // bitmap.
    EXPECT_EQ(g.raster(2, origin), nullptr);

    // Through the tree the scale steps by 1%, so a slow zoom re-rasterises now and then, not every frame.
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(0, 0, 10, 10);
    s->setScale(1.001);
    auto one = rt::drawTree(*std::make_shared<rt::Sprite>());
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(s);
    auto x = rt::drawTree(*holder);
    // Both 1.001 and 1.002 fall in the same 1% step, so the second walk has to hand out the same
    // bitmap.
    s->setScale(1.002);
    auto y = rt::drawTree(*holder);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].bitmap, y[0].bitmap);
}

TEST(GraphicsShapes, BoundsIncludeHalfTheLineAndLinesHaveRoundCaps) {
    rt::Graphics g;
    g.lineStyle(10, 0x00FF00);
    g.moveTo(10, 20);
    g.lineTo(50, 20);
    // Half of the line width, 5, is added on each side of the segment from (10, 20) to (50, 20).
    EXPECT_EQ(g.bounds(), (rt::Rectangle{5, 15, 50, 10}));
    EXPECT_TRUE(g.hitTest({53, 21}));   // in the round cap past the end
    // Inside the bounds, but about 6.4 px from the line's end, beyond the cap's radius of 5.
    EXPECT_FALSE(g.hitTest({54.5, 24.5}));  // a square cap would cover this corner
    g.clear();
    g.beginFill(0);
    g.drawRoundRect(0, 0, 100, 50, 40);
    EXPECT_FALSE(g.hitTest({2, 2}));  // cut corner
    EXPECT_TRUE(g.hitTest({50, 25}));
    g.drawEllipse(200, 0, 100, 20);
    // No line margin appears here, so clear() has also dropped the line style of width 10. The box
    // is the union of both shapes.
    EXPECT_EQ(g.bounds(), (rt::Rectangle{0, 0, 300, 50}));
    EXPECT_TRUE(g.hitTest({250, 10}));
    // Within the ellipse's box yet outside its curve: (49/50)² + (9/10)² is about 1.77, above 1.
    EXPECT_FALSE(g.hitTest({201, 1}));
    // A pen path under a fill is closed and filled when the fill ends.
    g.clear();
    g.beginFill(0xFF0000);
    g.moveTo(0, 0), g.lineTo(100, 0), g.lineTo(0, 100);
    g.endFill();
    EXPECT_TRUE(g.hitTest({20, 20}));
    // The closing edge runs along x + y = 100, so 160 is outside although the point lies in the
    // bounds.
    EXPECT_FALSE(g.hitTest({80, 80}));
}

TEST_F(DisplayTest, DrawIntoPaintsTheWalkOnTheCpuThroughAMatrixAndAColourTransform) {
    auto root = std::make_shared<rt::Sprite>();
    root->setVisible(false);  // a bake draws a hidden clip: the root's own flags do not apply
    root->setX(500);          // nor its own transform
    auto red = box(0, 0, 10, 10, 0xFF0000);
    red->setX(5);
    auto hiddenChild = box(0, 0, 10, 10, 0x00FF00);
    hiddenChild->setVisible(false);
    root->addChild(red);
    root->addChild(hiddenChild);

    rt::BitmapData target(40, 40, true, 0);
    rt::drawInto(target, *root, rt::Matrix::scaling(2, 2));
    // At scale 2 the red box covers x 10 to 30 and y 0 to 20. This pixel is left of it but inside
    // the hidden green child, so it proves that a child's visibility still counts.
    EXPECT_EQ(target.getPixel32(9, 9), 0u);
    EXPECT_EQ(target.getPixel32(11, 1), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(29, 19), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(31, 19), 0u);

    rt::BitmapData tinted(40, 40, true, 0);
    rt::drawInto(tinted, *root, rt::Matrix::scaling(2, 2), rt::ColorTransform::tint(0x0000FF, 1));
    // At full strength the tint replaces the colour but leaves alpha alone.
    EXPECT_EQ(tinted.getPixel32(20, 10), 0xFF0000FFu);

    // A mask clips within the drawn object too.
    auto mask = box(0, 0, 5, 5);
    mask->setX(5);
    root->addChild(mask);
    red->setMask(mask);
    rt::BitmapData clipped(40, 40, true, 0);
    rt::drawInto(clipped, *root, {});
    EXPECT_EQ(alphaOf(clipped.getPixel32(7, 2)), 0xFFu);
    // This point is in the red box, which spans x 5 to 15, but outside the mask, which covers x 5
    // to 10 and y 0 to 5.
    EXPECT_EQ(clipped.getPixel32(12, 7), 0u);
}

TEST_F(DisplayTest, ASceneDrawnIntoABitmap) {
    // Every kind of content at once, written out to look at.
    auto root = std::make_shared<rt::Sprite>();
    auto bg = std::make_shared<rt::Sprite>();
    bg->graphics().beginFill(0x0B3D5C);
    bg->graphics().drawRect(0, 0, 400, 300);
    root->addChild(bg);
    auto fish = std::make_shared<rt::Sprite>();
    auto& g = fish->graphics();
    g.beginFill(0xFF8800);
    g.drawEllipse(-40, -20, 80, 40);
    g.endFill();
    g.beginFill(0xFF8800);
    g.moveTo(35, 0), g.lineTo(60, -18), g.lineTo(60, 18);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.drawCircle(-22, -5, 6);
    // Starting another fill without endFill() first is allowed; the white circle before it belongs
    // to the earlier fill.
    g.beginFill(0x000000);
    g.drawCircle(-23, -5, 3);
    g.endFill();
    g.lineStyle(3, 0xFFFFFF, 0.8);
    g.moveTo(-5, -15), g.lineTo(10, 0), g.lineTo(-5, 15);
    fish->setX(120), fish->setY(100), fish->setRotation(-15), fish->setScale(1.5);
    root->addChild(fish);
    auto ghost = std::make_shared<rt::Sprite>();
    ghost->graphics().beginFill(0xFF8800);
    ghost->graphics().drawEllipse(-40, -20, 80, 40);
    ghost->setX(300), ghost->setY(100), ghost->setAlpha(0.4), ghost->setScaleX(-1);
    root->addChild(ghost);
    auto panel = std::make_shared<rt::Sprite>();
    panel->graphics().lineStyle(2, 0xFFFFFF);
    panel->graphics().beginFill(0x336699, 0.8);
    panel->graphics().drawRoundRect(0, 0, 160, 80, 24);
    panel->setX(40), panel->setY(190);
    panel->setTint(0xFF0000, 0.3);
    root->addChild(panel);
    auto strip = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 5; ++i) {
        // Each step adds 0x20 to red and blue only. The fifth card reaches 0xC4AAC4, so no channel
        // carries into the next.
        auto card = box(0, 0, 40, 60, 0x44AA44 + i * 0x200020);
        card->setX(i * 50);
        strip->addChild(card);
    }
    strip->setX(230), strip->setY(200);
    // Content x is target x minus 200 here, and the window shows content 30 to 160. Target 245 is
    // content 45, in the gap between cards; 255 is 55, on the second card; 365 is 165, on the
    // fourth card but past the window.
    strip->setScrollRect(rt::Rectangle{30, 0, 130, 60});
    root->addChild(strip);

    rt::BitmapData target(400, 300, false, 0xFF000000);
    rt::drawInto(target, *root);
    EXPECT_EQ(rgbOf(target.getPixel32(5, 5)), 0x0B3D5Cu);
    EXPECT_EQ(rgbOf(target.getPixel32(245, 230)), 0x0B3D5Cu);  // between cards in the window
    EXPECT_NE(rgbOf(target.getPixel32(255, 230)), 0x0B3D5Cu);
    EXPECT_EQ(rgbOf(target.getPixel32(365, 230)), 0x0B3D5Cu);  // cut by the window
    EXPECT_TRUE(target.writePng(KP_BINARY_DIR "/display_scene.png"));
}

}  // namespace
