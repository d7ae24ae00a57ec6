// One scene built as a tree, drawn by the screen renderer and read back, against the same stage drawn
// into a bitmap on the CPU: the one walk must look the same on both.
#include <SDL.h>

#include <cmath>

#include "DisplayFixture.h"
#include "runtime/display/DrawTree.h"
#include "runtime/gfx/GLRenderer.h"

namespace {
using kpt::DisplayTest;

struct Window {
    SDL_Window* window = nullptr;
    Window() {
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("display", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    }
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

rt::BitmapDataPtr fishPicture() {
    auto b = std::make_shared<rt::BitmapData>(120, 80, true, 0);
    b->fillRect({10, 15, 90, 50}, 0xFFE07020);
    b->fillRect({100, 20, 20, 40}, 0xFFFFA040);
    b->fillRect({25, 28, 10, 10}, 0xFF000000);
    b->fillRect({55, 15, 6, 50}, 0xC0FFFFFF);
    return b;
}

void buildScene(rt::Stage& stage) {
    auto sea = std::make_shared<rt::Sprite>();
    sea->graphics().beginFill(0x1A5C8A);
    sea->graphics().drawRect(0, 0, 1024, 768);
    sea->graphics().beginFill(0xD8C28A);
    sea->graphics().drawRect(0, 660, 1024, 108);
    stage.addChild(sea);

    auto picture = fishPicture();
    for (int i = 0; i < 6; ++i) {
        auto fish = std::make_shared<rt::Bitmap>(picture, "auto", true);
        fish->setX(80 + i * 150), fish->setY(120 + (i % 3) * 60);
        fish->setRotation(i * 25 - 60), fish->setScale(0.8 + 0.2 * i), fish->setAlpha(1 - i * 0.12);
        if (i % 2) fish->setScaleX(-fish->scaleX());
        stage.addChild(fish);
    }
    auto tinted = std::make_shared<rt::Bitmap>(picture, "auto", true);
    tinted->setX(120), tinted->setY(420), tinted->setScale(1.5);
    tinted->setTint(0xFF0000, 0.6);
    stage.addChild(tinted);

    // A window over a strip of cards.
    auto strip = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 6; ++i) {
        auto card = kpt::DisplayTest::box(0, 0, 80, 110, 0x30A060 + 0x300000 * (i % 3));
        card->setX(i * 95);
        strip->addChild(card);
    }
    strip->setX(430), strip->setY(400);
    strip->setScrollRect(rt::Rectangle{60, 0, 300, 110});
    stage.addChild(strip);

    // A mask clips a turned, translucent panel with a rounded frame.
    auto panel = std::make_shared<rt::Sprite>();
    panel->graphics().lineStyle(4, 0xFFFFFF);
    panel->graphics().beginFill(0x603090, 0.85);
    panel->graphics().drawRoundRect(-100, -60, 200, 120, 30);
    panel->graphics().endFill();
    panel->graphics().beginFill(0xFFD000);
    panel->graphics().drawCircle(0, 0, 30);
    panel->setX(840), panel->setY(560), panel->setRotation(15), panel->setAlpha(0.9);
    auto mask = kpt::DisplayTest::box(0, 0, 150, 100);
    mask->setX(760), mask->setY(500);
    stage.addChild(mask);
    panel->setMask(mask);
    stage.addChild(panel);
}

TEST_F(DisplayTest, TheScreenRendererDrawsTheTreeAsTheCpuDrawsIt) {
    Window w;
    ASSERT_TRUE(w.window) << SDL_GetError();
    rt::GLRenderer screen(w.window);
    ASSERT_TRUE(screen.ok());
    buildScene(stage());

    screen.beginFrame(rt::Stage::COLOR);
    screen.draw(rt::drawStage());
    screen.endFrame(false);
    auto shown = screen.readCanvas();
    ASSERT_TRUE(shown);
    rt::BitmapData cpu(1024, 768, false, 0xFF000000);
    rt::drawInto(cpu, stage());
    shown->writePng(KP_BINARY_DIR "/tests/display_screen.png");
    cpu.writePng(KP_BINARY_DIR "/tests/display_cpu.png");

    double sum = 0;
    int far = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            uint32_t p = shown->getPixel32(x, y), q = cpu.getPixel32(x, y);
            int worst = 0;
            for (int sh = 0; sh < 24; sh += 8) {
                int d = std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF));
                sum += d;
                worst = std::max(worst, d);
            }
            if (worst > 48) ++far;
        }
    double mean = sum / (1024.0 * 768 * 3);
    EXPECT_LT(mean, 1.5);
    EXPECT_LT(far / (1024.0 * 768), 0.005);  // edges may land a pixel apart
    // Inside the shapes: the tinted fish, a card in the window, cut by the window, the masked panel, cut by the mask.
    for (auto [x, y] : {std::pair{200, 480}, {470, 450}, {745, 450}, {800, 540}, {900, 620}}) {
        uint32_t p = shown->getPixel32(x, y), q = cpu.getPixel32(x, y);
        for (int sh = 0; sh < 24; sh += 8)
            EXPECT_LT(std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)), 6) << x << "," << y;
    }
    EXPECT_EQ(cpu.getPixel32(745, 450), 0xFF1A5C8Au);  // the strip's window ends at x 730
    EXPECT_EQ(cpu.getPixel32(900, 620), 0xFF1A5C8Au);  // the mask ends at y 600
}

}  // namespace
