// Kelpavor: the game's entry point. Until the start-up chain stands, it shows a quiet sea: a few fish
// swimming, bubbles rising, and a burst of bubbles where the player taps.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "runtime/app/Application.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/DrawList.h"

namespace {

constexpr int W = rt::Application::STAGE_WIDTH, H = rt::Application::STAGE_HEIGHT;
constexpr double SAND_TOP = 660;

using Paint = void (*)(cairo_t*, int w, int h);

rt::BitmapDataPtr paint(int w, int h, Paint fn) {
    auto b = std::make_shared<rt::BitmapData>(w, h, true, 0);
    cairo_t* cr = cairo_create(b->surface());
    fn(cr, w, h);
    cairo_destroy(cr);
    b->markChanged();
    return b;
}

void paintSea(cairo_t* cr, int w, int h) {
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.16, 0.62, 0.80);
    cairo_pattern_add_color_stop_rgb(water, 0.6, 0.04, 0.30, 0.52);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.02, 0.14, 0.30);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    cairo_pattern_destroy(water);
    // Light from the surface.
    for (int i = 0; i < 6; ++i) {
        double x = 80 + i * 170;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x - 120 + 40 * i, h * 0.8);
        cairo_line_to(cr, x - 200 + 40 * i, h * 0.8);
        cairo_close_path(cr);
        cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, 0, h * 0.8);
        cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 0.9, 0.18);
        cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 0.9, 0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    for (int k = 0; k < 7; ++k) {
        double x = 60 + k * 150, top = 330 + (k * 53) % 140;
        cairo_move_to(cr, x, SAND_TOP + 40);
        for (double y = SAND_TOP + 40; y > top; y -= 20) cairo_line_to(cr, x + 14 * std::sin(y / 40.0 + k), y);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 0.10, 0.45 + 0.05 * (k % 3), 0.22);
        cairo_stroke(cr);
    }
    // Sand, with a gentle swell.
    cairo_move_to(cr, 0, SAND_TOP + 20);
    for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, SAND_TOP + 14 * std::sin(x / 130.0) + 10);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, SAND_TOP, 0, h);
    cairo_pattern_add_color_stop_rgb(sand, 0, 0.86, 0.76, 0.52);
    cairo_pattern_add_color_stop_rgb(sand, 1, 0.62, 0.50, 0.30);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    // Pebbles.
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, 30 + (i * 157) % (w - 60), SAND_TOP + 45 + (i * 37) % 55, 6 + i % 4 * 3, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.45, 0.40, 0.32, 0.8);
        cairo_fill(cr);
    }
}

// Facing left, as all the game's art does.
void paintFish(cairo_t* cr, int w, int h) {
    double cx = w * 0.42, cy = h * 0.5;
    cairo_move_to(cr, w * 0.72, cy);
    cairo_line_to(cr, w * 0.98, h * 0.12);
    cairo_line_to(cr, w * 0.92, cy);
    cairo_line_to(cr, w * 0.98, h * 0.88);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.45, 0.10);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w * 0.38, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.70, 0.25);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.90, 0.35, 0.05);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, w * 0.05);
    cairo_move_to(cr, cx + w * 0.05, cy - h * 0.32);
    cairo_curve_to(cr, cx - w * 0.02, cy - h * 0.1, cx - w * 0.02, cy + h * 0.1, cx + w * 0.05, cy + h * 0.32);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.2, cy - h * 0.06, h * 0.09, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.19, cy - h * 0.06, h * 0.05, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
    cairo_fill(cr);
}

void paintBubble(cairo_t* cr, int w, int h) {
    double r = w / 2.0 - 1;
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.35, h * 0.35, r * 0.25, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

class PlaceholderStage : public rt::StageLink {
public:
    PlaceholderStage()
        : sea_(paint(W, H, paintSea)), fish_(paint(120, 80, paintFish)), bubble_(paint(24, 24, paintBubble)) {
        unsigned seed = 7;
        auto next = [&seed](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
        for (int i = 0; i < 24; ++i) bubbles_.push_back({40.0 + next(W - 80), SAND_TOP - next(620), 0.4 + next(5) * 0.15});
    }

    void pointerDown(rt::Point p, int) override {
        for (int i = 0; i < 6; ++i) bubbles_.push_back({p.x + (i - 3) * 9, p.y + i * 7, 0.3 + i * 0.1});
    }

    void drawList(rt::DrawList& out) override {
        ++frame_;
        out.push_back(item(sea_, {}));
        const struct { double start, y, speed, scale; unsigned tint; } school[] = {
            {300, 220, 2.0, 1.0, 0}, {700, 330, -1.4, 0.7, 0x3080FF}, {520, 450, 1.1, 1.3, 0}, {180, 560, -2.6, 0.5, 0xFF40A0}};
        for (auto& f : school) {
            const double span = W + 240;
            double x = std::fmod(f.start + 120 + frame_ * f.speed + span * 1000, span) - 120;
            double y = f.y + 12 * std::sin(frame_ / 15.0 + f.y);
            // Art faces left: a fish swimming right is mirrored.
            double sx = f.speed > 0 ? -f.scale : f.scale;
            rt::Matrix m = rt::Matrix::translation(-60, -40).then(rt::Matrix::compose(x, y, sx, f.scale, 4 * std::sin(frame_ / 10.0)));
            rt::ColorTransform ct = f.tint ? rt::ColorTransform::tint(f.tint, 0.45) : rt::ColorTransform{};
            out.push_back(item(fish_, m, ct));
        }
        for (auto& b : bubbles_) {
            b.y -= 1.5 + b.scale * 2;
            if (b.y < -30) b.y = SAND_TOP + 20;
            double wobble = 5 * std::sin(b.y / 25.0);
            out.push_back(item(bubble_, rt::Matrix::compose(b.x + wobble, b.y, b.scale, b.scale, 0), {1, 1, 1, 0.85}));
        }
    }

private:
    struct Bubble {
        double x, y, scale;
    };
    static rt::DrawItem item(const rt::BitmapDataPtr& b, rt::Matrix m, rt::ColorTransform c = {}) {
        rt::DrawItem it;
        it.bitmap = b;
        it.source = b->rect();
        it.transform = m;
        it.color = c;
        return it;
    }

    rt::BitmapDataPtr sea_, fish_, bubble_;
    std::vector<Bubble> bubbles_;
    long frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = rt::AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "kelpavor: %s\n\n%s", error.c_str(), rt::AppOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(rt::AppOptions::usage().c_str(), stdout);
        return 0;
    }
    rt::Application app(*options);
    if (!app.start(error)) {
        std::fprintf(stderr, "kelpavor: %s\n", error.c_str());
        return 1;
    }
    PlaceholderStage stage;
    app.setStage(&stage);
    return app.run();
}
