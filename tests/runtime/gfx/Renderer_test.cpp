// The screen renderer against the CPU renderer: the same DrawList must look the same on both.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/gfx/CairoRenderer.h"
#include "runtime/gfx/GLRenderer.h"

using namespace rt;

namespace {

// Window and SDL lifetime for one test. Declare it before any GLRenderer: locals are destroyed in
// reverse order, so the renderer goes first, while its window and SDL still exist.
struct Sdl {
    SDL_Window* window = nullptr;
    Sdl() {
        SDL_Init(SDL_INIT_VIDEO);
        // The window is as large as the 1024 x 768 canvas and stays hidden. SDL_CreateWindow
        // returns null when it fails, which is why the destructor checks the pointer.
        window = SDL_CreateWindow("test", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    }
    ~Sdl() {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

std::shared_ptr<BitmapData> solid(int w, int h, uint32_t argb) { return std::make_shared<BitmapData>(w, h, true, argb); }

// A fish-like sprite: an opaque body, a half-transparent fin, a transparent margin and a stripe.
std::shared_ptr<BitmapData> sprite(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    // For the 120 x 80 fish the body spans x 4 to 116 and y 4 to 76, leaving a clear margin of 4
    // pixels. The stripe starts at the middle, x 60 to 68.
    b->fillRect({4, 4, w - 8.0, h - 8.0}, 0xFFE07020);
    b->fillRect({w / 2.0, 4, 8, h - 8.0}, 0xFFFFFFFF);
    // A third of 80 is 26.67, so the fin's lower edge falls between pixel rows. The fin covers the
    // margin as well as a corner of the body.
    b->fillRect({0, 0, w / 3.0, h / 3.0}, 0x8020A0FF);
    return b;
}

std::shared_ptr<BitmapData> gradient(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h, false, 0);
    // Green climbs with y while red stays 0 and blue 0x40. The shift binds tighter than the |, so
    // row 384 of 768 gives 384 * 255 / 768 = 127, or 0xFF007F40. A vertical offset in either
    // renderer therefore shows up as a colour difference.
    for (int y = 0; y < h; ++y) b->fillRect({0, double(y), double(w), 1}, 0xFF000000 | uint32_t(y * 255 / h) << 8 | 0x40);
    return b;
}

DrawItem itemOf(std::shared_ptr<BitmapData> b, Matrix m, ColorTransform c = {}, std::optional<Rectangle> clip = {}) {
    DrawItem it;
    // Read the rectangle before the move on the next line, which leaves b null.
    it.source = b->rect();
    it.bitmap = std::move(b);
    it.transform = m;
    it.color = c;
    it.clip = clip;
    return it;
}

DrawList scene() {
    DrawList list;
    // Goes in first so that the sprites blend over a varied background covering the whole canvas.
    list.push_back(itemOf(gradient(1024, 768), {}));
    auto fish = sprite(120, 80);
    list.push_back(itemOf(fish, Matrix::compose(100, 100, 1, 1, 0)));
    list.push_back(itemOf(fish, Matrix::compose(400, 120, 1.5, 0.8, 30)));
    // The negative x scale mirrors the fish, here combined with a rotation and half alpha.
    list.push_back(itemOf(fish, Matrix::compose(700, 150, -1, 1, -15), ColorTransform{1, 1, 1, 0.5}));
    list.push_back(itemOf(fish, Matrix::compose(150, 400, 1.2, 1.2, 0), ColorTransform::tint(0xFF0000, 0.6)));
    // A scroll rectangle: a big sprite cropped to a window.
    list.push_back(itemOf(fish, Matrix::compose(420, 380, 3, 3, 0), {}, Rectangle{450, 400, 200, 120}));
    // A mask: its stage bounds clip a rotated, translucent, tinted sprite.
    list.push_back(itemOf(fish, Matrix::compose(800, 450, 2, 2, 45), ColorTransform{0.8, 1, 1, 0.75, 0, 40, 0, 0},
                          Rectangle{720, 480, 160, 160}));
    // A sub-rectangle of a bitmap, not smoothed.
    DrawItem part = itemOf(fish, Matrix::compose(100, 600, 2, 2, 0));
    // The top-right quarter of the 120 x 80 sprite, starting exactly at the left edge of the white
    // stripe.
    part.source = {60, 0, 60, 40};
    part.smoothing = false;
    list.push_back(part);
    return list;
}

struct Diff {
    double mean = 0;
    double farFraction = 0;  // pixels off by more than 32 in some channel
};

// Walks a's width and height and reads b at the same positions, so b must be at least as large.
// Each row is found through its own bitmap's stride, as the two may differ.
Diff compare(const BitmapData& a, const BitmapData& b) {
    Diff d;
    long total = 0, far = 0;
    double sum = 0;
    // Both are opaque, so the stored pixels are the straight ones.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(a.data() + y * a.stride())[x];
            uint32_t q = reinterpret_cast<const uint32_t*>(b.data() + y * b.stride())[x];
            int worst = 0;
            // Shifts 0, 8 and 16 reach the three colour channels; alpha is left out.
            for (int sh = 0; sh < 24; sh += 8) {
                int e = std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF));
                sum += e;
                worst = std::max(worst, e);
            }
            // The comparison adds 1 or 0 per pixel, and a difference of exactly 32 does not count.
            far += worst > 32;
            ++total;
        }
    // The sum has three entries per pixel, hence the 3.0, which also makes the division floating
    // point. One pixel off by 30 in red alone gives a mean of 10.
    d.mean = sum / (3.0 * total);
    d.farFraction = double(far) / total;
    return d;
}

