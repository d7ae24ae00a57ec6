// The display tree's own costs on a busy stage: the walk into a draw list, a pointer hit test, one
// frame of clip playback, and the vector raster of a changing shape. Prints "name: value" lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "runtime/core/FrameHooks.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/FrameSteps.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

constexpr int GROUPS = 100, PER_GROUP = 5, CLIPS = 200, RUNS = 200;

// Times each call on its own and returns the middle sample, which a few slow calls hardly move. fn
// gets the run's index so it can vary its input.
template <typename F>
double medianMicros(F&& fn) {
    std::vector<double> t;
    for (int i = 0; i < RUNS; ++i) {
        auto a = std::chrono::steady_clock::now();
        fn(i);
        auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    }
    // Only the element at index 100 has to land in its sorted place, so a full sort isn't needed.
    std::nth_element(t.begin(), t.begin() + RUNS / 2, t.end());
    return t[RUNS / 2];
}

}  // namespace

int main() {
    Stage& st = stage();
    auto picture = std::make_shared<BitmapData>(120, 80, true, 0xFFE07020);
    for (int g = 0; g < GROUPS; ++g) {
        auto group = std::make_shared<Sprite>();
        // Lays the groups out ten to a row: group 37 sits at x 700, y 225, turned by 259 degrees.
        group->setX((g % 10) * 100), group->setY((g / 10) * 75), group->setRotation(g * 7);
        group->graphics().beginFill(0x336699, 0.5);
        group->graphics().drawRoundRect(0, 0, 90, 60, 12);
        for (int i = 0; i < PER_GROUP; ++i) {
            // All 500 bitmaps share one picture, so the walk meets many objects but little pixel
            // data.
            auto b = std::make_shared<Bitmap>(picture);
            b->setX(i * 3), b->setScale(0.3), b->setAlpha(0.8);
            group->addChild(b);
        }
        st.addChild(group);
    }
    auto timeline = std::make_shared<Timeline>();
    timeline->children = {{"part", [] { return std::make_shared<Sprite>(); }}};
    timeline->frames.resize(24);
    // Each frame gives its placement a different value, so moving on a frame changes something.
    for (int f = 0; f < 24; ++f) timeline->frames[f].placements = {{0, double(f), 0}};
    // The clips are all created from the same timeline.
    for (int c = 0; c < CLIPS; ++c) st.addChild(MovieClip::create(timeline));

    // An untimed walk takes the first-time work out of the samples, and its length is the
    // draw_items figure.
    DrawList warm = drawStage();
    double walk = medianMicros([](int) { DrawList l = drawStage(); });
    // The two steps spread the points over a 1024 by 768 area: run 30 tests (86, 54).
    double hit = medianMicros([&](int i) { st.targetAt((i * 37) % 1024, (i * 53) % 768); });
    double clips = medianMicros([](int) {
        frameSteps::stepClips();
        FrameHooks::run(FramePhase::Render);
    });
    Sprite shape;
    double raster = medianMicros([&](int i) {
        // Without the clear, each run would add another circle to the path and the cost would
        // climb.
        shape.graphics().clear();
        shape.graphics().beginFill(0xFFFFFF);
        // The radius cycles from 40 to 44, so two runs in a row never raster the same shape.
        shape.graphics().drawCircle(50, 50, 40 + i % 5);
        Point origin;
        shape.graphics().raster(1, origin);
    });
    // Counts each group with its five bitmaps and each clip with its one child: 100 * 6 + 200 * 2
    // = 1000.
    std::printf("objects: %d\n", GROUPS * (PER_GROUP + 1) + CLIPS * 2);
    std::printf("draw_items: %zu\n", warm.size());
    std::printf("walk_us: %.1f\n", walk);
    std::printf("pointer_hit_us: %.1f\n", hit);
    std::printf("clip_step_%d_us: %.1f\n", CLIPS, clips);
    std::printf("circle_raster_us: %.1f\n", raster);
    return 0;
}
