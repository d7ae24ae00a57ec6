/*
 * Puts copies of the player's look and level into the scene's copyUserArray and lets them eat the
 * fish they touch. userDoSkill() builds them and registers enterFrameHandler(), which calls
 * endSkill() once the player no longer has the buff; endSkill() unregisters the handler and
 * empties the array. Since a bite can end the cast from inside the handler, its loops run over
 * copies of the lists.
 */
#include "core/skill/Skill104.h"

#include <cmath>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/SkillVO.h"
#include "tool/manager/SoundManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

std::shared_ptr<BuffVO> Skill104::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    auto buff = addLevelBuff();
    auto p = player();
    auto* s = scene();
    if (!p || !s || !p->parent()) return buff;
    // A power of 2.3 gives 3 clones; zero or less gives none, yet the handler is still registered
    // below.
    const int count = skill->curAttack > 0 ? int(std::ceil(skill->curAttack)) : 0;
    for (int i = 0; i < count; ++i) {
        auto vo = std::make_shared<MonsterVO>();
        // Read once: the clone keeps the level the player had at the cast.
        vo->level = p->vo->eatLevel;
        vo->file = p->vo->userFileURL;
        vo->faceDirection = p->vo->faceDirection;
        vo->type = MonsterVO::TYPE_COMMON;
        vo->speed = CLONE_SPEED;
        vo->curX = p->vo->curX, vo->curY = p->vo->curY;
        vo->randomX = RANDOM_X, vo->randomY = RANDOM_Y;
        auto clone = std::make_shared<MonsterView>();
        clone->setMonsterVO(vo);
        clone->init(vo->file.value_or(""), p->vo->viewScale);
        clone->setAlpha(CLONE_ALPHA);
        clone->setX(vo->curX), clone->setY(vo->curY);
        // Index 0 puts the clone behind the layer's other children, the player included.
        p->parent()->addChildAt(clone, 0);
        clone->body->setScaleX(p->body->scaleX());
        clone->wander();
        s->copyUserArray->proxyArray.push_back(clone);
    }
    _running = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &Skill104::enterFrameHandler);
    return buff;
}

void Skill104::enterFrameHandler(FrameManagerEvent&) {
    if (!_running || !FrameManager::running()) return;
    auto p = player();
    auto* s = scene();
    if (!p || !s || !p->searchBuffOf(skillVO->displayID)) {
        endSkill();
        return;
    }
    const auto clones = s->copyUserArray->proxyArray;
    for (const auto& clone : clones) {
        if (!allMonsterArray) break;
        const auto fish = allMonsterArray->proxyArray;
        for (const auto& f : fish) {
            // A bite that ends the level ends this cast and empties the lists.
            if (!_running || !FrameManager::running()) return;
            // Both lists are snapshots, so a fish or clone that has left the field since they were
            // copied is passed over here.
            if (!onField(f) || !clone->parent()) continue;
            if (clone->hitTestObject(*f, s) && clone->vo->level >= f->vo->level && f->canEated()) {
                clone->eatUser();
                SoundManager::playEatMonster(f->vo->level);
                if (auto mouth = clone->mouthLocalPoint()) popCombo(mouth->x, mouth->y);
                s->userEatMonster(f);
            }
        }
    }
}

std::shared_ptr<SkillVO> Skill104::endSkill() {
    _running = false;
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &Skill104::enterFrameHandler);
    if (auto* s = scene()) {
        auto& clones = s->copyUserArray->proxyArray;
        while (!clones.empty()) {
            // Taken out of the array before removeSelf(), so the loop does not count on that call
            // to shrink it; last holds the clone meanwhile.
            auto last = clones.back();
            clones.pop_back();
            last->removeSelf();
        }
    }
    return skillVO;
}
