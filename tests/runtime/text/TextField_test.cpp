/*
 * Checks a text field as a display object: when it is rastered, how its box behaves and where it
 * stands in the display tree. Drawing goes two ways, drawInto onto a bitmap in memory and drawTree
 * into a list of bitmaps with transforms, and the tint test compares the pixels of both. A raster
 * is kept between drawTree calls, so rasterCount tells whether a redraw made a new one. The
 * fixture resets the shared Stage around each test.
 */
#include "runtime/text/TextField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/display/DrawTree.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/GLRenderer.h"

using namespace rt;

namespace {

struct Fields : testing::Test {
    void SetUp() override { Stage::reset(); }
    void TearDown() override { Stage::reset(); }
};

// A field as the game's text bitmaps make it: the format as default, auto size from the left, the
// HTML, the black glow.
TextFieldPtr glowingField(const std::string& html, uint32_t color, double size, bool bold) {
    auto tf = std::make_shared<TextField>();
    // The default format goes in before the HTML, since new text takes the default format at the
    // moment it is set.
    tf->setDefaultTextFormat(TextFormat(std::nullopt, size, color, bold, false));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setHtmlText(html);
    tf->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 3)});
    return tf;
}

TEST_F(Fields, ATextBitmapHoldsTheTextAndItsGlowInsideTheBox) {
    auto tf = glowingField("不错哦，<font color='#ff6600'>10条</font>", 0xFFFF00, 40, true);
    BitmapData bmp(int(tf->width()), int(tf->height()), true, 0);
    drawInto(bmp, *tf);
    int yellow = 0, glow = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            uint32_t p = bmp.getPixel32(x, y);
            // A comparison adds 0 or 1. Only fully opaque yellow counts, which leaves out smoothed
            // edges and the orange span.
            yellow += p == 0xFFFFFF00;
            glow += (p >> 24) > 0x40 && (p & 0xFFFFFF) == 0;  // black, where the text is not
        }
    EXPECT_GT(yellow, 200);
    EXPECT_GT(glow, 200);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);  // the gutter's corner stays clear
}

TEST_F(Fields, RastersAtTheScaleShownAndOnlyWhenSomethingChanged) {
    auto holder = std::make_shared<Sprite>();
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("", 12, 0x000000u));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText("小鱼快快长大");
    holder->addChild(tf);
    holder->setScale(3);

    // The holder's own matrix is passed in, so its scale of 3 reaches the field and goes into the
    // raster; what remains for the transform is 1.
    DrawList list = drawTree(*holder, holder->matrix());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bitmap->width(), int(std::ceil(tf->block().width() * 3)));
    EXPECT_NEAR(list[0].transform.a, 1, 1e-9);  // one raster pixel per screen pixel: sharp
    EXPECT_EQ(tf->rasterCount(), 1u);

    drawTree(*holder, holder->matrix());
    tf->setX(40);  // moving is not a change of what is drawn
    drawTree(*holder, holder->matrix());
    EXPECT_EQ(tf->rasterCount(), 1u);

    holder->setScale(3.001);  // within the step the cache shares
    drawTree(*holder, holder->matrix());
    EXPECT_EQ(tf->rasterCount(), 1u);

    // The changes pile up in this order, so each has to differ from the state the one before left.
    // The last glow differs only in its strength, 4 against 3.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"scale", [&] { holder->setScale(1.5); }},
        {"text", [&] { tf->setText("吃掉小鱼"); }},
        {"format", [&] { tf->setTextFormat(TextFormat("", 14)); }},
        {"glow", [&] { tf->setFilters({std::make_shared<GlowFilter>(0, 1, 2, 2, 3)}); }},
        {"glow strength", [&] { tf->setFilters({std::make_shared<GlowFilter>(0, 1, 2, 2, 4)}); }},
    };
    uint64_t n = tf->rasterCount();
    for (const Change& c : changes) {
        c.apply();
        drawTree(*holder, holder->matrix());
        // Raising n before comparing asks for exactly one new raster per change, neither none nor
        // two.
        EXPECT_EQ(tf->rasterCount(), ++n) << c.what;
    }
}

TEST_F(Fields, WidthAndHeightResizeTheBoxNotTheScale) {
    TextField tf;
    tf.setWidth(250);
    tf.setHeight(30);
    EXPECT_EQ(tf.scaleX(), 1);
    EXPECT_EQ(tf.width(), 250);
    EXPECT_EQ(tf.height(), 30);
    tf.setScaleX(2);
    EXPECT_EQ(tf.width(), 500);  // as shown in the parent
    EXPECT_EQ(tf.block().width(), 250);
}

