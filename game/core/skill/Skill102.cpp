/*
 * Eats a chosen chain of fish one tween at a time: userDoSkill() fills targetMonsterArray, hop()
 * takes its head and is called again by the tween's completion, and glideBack() follows once the
 * chain is empty. _running links them: endSkill() clears it, and a hop() arriving later returns at
 * once. The FLAGS go on the player before the first hop and come off in two stages.
 */
#include "core/skill/Skill102.h"

#include <cmath>

#include "core/base/MyMath.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/tween/Tween.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

namespace {
constexpr int FLAGS[] = {BuffVO::NOT_EAT, BuffVO::NOT_MOVE, BuffVO::NOT_BE_EATED, BuffVO::NOT_BE_BOMB};
}

std::shared_ptr<BuffVO> Skill102::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    auto p = player();
    if (!p || !allMonsterArray) return nullptr;
    // A fractional power rounds up, as the clones' does.
    const size_t most = skill->curAttack > 0 ? size_t(std::ceil(skill->curAttack)) : 0;
    auto& chain = targetMonsterArray.proxyArray;
    chain.clear();
    const double px = p->x(), py = p->y();
    const auto edible = [&](const std::shared_ptr<MonsterView>& f) { return p->vo->eatLevel >= f->vo->level && f->canEated(); };
    const auto distance = [&](const std::shared_ptr<MonsterView>& f) { return int32_t(MyMath::getDistance(f->x(), f->y(), px, py)); };
    // Near fish fill the quota first although they are eaten last. With a power of 3.2 the quota
    // is 4, and a list of near A, far B, near C, far D grows as A C, then B A C, then D B A C.
    for (const auto& f : allMonsterArray->proxyArray) {
        if (chain.size() >= most) break;
        if (edible(f) && distance(f) < NEAR_PX) chain.push_back(f);
    }
    for (const auto& f : allMonsterArray->proxyArray) {
        if (chain.size() >= most) break;
        if (edible(f) && distance(f) >= NEAR_PX) chain.insert(chain.begin(), f);
    }
    for (int flag : FLAGS) p->addBuffOfType(flag);
    _running = true;
    hop();
    return nullptr;
}

void Skill102::hop() {
    auto p = player();
    auto* s = scene();
    if (!_running || !p || !s) return;
    auto& chain = targetMonsterArray.proxyArray;
    while (!chain.empty()) {
        auto fish = chain.front();
        chain.erase(chain.begin());
        // Eaten or gone since the chain was made: not eaten twice.
        if (!onField(fish) || !fish->canEated()) continue;
        // Held weakly so that a pending tween does not keep the cast alive; shared_from_this()
        // needs the cast to be owned by a shared_ptr.
        std::weak_ptr<Skill102> self = std::static_pointer_cast<Skill102>(shared_from_this());
        rt::Tween::to(p, HOP_SECONDS, {{"x", fish->x()}, {"y", fish->y()}}, {.onComplete = [self] {
                          if (auto me = self.lock()) me->hop();
                      },
                                                                          .owner = this});
        p->body->setScaleX(fish->x() < p->x() ? 1 : -1);
        // The fish is eaten as the hop starts, not on arrival 0.1 s later.
        p->eatMonster(fish->vo->level);
        s->userEatMonster(fish);
        // The bite may have ended the level (and this very cast).
        if (!_running) return;
        if (auto mouth = p->mouthLocalPoint()) popCombo(mouth->x, mouth->y);
        return;
    }
    glideBack();
}

void Skill102::glideBack() {
    auto p = player();
    if (!p) return;
    targetMonsterArray.proxyArray.clear();
    const double mx = skillVO->mouseX, my = skillVO->mouseY;
    p->body->setScaleX(mx < p->x() ? 1 : -1);
    // Only this flag goes at once; the other three stay until the glide completes.
    p->removeBuffOfType(BuffVO::NOT_MOVE);
    std::weak_ptr<UserView> who = p;
    rt::Tween::to(p, GLIDE_SECONDS, {{"x", mx}, {"y", my}}, {.onComplete = [who] {
                      if (auto q = who.lock())
                          for (int flag : {BuffVO::NOT_BE_EATED, BuffVO::NOT_BE_BOMB, BuffVO::NOT_EAT}) q->removeBuffOfType(flag);
                  },
                                                         .owner = this});
    _running = false;
}

std::shared_ptr<SkillVO> Skill102::endSkill() {
    _running = false;
    targetMonsterArray.proxyArray.clear();
    if (auto p = player()) {
        // The glide may still be under way with _running already false, so the flags come off here
        // whatever stage the cast is in.
        for (int flag : FLAGS) p->removeBuffOfType(flag);
        rt::Tween::killTweensOf(p);
    }
    return skillVO;
}
