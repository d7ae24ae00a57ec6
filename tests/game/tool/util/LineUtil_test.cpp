#include "tool/util/LineUtil.h"

#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"
#include "runtime/display/Sprite.h"

namespace {

struct Trail : standin::ToolkitTest {
    std::shared_ptr<rt::Sprite> scene = std::make_shared<rt::Sprite>();
    std::shared_ptr<LineUtil> trail = std::make_shared<LineUtil>();
    void SetUp() override {
        ToolkitTest::SetUp();
        // Something to press on: the scene's background.
        scene->graphics().beginFill(0x104080);
        scene->graphics().drawRect(0, 0, 1500, 1000);
        scene->graphics().endFill();
        stage().addChild(scene);
    }
    bool drawn(const std::shared_ptr<rt::Sprite>& line) { return !line->graphics().empty(); }
};

TEST_F(Trail, AMoveBeforeTheFirstDisplayFrameDrawsNothing) {
    trail->startDraw(scene);
    stage().pointerDown(100, 100);
    stage().pointerMove(200, 120);
    EXPECT_TRUE(trail->lineArray().empty());
    EXPECT_EQ(scene->numChildren(), 0);
    frames(1);
    ASSERT_EQ(trail->lineArray().size(), 1u);
    EXPECT_FALSE(drawn(trail->lineArray()[0]));
    // The next move draws from where the last one left the pointer.
    stage().pointerMove(260, 150);
    EXPECT_TRUE(drawn(trail->lineArray()[0]));
    auto b = trail->lineArray()[0]->graphics().bounds();
    EXPECT_NEAR(b.x, 200 - LineUtil::LINE_WIDTH / 2, 1);
    EXPECT_NEAR(b.x + b.width, 260 + LineUtil::LINE_WIDTH / 2, 1);
}

TEST_F(Trail, TwoStrokesInTurnsTheOldestFadesAndOnlyTheNewestIsDrawnOn) {
    trail->startDraw(scene);
    stage().pointerDown(10, 10);
    frames(1);  // stroke 1
    auto first = trail->lineArray().back();
    stage().pointerMove(20, 10);
    frames(2);  // stroke 2 on the third frame
    ASSERT_EQ(trail->lineArray().size(), 2u);
    auto second = trail->lineArray().back();
    stage().pointerMove(30, 10);
    EXPECT_TRUE(drawn(first));
    EXPECT_TRUE(drawn(second));
    auto firstBounds = first->graphics().bounds();
    EXPECT_LT(firstBounds.x + firstBounds.width, 26);  // the move after stroke 2 went to stroke 2 only
    frames(2);  // the fifth frame: the oldest leaves the list and fades
    ASSERT_EQ(trail->lineArray().size(), 1u);
    EXPECT_EQ(trail->lineArray()[0], second);
    EXPECT_EQ(trail->fadingCount(), 1u);
    EXPECT_TRUE(first->parent());
    frames(2);  // never more than two in the list
    EXPECT_EQ(trail->lineArray().size(), 2u);
    // Released, the pointer draws no more.
    stage().pointerUp(30, 10);
    auto newest = trail->lineArray().back();
    stage().pointerMove(300, 300);
    EXPECT_FALSE(drawn(newest));
    frames(LineUtil::FADE_FRAMES);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(first->mouseEnabled());
}

TEST_F(Trail, StrokesFadeWhileTheGameClockIsStoppedAndStopDrawClearsTheRest) {
    FrameManager::start();
    trail->startDraw(scene);
    frames(5);  // strokes at frames 1 and 3; the first starts fading at 5
    ASSERT_EQ(trail->fadingCount(), 1u);
    FrameManager::stop();
    frames(1);
    const double faded = 1.0 - 1.0 / LineUtil::FADE_FRAMES;
    auto fading = scene->getChildAt(0);
    EXPECT_NEAR(fading->alpha(), faded, 1.0 / 256);
    frames(4);
    EXPECT_LT(fading->alpha(), faded - 0.2);
    // stopDraw: the strokes drawn on go at once, the fading ones finish.
    trail->stopDraw();
    EXPECT_TRUE(trail->lineArray().empty());
    EXPECT_EQ(scene->numChildren(), trail->fadingCount() > 0 ? int(trail->fadingCount()) : 0);
    frames(LineUtil::FADE_FRAMES);
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_FALSE(scene->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(scene->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    // Started again for the next level, it counts from its own first frame.
    trail->startDraw(scene);
    frames(1);
    EXPECT_EQ(trail->lineArray().size(), 1u);
}

}  // namespace
