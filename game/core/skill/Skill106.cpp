/*
 * Starts darts at the player's position, tweens each to its own point on a ring and hands it to
 * the scene's hitIconArray. _spreading holds a dart only between those two moments, so endSkill()
 * removes the ones still on their way and leaves those handed over alone.
 */
#include "core/skill/Skill106.h"

#include <cmath>
#include <numbers>

#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"

std::shared_ptr<BuffVO> Skill106::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    auto boss = casterBossrView.lock();
    auto p = player();
    auto* s = scene();
    if (!boss || !p || !s || !boss->parent()) return nullptr;
    // The conditional yields a temporary copy of the rows, which the reference keeps alive to the
    // end of the method.
    const auto& rows = s->passVO ? s->passVO->monsterConfigVoArray : decltype(s->passVO->monsterConfigVoArray){};
    if (rows.empty() || !rows.front()) {
        rt::trace("Skill106: 关卡没有鱼的配置，没有飞镖");
        return nullptr;
    }
    const int32_t hp = rows.front()->score;
    // Cut down, not rounded up: a power of 2.9 gives 2 darts, and one below 1 gives none.
    const int n = skill->curAttack > 0 ? int(skill->curAttack) : 0;
    if (n <= 0) return nullptr;
    // With 4 darts and an eatLevel of 3, they end 150 px from the player at 0, 90, 180 and 270
    // degrees.
    const double step = 360.0 / n;
    const double x = p->x(), y = p->y(), reach = RING_STEP_PX * p->vo->eatLevel;
    for (int i = 0; i < n; ++i) {
        auto dart = SymbolSource::makeClip("hitBoss_mc");
        if (!dart) return nullptr;
        boss->parent()->addChild(dart);
        dart->setX(x), dart->setY(y);
        dart->setScaleY(DART_SCALE);
        dart->setScaleX(p->vo->faceDirection == -1 ? DART_SCALE : -DART_SCALE);
        dart->setProperty("speed", DART_SPEED);
        dart->setProperty("hp", hp);
        const double a = i * step * std::numbers::pi / 180;
        // Listed before its tween starts, since the completion looks the dart up here.
        _spreading.push_back(dart);
        rt::MovieClip* raw = dart.get();
        rt::Tween::to(dart, SPREAD_SECONDS + rt::random() * SPREAD_SPREAD_SECONDS,
                      {{"x", x + reach * std::cos(a)}, {"y", y + reach * std::sin(a)}},
                      {.onComplete = [this, raw] {
                           // raw is only a key for the search; a dart that endSkill() has already
                           // cleared is not found, and nothing happens.
                           auto it = std::find_if(_spreading.begin(), _spreading.end(), [raw](auto& d) { return d.get() == raw; });
                           if (it == _spreading.end()) return;
                           auto d = *it;
                           _spreading.erase(it);
                           if (auto* sc = scene()) sc->hitIconArray->proxyArray.push_back(d);
                       },
                       .owner = this});
    }
    return nullptr;
}

std::shared_ptr<SkillVO> Skill106::endSkill() {
    for (auto& d : _spreading) {
        rt::Tween::killTweensOf(d);
        d->removeFromParent();
    }
    _spreading.clear();
    return nullptr;
}
