/*
 * Gives the tween tests a target with named properties, a clock moved by hand and a way to run
 * display frames. Time passes in frames(), so a test knows to the millisecond how far its tweens
 * are.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Object.h"
#include "runtime/gfx/Geometry.h"
#include "runtime/tween/Tween.h"

// A stand-in target with named properties, as a display object has them.
struct Fish : rt::Object {
    double x = 0, y = 0, rotation = 0, scaleX = 1, alpha = 1;
    rt::ColorTransform color;
};

// Runs once at program start; being inline, it is one variable however many test files include
// this header.
inline const bool fishProperties = [] {
    using rt::TweenProperties;
    TweenProperties::define<Fish>("x", [](Fish& f) { return f.x; }, [](Fish& f, double v) { f.x = v; });
    TweenProperties::define<Fish>("y", [](Fish& f) { return f.y; }, [](Fish& f, double v) { f.y = v; });
    TweenProperties::define<Fish>("rotation", [](Fish& f) { return f.rotation; }, [](Fish& f, double v) { f.rotation = v; });
    TweenProperties::define<Fish>("scaleX", [](Fish& f) { return f.scaleX; }, [](Fish& f, double v) { f.scaleX = v; });
    TweenProperties::define<Fish>("alpha", [](Fish& f) { return f.alpha; }, [](Fish& f, double v) { f.alpha = v; });
    TweenProperties::defineColor<Fish>([](Fish& f) { return f.color; },
                                       [](Fish& f, const rt::ColorTransform& c) { f.color = c; });
    return true;
}();

struct TweenFixture : testing::Test {
    std::shared_ptr<rt::ManualClock> clk = std::make_shared<rt::ManualClock>();
    std::shared_ptr<Fish> fish = std::make_shared<Fish>();

    void SetUp() override {
        (void)fishProperties;
        rt::setClock(clk);
        rt::Timers::resetForTests();
        rt::Later::resetForTests();
        rt::Tween::resetForTests();
    }
    void TearDown() override {
        // Tweens still running hold lambdas over locals of the test that has just ended, so they
        // are dropped before anything else.
        rt::Tween::resetForTests();
        rt::setClock(nullptr);
    }
    // One display frame of 33 or 34 ms; 30 of them are a second.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the frame's hooks work with the new time.
            clk->stepFrame();
            rt::FrameHooks::runFrame();
        }
    }
};
