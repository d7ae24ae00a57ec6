/*
 * Runs one sweep of a giant fish while the field's smaller fish are herded into formation.
 * startAI() prepares the giant and waits for BOSS_CALL_END; callEndHandler() places the giant,
 * sorts the fish by level and sends them to their places; onFrameHandler() moves the giant until
 * it has crossed, and endAI() then sets everything free. The two level lists exist to take the
 * MOVE_TO_END listeners off again.
 */
#include "core/ai/CallKingFishAI.h"

#include "core/ai/AIManager.h"
#include "core/ai/HerdFormation.h"
#include "core/ai/Herding.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/core/Random.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"

int32_t CallKingFishAI::aiType() const { return AIManager::CALL_KING_FISH_AI; }

void CallKingFishAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    _kingFishSpeed = vo ? vo->kingFishSpeed : 0;
}

void CallKingFishAI::startAI() {
    BaseCallAI::startAI();
    // Built on the first start and again after removeAI() has dropped it. If the row cannot be
    // built the pointer stays null, and no frame listener is set for the sweep.
    if (!_kingFish) {
        auto& config = ModelManager::configProxy();
        if (auto vo = config ? config->buildMonsterVO(KING_FISH_ROW) : nullptr) _kingFish = roleOf<MonsterView>(vo);
    }
    listenCallEnd();
}

void CallKingFishAI::callEndHandler() {
    // Off before anything else, so one warning starts one sweep.
    unlistenCallEnd();
    if (!acting()) return;
    auto s = scene();
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    if (_kingFish) {
        const int facing = rt::random() > 0.5 ? 1 : -1;  // 1: in from the right, facing left
        _kingFish->setY(H / 2);
        // In a field 1000 wide the giant starts at 1200 when facing left, or at -200 when facing
        // right.
        _kingFish->setX(facing == 1 ? W + OUTSIDE : -OUTSIDE);
        _kingFish->setDerection(facing);
        _kingFish->body->setScaleX(facing);  // it enters already turned
        _kingFish->startBDPlay();
        s->itemLayer->addChild(_kingFish);
        listenFrame();
    }
    // Clears the last sweep's lists first, so that no fish is listed or hooked twice.
    forgetHerded();
    // Fish of other levels are not herded, though endAI() sets them wandering as well.
    for (const auto& fish : s->monsterArray->proxyArray) {
        if (fish->vo->level == 1) _monsterViewArray1.proxyArray.push_back(fish);
        else if (fish->vo->level == 2) _monsterViewArray2.proxyArray.push_back(fish);
    }
    const auto lines = HerdFormation::lines(_monsterViewArray1.length(), W, LINE_MARGIN, H - LINE_MARGIN);
    // Place i goes to fish i, so the formation must not hold more places than the count passed in.
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& fish = *_monsterViewArray1.proxyArray[i];
        Herding::herd(fish, {BuffVO::NOT_EAT, BuffVO::NOT_DO_SKILL, BuffVO::NOT_BE_EATED}, lines[i]);
        fish.addEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallKingFishAI::monsterMoveToEnd);
    }
    // In a field of 1000 by 600 the centre is (750, 300), and the ring reaches from y 50 to y 550.
    const auto ring = HerdFormation::ring(_monsterViewArray2.length(), 3 * W / 4, H / 2, RING_RADIUS);
    for (size_t j = 0; j < ring.size(); ++j) {
        auto& fish = *_monsterViewArray2.proxyArray[j];
        Herding::herd(fish, {BuffVO::NOT_BE_EATED}, ring[j]);
        fish.addEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallKingFishAI::monsterMoveToEnd);
    }
}

void CallKingFishAI::monsterMoveToEnd(MonsterViewEvent& e) {
    auto* fish = dynamic_cast<MonsterView*>(e.target());
    if (!fish) return;
    // Each fish reports its arrival once per sweep; a later move of its own must not turn it
    // again.
    fish->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallKingFishAI::monsterMoveToEnd);
    if (!acting() || !_kingFish) return;
    // The opposite of the giant's facing: when it comes in from the right facing left, the herded
    // fish look right, towards it.
    fish->setDerection(-_kingFish->vo->faceDirection);
}

void CallKingFishAI::onFrameHandler() {
    if (!_kingFish) return;
    auto s = scene();
    const double W = PassVO::passWidth;
    const int facing = _kingFish->vo->faceDirection;
    _kingFish->setX(_kingFish->x() + (facing == 1 ? -_kingFishSpeed : _kingFishSpeed));
    if (auto b = boss()) b->setDerection(_kingFish->x() > b->x() ? -1 : 1);
    if (_kingFish->hit && touchesPlayer(*_kingFish->hit)) {
        s->userBeEated(_kingFish);
        // The bite can end or halt play, and then the sweep must not go on to endAI() in this
        // frame.
        if (!playing()) return;
    }
    // The exit lies on the side the giant swims to, because at its start it already stands OUTSIDE
    // beyond the other edge.
    if ((facing == 1 && _kingFish->x() < -OUTSIDE) || (facing != 1 && _kingFish->x() > W + OUTSIDE)) endAI();
}

void CallKingFishAI::endAI() {
    // The listeners go before the fish are sent wandering, or the end of a wander could be taken
    // for an arrival in the formation.
    forgetHerded();
    unlistenFrame();
    if (_kingFish) {
        _kingFish->stopBDPlay();
        // Only taken off the layer, not given up with removeSelf() as in removeAI(), since the
        // next sweep uses the same giant.
        _kingFish->removeFromParent();
    }
    releaseBoss(false);
    if (auto s = scene()) {
        // A copy of the field's present list, so changes to that list do not disturb the loop.
        const auto fish = s->monsterArray->proxyArray;
        for (const auto& f : fish) {
            Herding::unherd(*f);
            f->vo->moveType = MonsterVO::WANDER;
            f->wander();
        }
    }
    sendEnd(aiType());
}

void CallKingFishAI::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    unlistenCallEnd();
    unlistenFrame();
    if (_kingFish) {
        _kingFish->removeSelf();
        _kingFish.reset();
    }
    forgetHerded();
    sendEnd(aiType());
}

void CallKingFishAI::forgetHerded() {
    for (auto* list : {&_monsterViewArray1, &_monsterViewArray2}) {
        // The handler is bound to this object, so it comes off each fish before the list lets go
        // of it.
        for (auto& f : list->proxyArray)
            f->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallKingFishAI::monsterMoveToEnd);
        list->proxyArray.clear();
    }
}
