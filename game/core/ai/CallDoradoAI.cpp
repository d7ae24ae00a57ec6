/*
 * Races a school of fish from the right part of the field to the left. attack() builds each fish
 * from the same config row, overwrites its speed and adds it to _fishArray; walk() then moves the
 * listed fish and hands one that touches the player to the scene. clearSpawned() removes whatever
 * is still listed.
 */
#include "core/ai/CallDoradoAI.h"

#include "core/ai/AIManager.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/core/Random.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

void CallDoradoAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    if (!vo) return;
    _num = vo->doradoNum;
    _baseSpeed = vo->doradoBaseSpeed;
    _randomSpeed = vo->doradoFloatSpeed;
}

int32_t CallDoradoAI::aiType() const { return AIManager::CALL_DORADO_AI; }

void CallDoradoAI::attack() {
    auto s = scene();
    auto& config = ModelManager::configProxy();
    const double W = fieldWidth(), H = fieldHeight();
    for (int32_t i = 0; i < _num; ++i) {
        auto vo = config ? config->buildMonsterVO(DORADO_ROW) : nullptr;
        // Without a config or its row the spawn stops here; fish already added stay in play.
        if (!vo) return;
        // The cast drops the fraction: base 5, spread 3 and a draw of 0.9 make 7.7, stored as 7.
        vo->speed = int32_t(_baseSpeed + rt::random() * _randomSpeed);
        auto fish = roleOf<MonsterView>(vo);
        fish->setX(W - RIGHT_SPREAD * rt::random());
        fish->setY(H * rt::random());
        s->itemLayer->addChild(fish);
        _fishArray.proxyArray.push_back(fish);
    }
}

void CallDoradoAI::walk() {
    auto p = player();
    const auto school = _fishArray.proxyArray;
    for (const auto& fish : school) {
        // Tested before the move, so a fish that steps past OUT_X is removed on the next call.
        if (fish->x() > OUT_X) {
            fish->setX(fish->x() - fish->vo->speed);
            if (p && fish->hit && touchesPlayer(*fish->hit) && p->canEated()) {
                scene()->userBeEated(fish);
                // The fish stays listed after the meeting and goes on at the next step; the rest
                // of the school waits until then.
                return;
            }
        } else {
            _fishArray.removeItem(fish);
            fish->removeSelf();
        }
    }
}

void CallDoradoAI::clearSpawned() {
    for (auto& f : _fishArray.takeAll()) f->removeSelf();
}
