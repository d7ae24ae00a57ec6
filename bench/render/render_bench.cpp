// One frame of a representative scene on the offscreen GL renderer: a full-screen background, 100 moving,
// rotated, scaled, translucent 120 x 80 sprites (one in five tinted) and 10 text-sized bitmaps. Drawn
// through the display tree (walk, DrawList, screen renderer), and again with plain SDL calls on the same
// textures; the ratio of the medians is the cost of our layer.
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/GLRenderer.h"

using namespace rt;

namespace {

constexpr int SPRITES = 100, LABELS = 10, FRAMES = 240, WARMUP = 20;

// One sprite's state, read by both drawing paths. x and y are the sprite's centre; vx, vy and spin
// are added once per frame, with spin in degrees.
struct Mover {
    double x, y, vx, vy, rotation, spin, scale, alpha;
    bool tinted;
};

// Cairo draws straight into the bitmap's surface, so markChanged follows once the drawing is done,
// to tell the bitmap that its pixels differ.
BitmapDataPtr painted(int w, int h, void (*fn)(cairo_t*, int, int, int), int seed) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    cairo_t* cr = cairo_create(b->surface());
    fn(cr, w, h, seed);
    cairo_destroy(cr);
    b->markChanged();
    return b;
}

void background(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.0, 0.1, 0.3);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void fish(cairo_t* cr, int w, int h, int seed) {
    // The scaled matrix turns a unit circle into the body's ellipse. Restoring brings the matrix
    // back but keeps the path, so the fill below still has it: for 120 by 80, centre (54, 40) with
    // radii 48 and 32.
    cairo_save(cr);
    cairo_translate(cr, w * 0.45, h * 0.5);
    cairo_scale(cr, w * 0.4, h * 0.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The seed changes only the red part, which the formula keeps between 0 and 1.
    cairo_set_source_rgb(cr, 0.5 + 0.5 * std::sin(seed), 0.5, 0.2);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.8, h * 0.5);
    cairo_line_to(cr, w, h * 0.1);
    cairo_line_to(cr, w, h * 0.9);
    // Filling closes the open path, so two lines are enough for the tail's triangle.
    cairo_fill(cr);
}

