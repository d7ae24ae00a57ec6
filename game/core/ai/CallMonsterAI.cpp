/*
 * Runs one summoning call: fish already on the field are sorted by level and herded into rings,
 * new fish are made round the boss, and the field is set free at the end. startAI herds and waits
 * for the call's end, callEndHandler summons and schedules endAI, and endAI frees the fish and
 * reports. _run ties the delayed end to the start that scheduled it.
 */
#include "core/ai/CallMonsterAI.h"

#include <cmath>
#include <numbers>

#include "core/ai/AIManager.h"
#include "core/ai/HerdFormation.h"
#include "core/ai/Herding.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/tween/Tween.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"

int32_t CallMonsterAI::aiType() const { return AIManager::CALL_MONSTER_AI; }

void CallMonsterAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    // Without a row both values are 0, so the summoning loop makes no fish.
    _callMonsterNum = vo ? vo->monsterNum : 0;
    _callMonsterDisplayID = vo ? vo->monsterID : 0;
    _summoned.clear();
}

void CallMonsterAI::startAI() {
    BaseCallAI::startAI();
    ++_run;
    // The lists must be empty before they are filled below, or a fish from the last start would
    // stand in them twice.
    forgetHerded();
    auto s = scene();
    if (acting()) {
        for (const auto& fish : s->monsterArray->proxyArray) {
            if (fish->vo->isGroup != 0) continue;
            if (fish->vo->level == 1) _nowMonsterArray1.proxyArray.push_back(fish);
            else if (fish->vo->level == 2) _nowMonsterArray2.proxyArray.push_back(fish);
        }
        // Both rings share a centre two thirds across and half way down: a field of 900 by 600
        // puts it at (600, 300).
        const double W = PassVO::passWidth, H = PassVO::passHeight;
        const double cx = 2 * W / 3, cy = H / 2;
        const auto outer = HerdFormation::ring(_nowMonsterArray1.length(), cx, cy, OUTER_RADIUS);
        const auto inner = HerdFormation::ring(_nowMonsterArray2.length(), cx, cy, INNER_RADIUS);
        for (auto [list, places] : {std::pair{&_nowMonsterArray1, &outer}, std::pair{&_nowMonsterArray2, &inner}}) {
            for (size_t i = 0; i < places->size(); ++i) {
                // Place i belongs to fish i of the same list, so a ring must not hold more places
                // than its list has fish.
                auto& fish = *list->proxyArray[i];
                Herding::herd(fish, {BuffVO::NOT_EAT, BuffVO::NOT_DO_SKILL, BuffVO::NOT_BE_EATED}, (*places)[i]);
                fish.addEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallMonsterAI::nowMonsterMoveToEnd);
            }
        }
    }
    listenCallEnd();
}

void CallMonsterAI::nowMonsterMoveToEnd(MonsterViewEvent& e) {
    auto* fish = dynamic_cast<MonsterView*>(e.target());
    if (!fish) return;
    // Each herded fish is heard once; its later moves must not turn it again.
    fish->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallMonsterAI::nowMonsterMoveToEnd);
    if (acting()) fish->setDerection(1);
}

void CallMonsterAI::callEndHandler() {
    unlistenCallEnd();
    if (!acting()) return;
    auto s = scene();
    auto b = boss();
    auto& config = ModelManager::configProxy();
    _summoned.clear();
    for (int32_t i = 0; b && config && i < _callMonsterNum; ++i) {
        auto vo = config->buildMonsterVO(_callMonsterDisplayID);
        // The id is the same on each turn, so one failed build ends the loop.
        if (!vo) break;
        // The circle is split evenly: 4 fish stand at 0, 90, 180 and 270 degrees, the first 150 to
        // the right of the boss. A view that can't be made leaves its place empty.
        const double a = 2 * std::numbers::pi * double(i) / double(_callMonsterNum);
        vo->curX = int32_t(b->x() + SUMMON_RADIUS * std::cos(a));
        vo->curY = int32_t(b->y() + SUMMON_RADIUS * std::sin(a));
        auto fish = s->createMonsterView(vo);
        if (!fish) continue;
        fish->stopMove();
        fish->setDerection(1);
        rt::Tween::from(fish.get(), SUMMON_SECONDS, {{"x", fish->x() + SUMMON_FROM_RIGHT}}, {.ease = rt::Ease::backOut});
        _summoned.push_back(fish);
    }
    // Copied by value, so the callback compares the run that scheduled it with the one current
    // when it fires.
    const uint64_t run = _run;
    DelayedCallBackUtil::add(
        [this, run] {
            if (run == _run && state == AI_RUN && acting()) endAI();
        },
        END_DELAY_MS, this);
}

void CallMonsterAI::endAI() {
    forgetHerded();
    unlistenCallEnd();
    releaseBoss(false);
    auto s = scene();
    auto p = player();
    if (s) {
        // A copy is walked, so a fish leaving the field's list meanwhile can't upset the loop.
        const auto fish = s->monsterArray->proxyArray;
        for (const auto& f : fish) {
            // Shoal fish are unlocked too, but keep their own movement.
            Herding::unherd(*f);
            if (f->vo->isGroup != 0) continue;
            if (f->vo->level >= 2) {
                f->vo->moveType = MonsterVO::WANDER_TO;
                if (p) f->wanderTo(int(p->x()), int(p->y()));
            } else {
                f->vo->moveType = MonsterVO::WANDER;
                f->wander();
            }
        }
    }
    sendEnd(aiType());
}

void CallMonsterAI::stopAI() {
    BaseCallAI::stopAI();
    unlistenCallEnd();
    if (auto s = scene())
        for (const auto& f : s->monsterArray->proxyArray)
            f->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallMonsterAI::nowMonsterMoveToEnd);
}

void CallMonsterAI::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    // endAI runs right below, so the token must change or a pending delayed end could send the end
    // a second time.
    ++_run;
    endAI();
}

void CallMonsterAI::forgetHerded() {
    for (auto* list : {&_nowMonsterArray1, &_nowMonsterArray2}) {
        for (auto& f : list->proxyArray)
            f->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &CallMonsterAI::nowMonsterMoveToEnd);
        list->proxyArray.clear();
    }
}
