#pragma once
// The on-screen joystick of the fourth control mode: a ball in a circle of 60 px. While held it sends
// the player's fish an aim on every game frame ("aimChanging"): the ball's offset, each component
// turned the way the finger last moved while it keeps moving. A stopped clock sends nothing and leaves
// the ball where it is; a release, the pointer leaving the window or hiding the panel ends the hold.
#include <cstdint>
#include <deque>

#include "view/ui/panel/BasePanel.h"

class FrameManagerEvent;

class AimingCirclePanel : public BasePanel {
public:
    static constexpr int32_t BALL_RADIUS = 60;
    static constexpr size_t SAMPLES = 3;
    static constexpr double BALL_POP_SCALE = 5;
    static constexpr double BALL_POP_SECONDS = 0.5;
    static constexpr double BALL_BACK_SECONDS = 0.2;

    explicit AimingCirclePanel(const rt::MovieClipPtr& clip);
    // Without a skin (tests of the player fish): an empty clip, the event source all the same.
    AimingCirclePanel() : AimingCirclePanel(std::make_shared<rt::MovieClip>()) {}
    ~AimingCirclePanel() override;

    void setVisible(bool v) override;

    bool tracking() const { return _tracking; }
    const rt::MovieClipPtr& ball_mc() const { return _ball_mc; }

private:
    void onPress(rt::Event&);
    void onRelease(rt::Event&);
    void onFrame(FrameManagerEvent&);
    void stopTracking();
    void ballHome();
    // One component of the aim: the ball's, turned the way the finger moved on the last two samples.
    static double steered(double ball, const std::deque<double>& samples);

    rt::MovieClipPtr _ball_mc;
    double _ballScaleX = 1, _ballScaleY = 1;
    // The last pointer samples, oldest first; never reset, so they carry over from one hold to the next.
    std::deque<double> _xArray{0}, _yArray{0};
    bool _tracking = false;
};