// The largest difference in any channel, alpha included. 0xFF102030 against 0xFF10242F differs by
// 0, 0, 4 and 1, so the result is 4.
int compare1(uint32_t p, uint32_t q) {
    int worst = 0;
    for (int sh = 0; sh < 32; sh += 8) worst = std::max(worst, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
    return worst;
}

std::shared_ptr<BitmapData> onScreen(GLRenderer& r, const DrawList& list) {
    r.beginFrame();
    r.draw(list);
    r.endFrame();
    return r.readCanvas();
}

std::shared_ptr<BitmapData> onCpu(const DrawList& list) {
    // Starts from opaque black, the colour the tests also expect on the screen canvas where
    // nothing was drawn.
    auto out = std::make_shared<BitmapData>(1024, 768, false, 0xFF000000);
    CairoRenderer::render(*out, list);
    return out;
}

}  // namespace

TEST(GLRenderer, RunsOnOpenGLHeadless) {
    Sdl sdl;
    ASSERT_TRUE(sdl.window) << SDL_GetError();
    GLRenderer r(sdl.window);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.isGL()) << r.driverName();
    EXPECT_FALSE(r.glRenderer().empty());
}

TEST(GLRenderer, SceneMatchesTheCpuRenderer) {
    Sdl sdl;
    DrawList list = scene();
    // Rendered once and used as the reference for both passes.
    auto cpu = onCpu(list);
    for (bool software : {false, true}) {
        // Scoped to the loop body, so one pass's renderer is gone before the next is made for the
        // same window.
        GLRenderer r(sdl.window, 1024, 768, software);
        ASSERT_TRUE(r.ok());
        auto screen = onScreen(r, list);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->width(), 1024);
        EXPECT_EQ(screen->height(), 768);
        std::string name = software ? "software" : "gl";
        // The images are saved before the comparison, so they are there to look at when it fails.
        screen->writePng(KP_BINARY_DIR "/tests/renderer_" + name + ".png");
        cpu->writePng(KP_BINARY_DIR "/tests/renderer_cairo.png");
        // The two figures catch different faults: the mean a slight shift over the whole picture,
        // the fraction a few pixels that are badly wrong. On 786,432 pixels, 0.005 allows 3,932
        // such pixels and 0.015 allows 11,796.
        Diff d = compare(*screen, *cpu);
        EXPECT_LT(d.mean, 1.5) << name;
        // SDL's software triangles land edges up to a pixel away from Cairo's.
        EXPECT_LT(d.farFraction, software ? 0.015 : 0.005) << name;
        // A spot check well inside shapes: the tinted fish, the clipped region, outside the clip.
        for (auto [x, y] : {std::pair{200, 440}, {500, 450}, {440, 390}, {810, 560}, {160, 620}})
            EXPECT_LT(compare1(screen->getPixel32(x, y), cpu->getPixel32(x, y)), 6) << name << " at " << x << "," << y;
    }
}

