// The joystick on the pack's skin: pointer samples frame by frame against the ball and the aim sent.
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"

#include "game/view/ui/panel/HudFixture.h"
#include "runtime/display/MouseEvent.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanelEvent.h"

namespace {

struct Joystick : HudFixture {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<AimingCirclePanel> stick;
    std::vector<std::pair<double, double>> aims;
    double cx = 0, cy = 0;

    void SetUp() override {
        HudFixture::SetUp();
        stage().addChild(root);
        auto clip = SymbolSource::makeClip("aimingCirclePanel_mc");
        ASSERT_TRUE(clip);
        clip->setX(130), clip->setY(630);
        root->addChild(clip);
        stick = std::make_shared<AimingCirclePanel>(clip);
        cx = clip->x(), cy = clip->y();
        stick->addEventListener(AimingCirclePanelEvent::AIM_CHANGING, nullptr, &aims, [this](rt::Event& e) {
            auto& a = static_cast<AimingCirclePanelEvent&>(e);
            aims.emplace_back(a.endX, a.endY);
        });
    }
    void TearDown() override {
        stick.reset();
        HudFixture::TearDown();
    }
    void press() { stage().pointerDown(cx, cy); }
    // The pointer at (x, y) of the circle, then one frame.
    void at(double x, double y) {
        stage().pointerMove(cx + x, cy + y);
        frames(1);
    }
    double ballX() const { return stick->ball_mc()->x(); }
    double ballY() const { return stick->ball_mc()->y(); }
};

TEST_F(Joystick, TheBallFollowsWithinSixtyPixelsAndTheAimFollowsTheFinger) {
    stick->setVisible(true);
    frames(20);
    press();
    EXPECT_TRUE(stick->tracking());
    // The first frame of the run: two samples, the aim is the ball's position.
    at(30, 40);
    EXPECT_EQ(ballX(), 30);
    EXPECT_EQ(ballY(), 40);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0], std::make_pair(30.0, 40.0));
    // Beyond the circle: on its edge in the pointer's direction.
    at(300, 400);
    EXPECT_DOUBLE_EQ(ballX(), 36);
    EXPECT_DOUBLE_EQ(ballY(), 48);
    // Moving left on the right side: the horizontal aim points left, the vertical the way it moved.
    at(200, 300);
    ASSERT_EQ(aims.size(), 3u);
    EXPECT_LT(aims[2].first, 0);
    EXPECT_LT(aims[2].second, 0);
    EXPECT_DOUBLE_EQ(std::abs(aims[2].first), ballX());
    screenshot("hud-joystick-held");
    // Held still: the deltas are zero, the aim is the ball's position; on the horizontal axis nothing.
    at(200, 300);
    at(200, 300);
    EXPECT_DOUBLE_EQ(aims.back().first, ballX());
    EXPECT_DOUBLE_EQ(aims.back().second, ballY());
    const size_t before = aims.size();
    for (int i = 0; i < 3; ++i) at(50, 0);
    EXPECT_EQ(ballY(), 0);
    EXPECT_EQ(aims.size(), before);
    // A stopped clock: no aim, the ball stays.
    FrameManager::stop();
    at(-20, 30);
    EXPECT_EQ(aims.size(), before);
    EXPECT_EQ(ballX(), 50);
    FrameManager::start();
    // The release anywhere ends it; the ball goes home.
    stage().pointerUp(900, 100);
    EXPECT_FALSE(stick->tracking());
    frames(8);
    EXPECT_EQ(ballX(), 0);
    EXPECT_EQ(ballY(), 0);
    const size_t after = aims.size();
    at(10, 10);
    EXPECT_EQ(aims.size(), after);
}

TEST_F(Joystick, HidingWhileHeldOrThePointerLeavingEndsTheHold) {
    stick->setVisible(true);
    press();
    at(20, 20);
    stick->setVisible(false);
    EXPECT_FALSE(stick->tracking());
    EXPECT_FALSE(stick->mc()->parent());
    const size_t sent = aims.size();
    at(40, 40);
    frames(8);
    EXPECT_EQ(aims.size(), sent);
    EXPECT_EQ(ballX(), 0);
    stage().pointerUp(cx, cy);
    // Shown again: the ball pops in from five times its size.
    stick->setVisible(true);
    EXPECT_EQ(stick->ball_mc()->scaleX(), 5);
    frames(16);
    EXPECT_EQ(stick->ball_mc()->scaleX(), 1);
    press();
    at(10, 10);
    stage().pointerLeave();
    EXPECT_FALSE(stick->tracking());
}

}  // namespace
