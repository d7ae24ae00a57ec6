/*
 * Keeps the state and scene links that the level events share. Binding resets the state, starting
 * and removing move it on, and the checks for acting, playing and touching read it together with
 * the scene, which is held weakly and may be gone.
 */
#include "core/ai/BaseAI.h"

#include "core/ai/AIEvent.h"
#include "core/manager/FrameManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"

bool BaseAI::acting() const {
    auto scene = _passScene.lock();
    return scene && scene->levelRunning() && (state == AI_RUN || state == AI_STOP);
}

bool BaseAI::playing() const { return acting() && FrameManager::running(); }

// Both the mouth area and the item must have a parent; one already taken off the field never
// touches.
bool BaseAI::touchesPlayer(const rt::DisplayObject& item) const {
    auto player = _userView.lock();
    auto scene = _passScene.lock();
    if (!player || !scene || !player->hit || !player->hit->parent() || !item.parent()) return false;
    return player->hit->hitTestObject(item, scene.get());
}

// The links are taken once, here: a boss or player the scene gets later is not seen until the next
// bind.
void BaseAI::bind(const std::shared_ptr<PassSceneView>& scene) {
    state = AI_INIT;
    _passScene = scene;
    _userView = scene ? scene->userView : nullptr;
    _monsterArray = scene ? scene->monsterArray : nullptr;
    _bossView = scene ? scene->bossView : nullptr;
}

void BaseAI::startAI() {
    state = AI_RUN;
    _startTime = static_cast<int32_t>(FrameManager::curTime());
}

void BaseAI::stopAI() { state = AI_STOP; }

// stopAI comes first because it writes AI_STOP; in the other order the event would stay removable.
void BaseAI::removeAI() {
    if (!removable()) return;
    stopAI();
    state = AI_REMOVE;
}

void BaseAI::sendEnd(int32_t aiType) {
    AIEvent e(AIEvent::AI_END, aiType);
    dispatchEvent(e);
}