TEST(GLRenderer, ColourTransformsOnOnePixel) {
    Sdl sdl;
    // The table holds no expected colours, since the CPU renderer supplies them. In "alpha", red
    // at a quarter over blue should come to about 64 red and 191 blue.
    struct Case {
        const char* name;
        uint32_t background, pixel;
        ColorTransform ct;
    } cases[] = {
        {"plain", 0xFF000000, 0xFF336699, {}},
        {"alpha", 0xFF0000FF, 0xFFFF0000, {1, 1, 1, 0.25}},
        {"half-transparent pixel", 0xFF00FF00, 0x80FF00FF, {}},
        {"multipliers", 0xFF000000, 0xFFFFFFFF, {0.2, 0.5, 0.9, 1}},
        {"tint", 0xFF000000, 0xFF2040C0, ColorTransform::tint(0xFFFF00, 0.5)},
        {"tint on translucent", 0xFF404040, 0x80FFFFFF, ColorTransform::tint(0xFF0000, 1)},
        {"tint with alpha", 0xFF000080, 0xFF00FF00, ColorTransform{0.5, 0.5, 0.5, 0.5, 100, 0, 0, 0}},
        {"negative offsets", 0xFF000000, 0xFFC0C0C0, ColorTransform{1, 1, 1, 1, -64, -128, 0, 0}},
        {"clamped offsets", 0xFF000000, 0xFFC0C0C0, ColorTransform{1, 1, 1, 1, 200, 0, 0, 0}},
        {"brightened", 0xFF000000, 0xFF406080, ColorTransform{1.5, 2, 1, 1, 0, 0, 0, 0}},
        {"brightened translucent", 0xFF204060, 0xFF406080, ColorTransform{1.8, 1.2, 1, 0.5, 0, 0, 0, 0}},
    };
    for (bool software : {false, true}) {
        GLRenderer r(sdl.window, 1024, 768, software);
        for (auto& c : cases) {
            // SDL's software renderer has no subtractive blending: negative offsets are a GL-only feature.
            if (software && (c.ct.redOffset < 0 || c.ct.greenOffset < 0 || c.ct.blueOffset < 0)) continue;
            // 8 x 8 scaled by 128 and 96 is exactly 1024 x 768, so the background fills the
            // canvas.
            DrawList list{itemOf(solid(8, 8, c.background), Matrix::scaling(128, 96)),
                          itemOf(solid(8, 8, c.pixel), Matrix::translation(500, 380), c.ct)};
            auto cpu = onCpu(list);
            auto screen = onScreen(r, list);
            // The small square covers 500 to 508 by 380 to 388. The probe sits in its middle,
            // clear of any edge filtering.
            uint32_t want = cpu->getPixel32(504, 384), got = screen->getPixel32(504, 384);
            EXPECT_LE(compare1(want, got), 3) << c.name << (software ? " (software)" : "") << std::hex << " want " << want
                                              << " got " << got;
        }
    }
}

TEST(GLRenderer, TexturesFollowTheirBitmaps) {
    Sdl sdl;
    GLRenderer r(sdl.window);
    auto b = solid(16, 16, 0xFFFF0000);
    DrawList list{itemOf(b, Matrix::scaling(4, 4))};
    onScreen(r, list);
    EXPECT_EQ(r.cachedTextures(), 1u);
    // The counter keeps growing, so later checks compare with this value.
    uint64_t uploads = r.uploads();
    onScreen(r, list);
    EXPECT_EQ(r.uploads(), uploads) << "unchanged bitmap, no upload";

    b->setPixel32(0, 0, 0xFF00FF00);
    auto shot = onScreen(r, list);
    EXPECT_EQ(r.uploads(), uploads + 1);
    // An exact match is possible because bitmap pixel (0, 0) covers a 4 x 4 block. The centre of
    // canvas pixel (1, 1) falls at 0.375 in the bitmap, before the first pixel's own centre at
    // 0.5, so smoothing mixes in no neighbour.
    EXPECT_EQ(shot->getPixel32(1, 1), 0xFF00FF00u) << "the new pixels are on screen";

    // A lost GL context: everything is uploaded again and drawn as before.
    r.deviceReset();
    // The reset only empties the cache; the upload is counted when the next frame draws the
    // bitmap.
    EXPECT_EQ(r.cachedTextures(), 0u);
    shot = onScreen(r, list);
    EXPECT_EQ(r.uploads(), uploads + 2);
    EXPECT_EQ(shot->getPixel32(1, 1), 0xFF00FF00u);

    // The list's item shares ownership of the bitmap, so both references must go before it is
    // freed. The texture count is checked after another frame has run.
    list.clear();
    b.reset();
    onScreen(r, list);
    EXPECT_EQ(r.cachedTextures(), 0u) << "a bitmap that is gone drops its texture";

    auto d = solid(4, 4, 0xFFFFFFFF);
    onScreen(r, {itemOf(d, {})});
    // Unlike the case above, the BitmapData object stays alive here and only its contents are
    // given up.
    d->dispose();
    auto after = onScreen(r, {itemOf(d, {})});
    EXPECT_EQ(r.cachedTextures(), 0u) << "a disposed bitmap drops its texture";
    EXPECT_EQ(after->getPixel32(1, 1), 0xFF000000u) << "and draws nothing";
}

