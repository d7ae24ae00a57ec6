/*
 * Drops a batch of bomb clips above the field and moves them down until they meet the player or
 * leave at the bottom. attack() fills _bombArray, walk() advances its bombs by one step per call,
 * and clearSpawned() empties it. Each bomb carries its own speed as a property on the clip,
 * written at the spawn and read back at every step.
 */
#include "core/ai/CallBombAI.h"

#include "core/ai/AIManager.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"

namespace {
const std::string SPEED = "speed";
}

void CallBombAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    if (!vo) return;
    _callBombrNum = vo->bombNum;
    _bombBaseSpeed = vo->bombBaseSpeed;
    _randomSpeed = vo->bombFloatSpeed;
}

int32_t CallBombAI::aiType() const { return AIManager::CALL_BOMB_AI; }

void CallBombAI::attack() {
    auto s = scene();
    s->setX(0);
    // Read before the scene is lifted to SHAKE_Y, so that the tween springs back to where the
    // scene stood.
    const double y = s->y();
    s->setY(SHAKE_Y);
    rt::Tween::to(s.get(), SHAKE_SECONDS, {{"y", y}}, {.ease = rt::Ease::elasticOut});
    const double W = fieldWidth();
    for (int32_t i = 0; i < _callBombrNum; ++i) {
        auto bomb = SymbolSource::makeClip("bomb_mc");
        if (!bomb) return;
        bomb->gotoAndStop(1);
        bomb->setX(rt::random() * W);
        bomb->setY(BOMB_TOP - BOMB_TOP_SPREAD * rt::random());
        // With a base of 3 and a spread of 4 the speeds run from 3 up to 7, fractions included.
        bomb->setProperty(SPEED, _bombBaseSpeed + rt::random() * _randomSpeed);
        s->itemLayer->addChild(bomb);
        _bombArray.proxyArray.push_back(bomb);
    }
}

void CallBombAI::walk() {
    auto s = scene();
    auto p = player();
    const double H = fieldHeight();
    // A copy, because removeItem() changes the list while the loop runs.
    const auto bombs = _bombArray.proxyArray;
    for (const auto& bomb : bombs) {
        if (bomb->y() < H + BOMB_OUT) {
            bomb->setY(bomb->y() + bomb->propertyOr<double>(SPEED, 0));
            if (p && touchesPlayer(*bomb) && p->canBeBomb()) {
                // Off the list before the scene gets it, so later steps no longer move or test
                // this bomb. The return leaves the bombs after it unmoved for this step.
                _bombArray.removeItem(bomb);
                s->userBeBomb(bomb);
                return;
            }
        } else {
            bomb->removeFromParent();
            _bombArray.removeItem(bomb);
        }
    }
}

void CallBombAI::clearSpawned() {
    for (auto& b : _bombArray.takeAll()) b->removeFromParent();
}
