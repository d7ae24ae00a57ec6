/*
 * Waits for the boss's call to end, then sends the boss wandering and reports its own end. startAI
 * attaches the one listener, onCallEnd or removeAI detaches it, and _listening keeps the two in
 * step.
 */
#include "core/ai/CallStandIn.h"

#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"

CallStandIn::~CallStandIn() = default;

void CallStandIn::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    // Must come before bind, while _bossView still points at the boss that carries the listener.
    unlisten();
    bind(scene);
    _vo = vo;
}

void CallStandIn::startAI() {
    BaseAI::startAI();
    ++_starts;
    auto boss = _bossView.lock();
    // A second start while still listening counts as a start but adds no second listener.
    if (!boss || _listening) return;
    boss->addEventListener(MonsterViewEvent::BOSS_CALL_END, this, &CallStandIn::onCallEnd);
    _listening = true;
}

void CallStandIn::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    unlisten();
    sendEnd(_aiType);
}

void CallStandIn::onCallEnd(rt::Event&) {
    unlisten();
    ++_callEnds;
    auto scene = _passScene.lock();
    auto boss = _bossView.lock();
    if (!scene || !scene->levelRunning() || !boss || !boss->vo) return;
    boss->vo->moveType = MonsterVO::WANDER_TO;
    auto player = _userView.lock();
    // Without a player at a positive position the boss heads for the middle of the field.
    if (player && player->x() > 0 && player->y() > 0) boss->wanderTo(int(player->x()), int(player->y()), RELEASE_SECONDS);
    else boss->wanderTo(PassVO::passWidth / 2, PassVO::passHeight / 2, RELEASE_SECONDS);
    sendEnd(_aiType);
}

void CallStandIn::unlisten() {
    if (!_listening) return;
    if (auto boss = _bossView.lock()) boss->removeEventListener(MonsterViewEvent::BOSS_CALL_END, this, &CallStandIn::onCallEnd);
    _listening = false;
}