TEST(GLRenderer, DegenerateItemsDrawNothing) {
    Sdl sdl;
    GLRenderer r(sdl.window);
    auto b = solid(4, 4, 0xFFFFFFFF);
    // The bitmap is white and the canvas black, so an item drawn by mistake over (1, 1) would
    // show. These cover a zero scale, a NaN offset, zero alpha and a clip of no width.
    DrawList list{itemOf(b, Matrix::scaling(0, 1)), itemOf(b, Matrix{1, 0, 0, 1, NAN, 0}),
                  itemOf(b, {}, {1, 1, 1, 0}), itemOf(b, {}, {}, Rectangle{0, 0, 0, 10})};
    // A default item, with no bitmap set.
    DrawItem empty;
    list.push_back(empty);
    DrawItem outside = itemOf(b, {});
    // Starts at (10, 10), wholly outside the 4 x 4 bitmap.
    outside.source = {10, 10, 4, 4};
    list.push_back(outside);
    auto screen = onScreen(r, list);
    auto cpu = onCpu(list);
    EXPECT_EQ(screen->getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(cpu->getPixel32(1, 1), 0xFF000000u);
}

TEST(GLRenderer, CanvasStretchesToTheWindowOnBothAxes) {
    Sdl sdl;
    GLRenderer r(sdl.window);
    SDL_SetWindowSize(sdl.window, 512, 768);  // half as wide: no letterbox, x squeezed
    // Each axis scales by itself: 256 * 1024 / 512 = 512, while y keeps its 384.
    Point p = r.windowToCanvas(256, 384);
    EXPECT_DOUBLE_EQ(p.x, 512);
    EXPECT_DOUBLE_EQ(p.y, 384);
    SDL_SetWindowSize(sdl.window, 2048, 1536);
    p = r.windowToCanvas(2048, 0);
    EXPECT_DOUBLE_EQ(p.x, 1024);
    // The canvas stays 1024 x 768 whatever the window.
    auto shot = onScreen(r, {});
    EXPECT_EQ(shot->width(), 1024);
    EXPECT_EQ(shot->height(), 768);

    // What reaches a window of another shape: the whole canvas, squeezed, no bars.
    SDL_SetWindowSize(sdl.window, 400, 600);
    // The colours meet at canvas x 512, which lands at 512 * 400 / 1024 = 200 in the window. The
    // probes at 195 and 205 stand five pixels to either side.
    DrawList halves{itemOf(solid(512, 768, 0xFFFF0000), {}), itemOf(solid(512, 768, 0xFF0000FF), Matrix::translation(512, 0))};
    r.beginFrame();
    r.draw(halves);
    // SDL leaves the back buffer undefined after a present, and the read-back below needs this
    // frame's pixels.
    r.endFrame(false);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r.sdlRenderer(), &w, &h);
    // Fatal checks, because the fixed probe positions below hold only for a 400 x 600 output.
    ASSERT_EQ(w, 400);
    ASSERT_EQ(h, 600);
    std::vector<uint32_t> out(size_t(w) * h);
    // A pitch of w * 4 packs the rows without padding, so pixel (x, y) is out[y * w + x].
    ASSERT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4), 0);
    // Keeping the 4:3 shape would give a 400 x 300 picture with 150 rows of bar above and below,
    // and this corner would not be red.
    EXPECT_EQ(out[size_t(2) * w + 2], 0xFFFF0000u) << "top-left corner";
    EXPECT_EQ(out[size_t(h - 3) * w + 2], 0xFFFF0000u) << "bottom-left corner";
    EXPECT_EQ(out[size_t(h - 3) * w + w - 3], 0xFF0000FFu) << "bottom-right corner";
    EXPECT_EQ(out[size_t(300) * w + 195], 0xFFFF0000u);
    EXPECT_EQ(out[size_t(300) * w + 205], 0xFF0000FFu) << "the halves meet in the middle of the window";
}
