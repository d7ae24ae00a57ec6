// Tweens of display objects by their own property names.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tween.h"

namespace {

using rt::Ease;
using rt::Tween;

struct DisplayTween : TweenFixture {
    rt::SpritePtr panel = std::make_shared<rt::Sprite>();
    void SetUp() override {
        TweenFixture::SetUp();
        panel->graphics().beginFill(0x336699);
        panel->graphics().drawRect(0, 0, 100, 50);
        panel->graphics().endFill();
    }
};

// A panel that opens from the tapped point: scale 0.1 there, to scale 1 at its place in 0.2 s.
TEST_F(DisplayTween, EveryNamedPropertyOfADisplayObjectTweens) {
    panel->setScale(0.1);
    panel->setX(400);
    bool open = false;
    Tween::to(panel, 0.2, {{"x", 290}, {"y", 122}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 90}, {"alpha", 0.5}},
              {.ease = Ease::backOut, .onComplete = [&] { open = true; }});
    frames(6);
    EXPECT_TRUE(open);
    EXPECT_EQ(panel->x(), 290);
    EXPECT_EQ(panel->y(), 122);
    EXPECT_EQ(panel->scaleX(), 1);
    EXPECT_EQ(panel->scaleY(), 1);
    EXPECT_EQ(panel->rotation(), 90);
    EXPECT_EQ(panel->alpha(), 0.5);

    // Width and height go through the scale.
    Tween::to(panel, 0.1, {{"width", 300}, {"height", 25}});
    frames(3);
    EXPECT_NEAR(panel->scaleX(), 3, 1e-9);
    EXPECT_NEAR(panel->scaleY(), 0.5, 1e-9);
}

// The bar of a boss: alpha is held in 256ths, so every step is computed from the tween's own start.
TEST_F(DisplayTween, AFadeEndsExactlyWhateverTheAlphaSteps) {
    panel->setAlpha(1);
    Tween::to(panel, 1, {{"alpha", 0.3}}, {.ease = Ease::backIn});
    frames(30);
    EXPECT_EQ(panel->alpha256(), static_cast<int>(0.3 * 256));
}

TEST_F(DisplayTween, ABallTurnsPastAFullCircle) {
    std::vector<double> seen;
    Tween::to(panel, 1, {{"rotation", 2080}}, {.ease = Ease::linear, .onUpdate = [&] { seen.push_back(panel->rotation()); }});
    frames(30);
    EXPECT_NEAR(panel->rotation(), 2080 - 6 * 360, 1e-9);
    int turns = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i] < seen[i - 1]) ++turns;
    EXPECT_EQ(turns, 6);  // it went round, not the short way
}

TEST_F(DisplayTween, TintTweensMoveTheColourTransform) {
    Tween::to(panel, 0.5, {}, {.tint = rt::Tint{0xFF0000, 0.5}});
    frames(15);
    EXPECT_EQ(panel->colorTransform(), rt::ColorTransform::tint(0xFF0000, 0.5));
    Tween::to(panel, 0.5, {}, {.tint = rt::Tint{0xFF0000, 0}});
    frames(15);
    EXPECT_TRUE(panel->colorTransform().isIdentity());
}

TEST_F(DisplayTween, AChildDestroyedWithItsParentEndsItsTweens) {
    auto parent = std::make_shared<rt::Sprite>();
    parent->addChild(panel);
    rt::Sprite* raw = panel.get();
    Tween::to(panel, 1, {{"x", 100}});
    Tween::from(panel, 1, {{"alpha", 0}});
    panel.reset();
    frames(3);
    EXPECT_TRUE(Tween::isTweening(raw));
    parent.reset();  // the last owner
    frames(3);
    EXPECT_EQ(Tween::count(), 0u);
}

}  // namespace
