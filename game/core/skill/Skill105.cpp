/*
 * Draws fish to the player in two steps per frame event: catchFish() adds those in range to
 * targetMonsterArray, then pullFish() moves them closer and eats them on contact. _catching ends
 * with the buff, while _running keeps the pull going until endSkill(). A caught fish stays in
 * allMonsterArray as well, so endSkill() takes the leftovers out of both.
 */
#include "core/skill/Skill105.h"

#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/tween/Tween.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

std::shared_ptr<BuffVO> Skill105::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    auto buff = addLevelBuff();
    _catching = _running = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &Skill105::enterFrameHandler);
    return buff;
}

void Skill105::enterFrameHandler(FrameManagerEvent&) {
    if (!_running || !FrameManager::running()) return;
    auto p = player();
    if (!p) return;
    if (_catching && !p->searchBuffOf(skillVO->displayID)) _catching = false;
    if (_catching) catchFish(*p);
    pullFish(*p);
}

void Skill105::catchFish(UserView& p) {
    if (!allMonsterArray) return;
    for (const auto& f : allMonsterArray->proxyArray) {
        // The distance is cut to whole pixels and must be below the power: at 300, a fish 299.9 px
        // away is caught and one at 300.2 is not.
        if (int32_t(MyMath::getDistance(f->x(), f->y(), p.x(), p.y())) >= skillVO->curAttack) continue;
        // There is no duplicate test here: a fish already caught is kept out only if canEated()
        // turns false under NOT_BE_EATED.
        if (p.vo->eatLevel < f->vo->level || !f->canEated()) continue;
        rt::Tween::killTweensOf(f);
        f->body->setScaleX(f->x() > p.x() ? 1 : -1);
        f->addBuffOfType(BuffVO::NOT_BE_EATED);
        f->addBuffOfType(BuffVO::NOT_MOVE);
        targetMonsterArray.proxyArray.push_back(f);
    }
}

void Skill105::pullFish(UserView& p) {
    auto* s = scene();
    const auto pulled = targetMonsterArray.proxyArray;
    for (const auto& f : pulled) {
        if (!_running || !FrameManager::running() || !s) return;
        // Eaten or removed by something else meanwhile: it leaves the pull.
        if (!onField(f)) {
            targetMonsterArray.removeItem(f);
            continue;
        }
        // A gap of 400 px becomes 300, then 225; the steps shrink with the gap, and contact ends
        // the pull.
        f->setX(f->x() + (p.x() - f->x()) * PULL_SHARE);
        f->setY(f->y() + (p.y() - f->y()) * PULL_SHARE);
        if (f->hit && f->hit->parent() && p.hitTestObject(*f->hit, s)) {
            // Dropped before the bite: should that end the level, endSkill() finds only the fish
            // not yet eaten.
            targetMonsterArray.removeItem(f);
            p.eatMonster(f->vo->level);
            s->userEatMonster(f);
            if (!_running) return;
            if (auto mouth = p.mouthLocalPoint()) popCombo(mouth->x, mouth->y);
        }
    }
}

std::shared_ptr<SkillVO> Skill105::endSkill() {
    _catching = _running = false;
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &Skill105::enterFrameHandler);
    for (auto& f : targetMonsterArray.takeAll()) {
        // Out of the field's list too, so nothing else walks a removed fish.
        if (allMonsterArray) allMonsterArray->removeItem(f);
        f->removeSelf();
    }
    return skillVO;
}
