// Kelpavor: the game's entry point. Until the start-up chain stands, it shows a quiet sea drawn with
// the display tree: fish swimming, kelp, bubbles rising, and a burst of bubbles where the player taps.
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/app/Application.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double W = rt::Stage::WIDTH, H = rt::Stage::HEIGHT;
constexpr double SAND_TOP = 660;
constexpr int WATER_BANDS = 48;

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int sh) { return uint32_t(std::lround(((a >> sh) & 0xFF) * (1 - t) + ((b >> sh) & 0xFF) * t)) << sh; };
    return ch(16) | ch(8) | ch(0);
}

void drawSea(rt::Graphics& g) {
    for (int i = 0; i < WATER_BANDS; ++i) {
        double t = double(i) / (WATER_BANDS - 1);
        g.beginFill(t < 0.6 ? mix(0x289ECC, 0x0A4C85, t / 0.6) : mix(0x0A4C85, 0x05244D, (t - 0.6) / 0.4));
        g.drawRect(0, H * i / WATER_BANDS, W, H / WATER_BANDS + 1);
        g.endFill();
    }
    // Light from the surface.
    for (int i = 0; i < 6; ++i) {
        double x = 80 + i * 170;
        g.beginFill(0xFFFFE6, 0.07);
        g.moveTo(x, 0);
        g.lineTo(x + 60, 0);
        g.lineTo(x - 120 + 40 * i, H * 0.8);
        g.lineTo(x - 200 + 40 * i, H * 0.8);
        g.lineTo(x, 0);
        g.endFill();
    }
    // Kelp, rooted under the sand.
    for (int k = 0; k < 7; ++k) {
        double x = 60 + k * 150, top = 330 + (k * 53) % 140;
        g.lineStyle(9, k % 2 ? 0x1A7338 : 0x1A6230);
        g.moveTo(x, SAND_TOP + 40);
        for (double y = SAND_TOP + 40; y > top; y -= 20) g.lineTo(x + 14 * std::sin(y / 40.0 + k), y);
    }
    g.lineStyle(NAN);
    g.beginFill(0xDBC285);
    g.moveTo(0, SAND_TOP + 20);
    for (int x = 0; x <= W; x += 16) g.lineTo(x, SAND_TOP + 14 * std::sin(x / 130.0) + 10);
    g.lineTo(W, H);
    g.lineTo(0, H);
    g.endFill();
    for (int i = 0; i < 14; ++i) {
        g.beginFill(0x73664F, 0.8);
        g.drawCircle(30 + (i * 157) % int(W - 60), SAND_TOP + 45 + (i * 37) % 55, 6 + i % 4 * 3);
        g.endFill();
    }
}

// Facing left, as all the game's art does; the origin in the middle of the body.
rt::SpritePtr makeFish(uint32_t body, uint32_t fin) {
    auto fish = std::make_shared<rt::Sprite>();
    rt::Graphics& g = fish->graphics();
    g.beginFill(fin);
    g.moveTo(26, 0);
    g.lineTo(58, -30);
    g.lineTo(50, 0);
    g.lineTo(58, 30);
    g.lineTo(26, 0);
    g.endFill();
    g.beginFill(body);
    g.drawEllipse(-46, -29, 92, 58);
    g.endFill();
    g.lineStyle(5, 0xFFFFFF, 0.85);
    g.moveTo(4, -25);
    g.lineTo(-2, 0);
    g.lineTo(4, 25);
    g.lineStyle(NAN);
    g.beginFill(0xFFFFFF);
    g.drawCircle(-26, -5, 7);
    g.endFill();
    g.beginFill(0x0D0D1A);
    g.drawCircle(-27, -5, 4);
    g.endFill();
    return fish;
}

rt::SpritePtr makeBubble(double radius) {
    auto b = std::make_shared<rt::Sprite>();
    rt::Graphics& g = b->graphics();
    g.lineStyle(1.5, 0xFFFFFF, 0.8);
    g.beginFill(0xCCF2FF, 0.25);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.lineStyle(NAN);
    g.beginFill(0xFFFFFF, 0.9);
    g.drawCircle(-radius * 0.35, -radius * 0.35, radius * 0.25);
    g.endFill();
    b->setMouseEnabled(false);
    return b;
}

class SeaScene : public rt::Sprite {
public:
    void build() {
        drawSea(graphics());
        const struct { double x, y, speed, scale; uint32_t body, fin; } school[] = {
            {300, 220, 2.0, 1.0, 0xF39A2B, 0xF27318}, {700, 330, -1.4, 0.7, 0x8E9BD8, 0x6C7CC8},
            {520, 450, 1.1, 1.3, 0xF7A23A, 0xEE7015}, {180, 560, -2.6, 0.5, 0xF2677E, 0xE04562}};
        for (auto& f : school) {
            auto fish = makeFish(f.body, f.fin);
            fish->setX(f.x);
            fish->setY(f.y);
            addChild(fish);
            fishes_.push_back({fish, f.y, f.speed, f.scale});
        }
        unsigned seed = 7;
        auto next = [&seed](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
        for (int i = 0; i < 24; ++i) addBubble(40.0 + next(int(W) - 80), SAND_TOP - next(620), 4 + next(5) * 2);
        addEventListener(rt::Event::ENTER_FRAME, this, &SeaScene::onEnterFrame);
        addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SeaScene::onDown);
    }

private:
    struct Fish {
        rt::SpritePtr sprite;
        double baseY, speed, scale;
    };
    struct Bubble {
        rt::SpritePtr sprite;
        double x, rise;
        bool burst;  // a tap's bubbles leave at the surface
    };

    void addBubble(double x, double y, double radius, bool burst = false) {
        auto b = makeBubble(radius);
        b->setX(x);
        b->setY(y);
        addChild(b);
        bubbles_.push_back({b, x, 1.5 + radius * 0.3, burst});
    }

    void onDown(rt::MouseEvent& e) {
        for (int i = 0; i < 6; ++i) addBubble(e.stageX + (i - 3) * 15 + (i % 2) * 6, e.stageY + (i % 3) * 14, 3 + i, true);
    }

    void onEnterFrame(rt::Event&) {
        ++frame_;
        const double span = W + 240;
        for (auto& f : fishes_) {
            double x = std::fmod(f.sprite->x() + f.speed + 120 + span, span) - 120;
            f.sprite->setX(x);
            f.sprite->setY(f.baseY + 12 * std::sin(frame_ / 15.0 + f.baseY));
            // Art faces left: a fish swimming right is mirrored.
            f.sprite->setScaleX(f.speed > 0 ? -f.scale : f.scale);
            f.sprite->setScaleY(f.scale);
            f.sprite->setRotation(4 * std::sin(frame_ / 10.0));
        }
        for (auto it = bubbles_.begin(); it != bubbles_.end();) {
            double y = it->sprite->y() - it->rise;
            if (y < -30 && it->burst) {
                removeChild(it->sprite);
                it = bubbles_.erase(it);
                continue;
            }
            if (y < -30) y = SAND_TOP + 20;
            it->sprite->setY(y);
            it->sprite->setX(it->x + 5 * std::sin(y / 25.0));
            ++it;
        }
    }

    std::vector<Fish> fishes_;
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
        if (!options->headless) std::fprintf(stderr, "(with no display, --headless runs without a window)\n");
        return 1;
    }
    auto scene = std::make_shared<SeaScene>();
    scene->build();
    rt::stage().addChild(scene);
    int rc = app.run();
    rt::stage().removeChildren();
    return rc;
}
