/*
 * Raises a swarm of jellyfish from below the field and lets them sting the player on the way up.
 * makeJellyfish() serves both the parked one and the swarm, but only the swarm goes into
 * _jellyfishArray, so walk() and clearSpawned() never touch the parked one. That one belongs to
 * _initMonster and leaves through takeParkedAway().
 */
#include "core/ai/CallJellyfishAI.h"

#include "core/ai/AIManager.h"
#include "core/ai/JellyfishSting.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/core/Random.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

void CallJellyfishAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    // Ahead of the early returns, so a repeated setup or one with a null row does not leave the
    // former jellyfish on its layer.
    takeParkedAway();
    BaseCallAI::setData(scene, vo);
    if (!vo || !scene) return;
    _num = vo->jellyfishNum;
    _baseSpeed = vo->jellyfishBaseSpeed;
    _randomSpeed = vo->jellyfishFloatSpeed;
    // Needs the speeds set just above, since makeJellyfish() draws from them.
    _initMonster = makeJellyfish();
    if (!_initMonster) return;
    _initMonster->setX(PARK_X);
    scene->itemLayer->addChild(_initMonster);
}

int32_t CallJellyfishAI::aiType() const { return AIManager::CALL_JELLYFISH_AI; }

void CallJellyfishAI::removeAI() {
    // Done before the base removal, so it happens whatever the base decides about the state.
    takeParkedAway();
    AttackCallAI::removeAI();
}

void CallJellyfishAI::takeParkedAway() {
    if (!_initMonster) return;
    _initMonster->removeSelf();
    // With the pointer reset, a second call finds nothing to do; setData and removeAI can both
    // call this in any order.
    _initMonster.reset();
}

std::shared_ptr<MonsterView> CallJellyfishAI::makeJellyfish() const {
    auto& config = ModelManager::configProxy();
    auto vo = config ? config->buildMonsterVO(_displayID) : nullptr;
    if (!vo) return nullptr;
    vo->speed = int32_t(_baseSpeed + rt::random() * _randomSpeed);
    return roleOf<MonsterView>(vo);
}

void CallJellyfishAI::attack() {
    auto s = scene();
    const double W = fieldWidth(), H = fieldHeight();
    for (int32_t i = 0; i < _num; ++i) {
        auto jelly = makeJellyfish();
        if (!jelly) return;
        jelly->setX(rt::random() * W);
        // Starts between the bottom edge and 50 below it, so the swarm enters staggered.
        jelly->setY(H + BOTTOM_SPREAD * rt::random());
        s->itemLayer->addChild(jelly);
        _jellyfishArray.proxyArray.push_back(jelly);
    }
}

void CallJellyfishAI::walk() {
    auto p = player();
    const auto swarm = _jellyfishArray.proxyArray;
    for (const auto& jelly : swarm) {
        if (jelly->y() > OUT_Y) {
            jelly->setY(jelly->y() - jelly->vo->speed);
            if (p && jelly->hit && touchesPlayer(*jelly->hit) && p->canBeElectric()) {
                JellyfishSting::sting(*jelly, *p);
                ++scene()->countedOutcome().stings;
                // The jellyfish that stung stays listed and keeps rising on later calls; those
                // after it miss this one step.
                return;
            }
        } else {
            _jellyfishArray.removeItem(jelly);
            jelly->removeSelf();
        }
    }
}

void CallJellyfishAI::clearSpawned() {
    for (auto& j : _jellyfishArray.takeAll()) j->removeSelf();
}
