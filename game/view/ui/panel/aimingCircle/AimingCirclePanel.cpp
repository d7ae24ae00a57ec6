/*
 * Turns a held press into a stream of aim events. A press hooks the stage's release events and the
 * game's frame event; each frame then moves the ball, records the pointer and dispatches an aim. A
 * release or hiding unhooks them and sends the ball back to the centre, which is the clip's
 * origin.
 */
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"

#include <cmath>

#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanelEvent.h"

AimingCirclePanel::AimingCirclePanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) _mc = std::make_shared<rt::MovieClip>();
    _ball_mc = _mc->getChildByNameAs<rt::MovieClip>("ball_mc");
    if (!_ball_mc) _ball_mc = std::make_shared<rt::MovieClip>();
    // Taken before any pop tween can change the ball's scale.
    _ballScaleX = _ball_mc->scaleX(), _ballScaleY = _ball_mc->scaleY();
    // The whole clip takes the press: the ball must not catch it.
    _mc->setMouseChildren(false);
    _mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &AimingCirclePanel::onPress);
}

AimingCirclePanel::~AimingCirclePanel() {
    stopTracking();
    _mc->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &AimingCirclePanel::onPress);
    rt::Tween::killTweensOf(_ball_mc);
}

void AimingCirclePanel::setVisible(bool v) {
    BasePanel::setVisible(v);
    if (v) {
        // To its own scale, also when shown again mid-pop.
        _ball_mc->setScaleX(_ballScaleX), _ball_mc->setScaleY(_ballScaleY);
        // Tweens from the large scale back to the current one, hence the reset just before.
        rt::Tween::from(_ball_mc, BALL_POP_SECONDS, {{"scaleX", BALL_POP_SCALE}, {"scaleY", BALL_POP_SCALE}});
        return;
    }
    stopTracking();
    ballHome();
}

void AimingCirclePanel::onPress(rt::Event&) {
    // A second press during a hold must not hook the listeners again.
    if (_tracking) return;
    _tracking = true;
    rt::Stage& stage = rt::stage();
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &AimingCirclePanel::onRelease);
    stage.addEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &AimingCirclePanel::onRelease);
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &AimingCirclePanel::onFrame);
}

void AimingCirclePanel::onRelease(rt::Event&) {
    stopTracking();
    ballHome();
}

// Also called when no hold is running, from hiding and from the destructor.
void AimingCirclePanel::stopTracking() {
    _tracking = false;
    rt::Stage& stage = rt::stage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_UP, this, &AimingCirclePanel::onRelease);
    stage.removeEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &AimingCirclePanel::onRelease);
    if (auto frames = FrameManager::instance())
        frames->removeEventListener(FrameManagerEvent::ON_FRAME, this, &AimingCirclePanel::onFrame);
}

void AimingCirclePanel::ballHome() { rt::Tween::to(_ball_mc, BALL_BACK_SECONDS, {{"x", 0}, {"y", 0}}); }

void AimingCirclePanel::onFrame(FrameManagerEvent&) {
    const double px = _mc->mouseX(), py = _mc->mouseY();
    if (MyMath::getDistance(0, 0, px, py) <= BALL_RADIUS) {
        _ball_mc->setX(px), _ball_mc->setY(py);
    } else {
        // Past the rim the ball stays on it in the pointer's direction: a pointer at 90, 120 is
        // 150 away, so the ball goes to 36, 48. The length exceeds the radius here, so it is never
        // zero.
        const double length = std::hypot(px, py);
        _ball_mc->setX(BALL_RADIUS * px / length), _ball_mc->setY(BALL_RADIUS * py / length);
    }
    for (auto* samples : {&_xArray, &_yArray}) {
        // Dropping the oldest before adding keeps at most three samples per axis.
        if (samples->size() >= SAMPLES) samples->pop_front();
    }
    // The raw pointer is recorded, not the clamped ball, so movement beyond the rim still gives a
    // direction.
    _xArray.push_back(px), _yArray.push_back(py);
    const double aimX = steered(_ball_mc->x(), _xArray), aimY = steered(_ball_mc->y(), _yArray);
    if (aimX == 0 || aimY == 0) return;
    AimingCirclePanelEvent aim(AimingCirclePanelEvent::AIM_CHANGING, aimX, aimY);
    dispatchEvent(aim);
}

double AimingCirclePanel::steered(double ball, const std::deque<double>& samples) {
    if (samples.size() < SAMPLES) return ball;
    // The size comes from the ball and the sign from the newest step; the older step only has to
    // be nonzero. Samples 10, 20, 15 give steps 10 and -5, so a ball at 15 yields -15. If either
    // step is zero, the ball's own offset is used.
    const double d1 = samples[1] - samples[0], d2 = samples[2] - samples[1];
    if (d1 == 0 || d2 == 0) return ball;
    return d2 > 0 ? std::abs(ball) : -std::abs(ball);
}
