#pragma once
// A fresh stage per test, and small builders of the scenes the tests draw on.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/FrameHooks.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace kpt {

struct DisplayTest : testing::Test {
    void SetUp() override { rt::Stage::reset(); }
    void TearDown() override { rt::Stage::reset(); }
    rt::Stage& stage() { return *rt::Stage::instance(); }

    // A sprite filled with a rectangle in its own space.
    static std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h, uint32_t rgb = 0xFF0000,
                                           std::string name = {}) {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics().beginFill(rgb);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        s->setName(std::move(name));
        return s;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) rt::FrameHooks::runFrame();
    }
};

}  // namespace kpt
