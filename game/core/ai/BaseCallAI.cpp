/*
 * Connects a boss call to the events that drive it: BOSS_CALL_END on the boss and the game's
 * frames. Both arrive at private handlers that check their flag, then pass control to the subclass
 * through callEndHandler() and onFrameHandler(). The subclass decides when each listener goes on,
 * and hands the boss back with releaseBoss().
 */
#include "core/ai/BaseCallAI.h"

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"

void BaseCallAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    // A new level: whatever the last one left hooked on its boss goes first.
    unlistenCallEnd();
    unlistenFrame();
    // Both listeners come off before this, because unlistenCallEnd() finds its boss through boss()
    // and after a rebind could miss the one it hooked.
    bind(scene);
    _vo = vo;
}

void BaseCallAI::startAI() {
    BaseAI::startAI();
    ++_starts;
}

void BaseCallAI::stopAI() {
    BaseAI::stopAI();
    // A listener for BOSS_CALL_END stays on here until unlistenCallEnd() is called.
    unlistenFrame();
}

void BaseCallAI::listenCallEnd() {
    auto b = boss();
    if (!b) return;
    b->addEventListener(MonsterViewEvent::BOSS_CALL_END, this, &BaseCallAI::onCallEnd);
    _listeningCallEnd = true;
}

void BaseCallAI::unlistenCallEnd() {
    if (auto b = boss()) b->removeEventListener(MonsterViewEvent::BOSS_CALL_END, this, &BaseCallAI::onCallEnd);
    // Cleared even when the boss is already gone, so the flag does not outlive the listener.
    _listeningCallEnd = false;
}

void BaseCallAI::listenFrame() {
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &BaseCallAI::onFrame);
    _listeningFrame = true;
}

void BaseCallAI::unlistenFrame() {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &BaseCallAI::onFrame);
    _listeningFrame = false;
}

// The dispatcher still calls a handler taken off during the same delivery: the flags say whether it
// is still meant to run.
void BaseCallAI::onCallEnd(MonsterViewEvent&) {
    if (!_listeningCallEnd) return;
    ++_callEnds;
    callEndHandler();
}

void BaseCallAI::onFrame(FrameManagerEvent&) {
    if (_listeningFrame && playing()) onFrameHandler();
}

void BaseCallAI::releaseBoss(bool liftNotMove) {
    auto b = boss();
    if (!b || !b->vo) return;
    if (liftNotMove) b->removeBuffOfType(BuffVO::NOT_MOVE);
    b->vo->moveType = MonsterVO::WANDER_TO;
    auto p = player();
    // Both coordinates must be above zero: with the player at (300, 0) the boss heads for the
    // centre.
    if (p && p->x() > 0 && p->y() > 0) {
        b->wanderTo(int(p->x()), int(p->y()), RELEASE_SECONDS);
    } else {
        const rt::Stage& s = rt::stage();
        b->wanderTo(s.stageWidth() / 2, s.stageHeight() / 2, RELEASE_SECONDS);
    }
}