TEST_F(Fields, CentreAndRightAutoSizeMoveX) {
    for (auto [mode, share] : {std::pair{TextFieldAutoSize::CENTER, 0.5}, {TextFieldAutoSize::RIGHT, 1.0}}) {
        TextField tf;
        tf.setDefaultTextFormat(TextFormat("", 20));
        tf.setAutoSize(mode);
        tf.setText("短");
        // Placed after the first text, so that the shift its auto size caused is out of the count.
        tf.setX(500);
        double before = tf.width();
        tf.setText("长一点的文字");
        // If the text grows by 100, x goes from 500 to 450 when centred and to 400 when
        // right-aligned.
        EXPECT_NEAR(tf.x(), 500 - share * (tf.width() - before), 1e-9);
        double right = tf.x() + tf.width();
        tf.setHtmlText("<b>短</b>");
        if (mode == TextFieldAutoSize::RIGHT) {
            EXPECT_NEAR(tf.x() + tf.width(), right, 1e-9);
        }
    }
}

TEST_F(Fields, PointerHitsTheBoxUnlessMouseIsOff) {
    auto stage = Stage::instance();
    auto tf = std::make_shared<TextField>();
    tf->setWidth(200);
    tf->setHeight(40);
    tf->setX(100);
    tf->setY(100);
    tf->setText("点我");
    stage->addChild(tf);
    // The box spans x 100 to 300 and y 100 to 140, so the first point is inside and the second
    // falls through to the stage.
    EXPECT_EQ(stage->targetAt(150, 120).get(), tf.get());
    EXPECT_EQ(stage->targetAt(350, 120).get(), stage.get());
    tf->setMouseEnabled(false);  // a label lets taps fall through to its button
    EXPECT_EQ(stage->targetAt(150, 120).get(), stage.get());
    tf->setSelectable(false);
    EXPECT_FALSE(tf->selectable());
}

// out = colour x (1 - amount) + tint x amount, alpha kept: the same in a bitmap and on the screen.
TEST_F(Fields, TintedTextLooksTheSameInABitmapAndOnTheScreen) {
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("", 60, 0xFFFFFFu, true));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText("一二");
    auto holder = std::make_shared<Sprite>();
    holder->addChild(tf);
    tf->setX(100);
    tf->setY(100);
    tf->setTint(0xFF0000, 0.5);

    DrawList list = drawTree(*holder);
    BitmapData cpu(1024, 768, false, 0xFF000000);
    drawInto(cpu, *holder);

    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("text", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The block ends the renderer's life before the window it was made on is destroyed.
        GLRenderer gl(window);
        ASSERT_TRUE(gl.ok());
        gl.beginFrame();
        gl.draw(list);
        gl.endFrame(false);
        auto screen = gl.readCanvas();
        ASSERT_TRUE(screen);
        int solid = 0, worst = 0;
        // The field starts at 100, 100 and two 60-pixel ideographs are about 124 wide with the
        // gutter, so the area takes in all of it and a margin of bare background.
        for (int y = 90; y < 200; ++y)
            for (int x = 90; x < 260; ++x) {
                uint32_t c = cpu.getPixel32(x, y), s = screen->getPixel32(x, y);
                for (int sh = 0; sh < 24; sh += 8)
                    worst = std::max(worst, std::abs(int((c >> sh) & 0xFF) - int((s >> sh) & 0xFF)));
                // Red stays 255 and the others become 255 x 0.5 = 127.5, which may round either
                // way. Without this count two empty pictures would pass as equal.
                if (c == 0xFFFF8080 || c == 0xFFFF7F7F) ++solid;  // white half-way to red
            }
        EXPECT_GT(solid, 100);
        EXPECT_LE(worst, 8);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace

namespace {

TEST_F(Fields, AHugeFieldRastersNoLargerThanABitmapMayBe) {
    TextField tf;
    tf.setDefaultTextFormat(TextFormat("", 400));
    tf.setAutoSize(TextFieldAutoSize::LEFT);
    std::string line;
    for (int i = 0; i < 60; ++i) line += "鱼";
    // Sixty ideographs of 400 pixels make about 24000, and the scale of 2 asks for 48000, so the
    // raster has to be made smaller and the transform has to stretch it.
    tf.setText(line);
    ASSERT_GT(tf.width(), BitmapData::MAX_SIDE);
    DrawList list = drawTree(tf, Matrix::scaling(2, 2));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_LE(list[0].bitmap->width(), BitmapData::MAX_SIDE);
    // Still shown at its full size, stretched.
    Rectangle shown = list[0].transform.transformRect(list[0].source);
    EXPECT_NEAR(shown.width, 2 * tf.width(), 2 * 2);
    // A scale of zero leaves nothing to show, so no item is listed at all.
    EXPECT_TRUE(drawTree(tf, Matrix::scaling(0, 0)).empty());
}

}  // namespace
