// One scene of the display tree on the screen and through BitmapData.draw: what the player sees and
// what a bake captures must agree.
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/GLRenderer.h"

using namespace rt;

namespace {

// The shapes are not symmetric, so a wrong flip or turn changes the picture. The clear border and
// the corner of alpha 0x80 bring transparent and half-transparent pixels into the comparison.
BitmapDataPtr fishBitmap() {
    auto b = std::make_shared<BitmapData>(120, 80, true, 0);
    b->fillRect({6, 6, 108, 68}, 0xFFE07020);
    b->fillRect({60, 6, 10, 68}, 0xFFFFFFFF);
    b->fillRect({0, 0, 40, 26}, 0x8020A0FF);
    return b;
}

// The offset of -60, -40 puts the middle of the 120 x 80 bitmap on the sprite's origin. Scale and
// rotation therefore act about the fish's centre, and x and y say where that centre lies.
SpritePtr holder(const BitmapDataPtr& b, double x, double y, double scale, double rotation) {
    auto s = std::make_shared<Sprite>();
    auto bmp = std::make_shared<Bitmap>(b, "auto", true);
    bmp->setX(-60);
    bmp->setY(-40);
    s->addChild(bmp);
    s->setX(x);
    s->setY(y);
    s->setScale(scale);
    s->setRotation(rotation);
    return s;
}

void buildScene(Stage& st) {
    auto fish = fishBitmap();
    auto sea = std::make_shared<Sprite>();
    sea->graphics().beginFill(0x0A4C85);
    sea->graphics().drawRect(0, 0, 1024, 768);
    sea->graphics().endFill();
    sea->graphics().beginFill(0xDBC285);
    sea->graphics().drawEllipse(-100, 640, 1224, 300);
    sea->graphics().endFill();
    st.addChild(sea);

    st.addChild(holder(fish, 200, 150, 1, 0));
    st.addChild(holder(fish, 450, 160, 1.4, 30));
    auto faded = holder(fish, 750, 170, -1, -20);
    faded->setAlpha(0.5);
    st.addChild(faded);
    auto tinted = holder(fish, 220, 420, 1.2, 0);
    tinted->setTint(0xFF0000, 0.6);
    st.addChild(tinted);

    // A scroll window over a row of fish.
    auto window = std::make_shared<Sprite>();
    // The centres lie at 70, 200, 330 and 460, while the scroll rectangle runs from 100 to 400.
    // The first fish spans 10 to 130 and is cut on the left; the last reaches past 400 and is cut
    // on the right.
    for (int i = 0; i < 4; ++i) window->addChild(holder(fish, 70 + i * 130, 50, 1, 10 * i));
    window->setScrollRect(Rectangle{100, 0, 300, 110});
    window->setX(480);
    window->setY(360);
    st.addChild(window);

    // A rectangular mask over a rotated, translucent fish.
    auto masked = holder(fish, 820, 560, 2, 45);
    masked->setAlpha(0.75);
    auto mask = std::make_shared<Sprite>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, 0, 160, 160);
    mask->graphics().endFill();
    mask->setX(740);
    mask->setY(480);
    st.addChild(mask);
    // The mask has its own place on the stage and covers x 740 to 900 and y 480 to 640, whatever
    // the turn and scale of the fish.
    masked->setMask(mask);
    st.addChild(masked);
}

}  // namespace

// The stage is shared by the whole process, so it is reset before the scene is built and again at
// the end. The same tree is then drawn twice, by the renderer and into a bitmap.
TEST(TreeScene, ScreenMatchesBitmapDataDraw) {
    Stage::reset();
    buildScene(stage());

    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("tree", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The renderer lives in this inner block so that it is destroyed before its window.
        GLRenderer screen(window);
        ASSERT_TRUE(screen.isGL());
        screen.beginFrame();
        screen.draw(drawStage());
        screen.endFrame();
        auto shot = screen.readCanvas();

        BitmapData baked(1024, 768, false, 0xFF000000);
        drawInto(baked, stage());

        shot->writePng(KP_BINARY_DIR "/tests/tree_screen.png");
        baked.writePng(KP_BINARY_DIR "/tests/tree_baked.png");
        // `far` counts pixels with a colour channel more than 32 off. Fewer than 0.5 % may be,
        // about 3900 of 786432, which leaves room for differences along edges while the mean stays
        // under 1.5.
        long far = 0;
        double sum = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                // Both are opaque, so the stored pixels are the straight ones.
                uint32_t p = reinterpret_cast<const uint32_t*>(shot->data() + y * shot->stride())[x];
                uint32_t q = reinterpret_cast<const uint32_t*>(baked.data() + y * baked.stride())[x];
                int worst = 0;
                // Shifts 0, 8 and 16 cover the three colour channels; alpha is left out.
                for (int sh = 0; sh < 24; sh += 8) {
                    int e = std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF));
                    sum += e;
                    worst = std::max(worst, e);
                }
                far += worst > 32;
            }
        EXPECT_LT(sum / (3.0 * 1024 * 768), 1.5);
        EXPECT_LT(double(far) / (1024 * 768), 0.005);
        // Inside the tint, the scroll window, the mask; outside the scroll window and the mask.
        for (auto [x, y] : {std::pair{220, 430}, {600, 400}, {820, 560}, {470, 400}, {900, 560}}) {
            uint32_t p = shot->getPixel32(x, y), q = baked.getPixel32(x, y);
            for (int sh = 0; sh < 24; sh += 8)
                EXPECT_LE(std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)), 6) << x << "," << y;
        }
        // Column 900 is the first one right of the mask (740 + 160). The fish at scale 2 and 45
        // degrees would cover this point if unmasked, so plain sea colour proves the cut.
        EXPECT_EQ(shot->getPixel32(900, 560), 0xFF0A4C85u) << "the mask cuts the fish off";
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    Stage::reset();
}
