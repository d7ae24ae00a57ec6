// The level scene re-targets every fish each game frame: one new tween of x and y per fish, which
// takes both properties from the fish's running move.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tween.h"

namespace {

double microsPerFrame(int fishCount, int frames, bool retarget) {
    auto clk = std::make_shared<rt::ManualClock>();
    rt::setClock(clk);
    rt::Tween::resetForTests();
    std::vector<rt::SpritePtr> fish;
    for (int i = 0; i < fishCount; ++i) fish.push_back(std::make_shared<rt::Sprite>());
    for (auto& f : fish) rt::Tween::to(f, 1e9, {{"x", 500}, {"y", 300}});
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        clk->stepFrame();
        if (retarget)
            for (size_t i = 0; i < fish.size(); ++i)
                rt::Tween::to(fish[i], 2, {{"x", double((frame * 7 + i) % 1000)}, {"y", double((frame + i * 3) % 700)}});
        rt::Tween::step();
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    rt::Tween::resetForTests();
    rt::setClock(nullptr);
    return us / frames;
}

}  // namespace

int main() {
    std::printf("tween_step_300_fish_us: %.1f\n", microsPerFrame(300, 300, false));
    std::printf("tween_retarget_300_fish_us: %.1f\n", microsPerFrame(300, 300, true));
    std::printf("tween_retarget_1000_fish_us: %.1f\n", microsPerFrame(1000, 100, true));
    return 0;
}
