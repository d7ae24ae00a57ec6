/*
 * The common part of a cast: userDoSkill stores what the skill record carries and has the player
 * perform it, and the helpers then work from those stored references. It therefore has to run
 * before addLevelBuff or onField.
 */
#include "core/skill/BaseSkill.h"

#include <algorithm>

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"

std::shared_ptr<BuffVO> BaseSkill::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    skillVO = skill;
    userView = skill->userView;
    casterBossrView = skill->casterBossrView;
    allMonsterArray = skill->allMonsterArray;
    // The player is held weakly, so it may be gone; the references are stored all the same.
    if (auto p = player()) p->doSkill(skill);
    return nullptr;
}

std::shared_ptr<BuffVO> BaseSkill::addLevelBuff() {
    auto p = player();
    // Without an earlier userDoSkill there is normally no player, so this returns before skillVO
    // is read.
    if (!p) return nullptr;
    auto buff = ModelManager::configProxy()->buildBuffOfLevel(skillVO->displayID, skillVO->level);
    if (!buff) {
        rt::trace("BaseSkill: 魔法 " + std::to_string(skillVO->displayID) + " 没有状态");
        return nullptr;
    }
    buff->hasIcon = true;
    buff->buffType = 1;
    p->addBuffOfVO(buff);
    if (auto& row = ViewManager::buffTipPanel) row->addBuff(buff);
    return buff;
}

PassSceneView* BaseSkill::scene() { return ViewManager::passSceneView.get(); }

bool BaseSkill::onField(const std::shared_ptr<MonsterView>& fish) const {
    if (!allMonsterArray) return false;
    const auto& list = allMonsterArray->proxyArray;
    // Compares pointers, so only this very fish matches, not an equal one.
    return std::find(list.begin(), list.end(), fish) != list.end();
}

void BaseSkill::popCombo(double x, double y) {
    // The draw is below 1, so the shift is right and down only: x 100 with a draw of 0.5 gives
    // 110.
    if (auto* s = scene()) s->showQuickHitMovie(int32_t(x + MOUTH_JITTER * rt::random()), int32_t(y + MOUTH_JITTER * rt::random()));
}