void label(cairo_t* cr, int w, int h, int seed) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 0.6);
    cairo_set_font_size(cr, h * 0.7);
    cairo_move_to(cr, 6, h * 0.8);
    cairo_show_text(cr, ("Score " + std::to_string(seed * 1234)).c_str());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int, char** argv) {
    // The hint must be set before SDL_Init picks a driver; override priority makes it win over the
    // environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    {
        // The inner block ends the renderer's life before the window and SDL are torn down below.
        GLRenderer r(window);
        if (!r.ok()) {
            std::fprintf(stderr, "no renderer\n");
            return 1;
        }
        std::printf("renderer: %s %s\n", r.driverName().c_str(), r.glRenderer().c_str());
        using GlFinish = void (*)();
        // Looked up once the renderer has been made; finish skips the call if the lookup gave
        // null.
        auto glFinish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
        SDL_Renderer* sdl = r.sdlRenderer();

        auto bg = painted(1024, 768, background, 0);
        std::vector<BitmapDataPtr> fishes, labels;
        // Eight pictures serve all the sprites: sprite i uses picture i % 8 in both paths, so
        // sprites 0 and 8 share a texture.
        for (int i = 0; i < 8; ++i) fishes.push_back(painted(120, 80, fish, i));
        for (int i = 0; i < LABELS; ++i) labels.push_back(painted(180, 32, label, i));
        std::vector<Mover> sprites;
        // Every value comes from the index, so each run draws the same scene. Sprite 7 starts at
        // (679, 427) turned 259 degrees, with scale 0.6, alpha 0.5 and no tint.
        for (int i = 0; i < SPRITES; ++i)
            sprites.push_back({double(i * 97 % 1024), double(i * 61 % 768), 1.5 + i % 5, 0.7 - i % 3 * 0.5,
                               double(i * 37 % 360), 1.0 + i % 4, 0.6 + i % 7 * 0.15, 0.4 + i % 6 * 0.1, i % 5 == 0});
        auto move = [&] {
            for (auto& s : sprites) {
                // Adding the width first keeps the value positive, since fmod keeps the sign of
                // its input. An x of 1023 moving 3.5 wraps to 2.5; below, a y of 0.1 moving -0.3
                // wraps to 767.8.
                s.x = std::fmod(s.x + s.vx + 1024, 1024);
                s.y = std::fmod(s.y + s.vy + 768, 768);
                s.rotation += s.spin;
            }
        };
        auto finish = [&] {
            // SDL may still be holding queued draws, so they are flushed before glFinish waits for
            // the GL work. Without both, a sample could end before its frame was drawn.
            SDL_RenderFlush(sdl);
            if (glFinish) glFinish();
        };

        // The tree: a background bitmap, each sprite a container holding its bitmap centred (as roles are
        // built), and the labels.
        Stage& st = stage();
        st.addChild(std::make_shared<Bitmap>(bg, "auto", true));
        std::vector<SpritePtr> holders;
        for (int i = 0; i < SPRITES; ++i) {
            auto holder = std::make_shared<Sprite>();
            auto bmp = std::make_shared<Bitmap>(fishes[i % fishes.size()], "auto", true);
            // Half of 120 by 80 puts the picture's centre on the holder's origin, so the holder
            // turns and scales about the centre, as the plain path does.
            bmp->setX(-60);
            bmp->setY(-40);
            holder->addChild(bmp);
            // Alpha and tint stay fixed for the run, so they are set once here; drawTree updates
            // only position, scale and rotation.
            holder->setAlpha(sprites[i].alpha);
            if (sprites[i].tinted) holder->setTint(0xFF2020, 0.5);
            st.addChild(holder);
            holders.push_back(holder);
        }
        for (int i = 0; i < LABELS; ++i) {
            auto l = std::make_shared<Bitmap>(labels[i]);
            // The remainder applies before the 20 is added: label 9 lands at x 75, y 650. The
            // plain path repeats this formula and must change with it.
            l->setX(20 + i * 95 % 800);
            l->setY(20 + i * 70);
            st.addChild(l);
        }
        std::vector<double> walk;
        auto drawTree = [&] {
            for (int i = 0; i < SPRITES; ++i) {
                const Mover& s = sprites[i];
                holders[i]->setX(s.x);
                holders[i]->setY(s.y);
                holders[i]->setScale(s.scale);
                holders[i]->setRotation(s.rotation);
            }
            // The walk sample covers only building the draw list; the setters above and the
            // drawing below count only in the whole frame's time.
            double w0 = nowMs();
            DrawList list = drawStage();
            walk.push_back(nowMs() - w0);
            r.beginFrame();
            r.draw(list);
            r.endFrame();
            finish();
        };

        // The plain path: the same textures, SDL_RenderCopyEx with alpha and colour modulation.
        SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
        // Fetching the textures here keeps the lookups, and any upload they cause, out of the
        // timed plain path.
        SDL_Texture* bgTex = r.textureFor(*bg);
        std::vector<SDL_Texture*> fishTex, labelTex;
        for (auto& f : fishes) fishTex.push_back(r.textureFor(*f));
        for (auto& l : labels) labelTex.push_back(r.textureFor(*l));
        auto drawRaw = [&] {
            // The plain path draws into its own texture first and copies that to the window at the
            // end, so the extra full-screen copy is part of its cost.
            SDL_SetRenderTarget(sdl, target);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_RenderCopy(sdl, bgTex, nullptr, nullptr);
            for (int i = 0; i < SPRITES; ++i) {
                const Mover& s = sprites[i];
                SDL_Texture* t = fishTex[i % fishTex.size()];
                Uint8 a = Uint8(s.alpha * 255);
                // Alpha and colour modulation belong to the texture, and sprites share textures,
                // so both are set before every copy; otherwise sprite 8 would be drawn with the
                // values left by sprite 0. An alpha of 0.5 becomes 127.
                SDL_SetTextureAlphaMod(t, a);
                // Stands in for the tree's red tint by roughly halving green and blue.
                SDL_SetTextureColorMod(t, s.tinted ? 255 : 255, s.tinted ? 128 : 255, s.tinted ? 128 : 255);
                // Turns the centre into a top left corner: at x 100 and scale 0.6 the sprite is 72
                // wide and starts at 64. The null centre in the next call makes SDL rotate about
                // the middle of this rectangle.
                SDL_FRect dst{float(s.x - 60 * s.scale), float(s.y - 40 * s.scale), float(120 * s.scale), float(80 * s.scale)};
                SDL_RenderCopyExF(sdl, t, nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
            }
            for (int i = 0; i < LABELS; ++i) {
                SDL_Rect dst{20 + i * 95 % 800, 20 + i * 70, 180, 32};
                SDL_RenderCopy(sdl, labelTex[i], nullptr, &dst);
            }
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_RenderCopy(sdl, target, nullptr, nullptr);
            SDL_RenderPresent(sdl);
            finish();
        };

        std::vector<double> tree, raw;
        for (int f = 0; f < WARMUP + FRAMES; ++f) {
            // Moves the scene once per frame, not once per path, so both paths draw the same
            // positions.
            move();
            // Alternate the order so that neither path always runs on a warm cache.
            for (int k = 0; k < 2; ++k) {
                // k says which turn it is within the frame: frame 4 draws the tree and then the
                // plain path, frame 5 the other way round.
                bool treeFirst = f % 2 == 0;
                double t0 = nowMs();
                if ((k == 0) == treeFirst) drawTree();
                else drawRaw();
                double dt = nowMs() - t0;
                // Warm-up frames are drawn in full but leave no sample in tree or raw.
                if (f < WARMUP) continue;
                ((k == 0) == treeFirst ? tree : raw).push_back(dt);
            }
        }
        double mt = median(tree), mr = median(raw);
        std::printf("frame_ms_tree: %.3f\n", mt);
        std::printf("frame_ms_raw_sdl: %.3f\n", mr);
        std::printf("tree_walk_ms: %.3f\n", median(walk));
        // A ratio of 1.2 means the tree's median frame takes 20 % longer than the plain one; a
        // zero median prints 0 instead of dividing.
        std::printf("tree_vs_raw_sdl: %.3f\n", mr > 0 ? mt / mr : 0);
        // target is the one texture created directly here, so it is the one destroyed here, while
        // its renderer still exists.
        SDL_DestroyTexture(target);
        // Beside the benchmark in the build tree, never in whatever folder it was started from.
        r.readCanvas()->writePng((std::filesystem::absolute(argv[0]).parent_path() / "render_bench.png").string());
        // Runs inside the block, while the renderer is still alive.
        Stage::reset();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
