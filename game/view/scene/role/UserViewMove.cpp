// The player fish's input and steering. Input of every kind only sets the target (moveTo); the fish
// swims toward it on game frames, so nothing moves while the game is paused.
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/PassVO.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserSteering.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanelEvent.h"

// Input and steering are hooked only now because startMove does nothing while the fish is off the
// stage.
void UserView::onAddedToStage(rt::Event&) {
    startMove();
    // The buff clock runs from the first entry to the end of the run.
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &UserView::onBuffFrame);
}

// Drops the hooks of all modes before adding those of the current one, so calling it again after a
// change of controlMode leaves no listener of the old mode behind. Steering is hooked whatever the
// mode, even one the switch doesn't know.
void UserView::startMove() {
    if (!stage()) return;
    removeInputHooks();
    switch (ConfigProxy::controlMode) {
        case ConfigProxy::CONTROL_MODE0:
            if (auto scene = ViewManager::passSceneView)
                scene->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &UserView::onSceneMove);
            break;
        case ConfigProxy::CONTROL_MODE1:
            hookTilt();
            break;
        // Tilt and pointer share this mode: a press unhooks the tilt so that it can't overwrite
        // the target the pointer sets, and the release hooks it again.
        case ConfigProxy::CONTROL_MODE2:
            hookTilt();
            rt::stage().addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &UserView::onStageDown);
            rt::stage().addEventListener(rt::MouseEvent::MOUSE_UP, this, &UserView::onStageUp);
            if (auto scene = ViewManager::passSceneView)
                scene->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &UserView::onSceneMove);
            break;
        case ConfigProxy::CONTROL_MODE3:
            if (auto aim = ViewManager::aimingCirclePanel)
                aim->addEventListener(AimingCirclePanelEvent::AIM_CHANGING, this, &UserView::onAim);
            break;
        default:
            break;
    }
    hookSteering();
}

void UserView::stopMove() {
    // Unlike the pointer hooks, the mode-2 press and release hooks and the joystick stay: a joystick
    // move after a stop steers again.
    unhookTilt();
    if (auto scene = ViewManager::passSceneView)
        scene->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &UserView::onSceneMove);
    unhookSteering();
}

void UserView::removeInputHooks() {
    unhookTilt();
    rt::stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &UserView::onStageDown);
    rt::stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &UserView::onStageUp);
    if (auto scene = ViewManager::passSceneView)
        scene->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &UserView::onSceneMove);
    if (auto aim = ViewManager::aimingCirclePanel)
        aim->removeEventListener(AimingCirclePanelEvent::AIM_CHANGING, this, &UserView::onAim);
}

void UserView::hookTilt() {
    // A device without an accelerometer gets no tilt; nothing is reported.
    if (!rt::Accelerometer::isSupported()) return;
    if (!_accelerometer) _accelerometer = std::make_shared<rt::Accelerometer>();
    _accelerometer->setRequestedUpdateInterval(TILT_INTERVAL_MS);
    _accelerometer->addEventListener(rt::AccelerometerEvent::UPDATE, this, &UserView::onTilt);
}

void UserView::unhookTilt() {
    if (_accelerometer) _accelerometer->removeEventListener(rt::AccelerometerEvent::UPDATE, this, &UserView::onTilt);
}

// Runs on each moveTo, often while already hooked, so it relies on addEventListener keeping a
// single subscription for a repeated listener.
void UserView::hookSteering() {
    _steering = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &UserView::onSteer);
}

void UserView::unhookSteering() {
    _steering = false;
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &UserView::onSteer);
}

// The target must be in the parent's coordinates, like the fish's own x and y, hence the
// conversion from stage coordinates. Only death blocks it: a target set while canMove is false is
// kept, and onSteer follows it once the fish can move.
void UserView::onSceneMove(rt::Event& e) {
    if (has(BuffVO::IS_DIE) || !parent()) return;
    auto& m = static_cast<rt::MouseEvent&>(e);
    rt::Point field = parent()->globalToLocal({m.stageX, m.stageY});
    moveTo(static_cast<int32_t>(field.x), static_cast<int32_t>(field.y - UserSteering::FINGER_LEAD_Y));
}

void UserView::onStageDown(rt::Event&) { unhookTilt(); }

void UserView::onStageUp(rt::Event&) { hookTilt(); }

// The target is an offset from where the fish is now, so each update pushes it on while the device
// stays tilted. The x offset is subtracted and the y offset added.
void UserView::onTilt(rt::Event& e) {
    if (has(BuffVO::IS_DIE)) return;
    auto& a = static_cast<rt::AccelerometerEvent&>(e);
    moveTo(static_cast<int32_t>(x() - a.accelerationX * UserSteering::TILT_GAIN),
           static_cast<int32_t>(y() + a.accelerationY * UserSteering::TILT_GAIN));
}

// Checks canMove, not just death, so joystick input during a block is dropped instead of leaving a
// target for later.
void UserView::onAim(AimingCirclePanelEvent& e) {
    if (!canMove()) return;
    moveTo(static_cast<int32_t>(x() + e.endX * UserSteering::JOYSTICK_GAIN),
           static_cast<int32_t>(y() + e.endY * UserSteering::JOYSTICK_GAIN));
}

// UserSteering::target turns the wish, the current position, the previous target and the level's
// size into the new target. It is kept in vo, where onSteer reads it. Steering must be hooked
// again because onSteer unhooks itself on arrival.
void UserView::moveTo(int32_t tx, int32_t ty) {
    if (!vo) return;
    UserSteering::MoveOrder order{double(tx), double(ty), x(), y(), {vo->endX, vo->endY}, hasReverse(), hasPoison(),
                                  PassVO::passWidth, PassVO::passHeight};
    // Reversal wins over poison. Random numbers are drawn only when poison applies, so other moves
    // take none from the generator.
    bool poisoned = order.poisoned && !order.reversed;
    double rx = poisoned ? rt::random() : 0, ry = poisoned ? rt::random() : 0;
    auto end = UserSteering::target(order, rx, ry);
    vo->endX = end.x;
    vo->endY = end.y;
    hookSteering();
}

void UserView::onSteer(FrameManagerEvent&) {
    if (!vo) return;
    if (canMove()) {
        // The speed change is added to the base speed: 5 with a change of -2 steps at 3.
        auto s = UserSteering::step(x(), y(), {vo->endX, vo->endY}, vo->speed + vo->changeSpeed);
        setX(s.x);
        setY(s.y);
        // Unhooked before the event goes out, so a listener that calls moveTo hooks steering again
        // and keeps it. The frame then runs on and still sends USER_MOVING after USER_MOVE_END.
        if (s.arrived) {
            unhookSteering();
            UserViewEvent end(UserViewEvent::USER_MOVE_END);
            dispatchEvent(end);
        }
        // Turns only when the facing disagrees with the way to the target: from x 300 to 500,
        // ahead is 200, and a faceDirection of 1 becomes -1. With ahead at 0 the facing stays.
        double ahead = vo->endX - x();
        if (ahead > 0 && vo->faceDirection > 0) setDerection(-1);
        else if (ahead < 0 && vo->faceDirection <= 0) setDerection(1);
    }
    // Sent even when the fish can't move, with its unchanged position. Fractions are cut off, 12.9
    // becoming 12, and vo gets the same whole numbers as the event.
    UserViewEvent moving(UserViewEvent::USER_MOVING);
    moving.x = vo->curX = static_cast<int32_t>(x());
    moving.y = vo->curY = static_cast<int32_t>(y());
    dispatchEvent(moving);
}
