/*
 * Draws one random number and either clears the player's debuffs together with the panel's icons
 * or only shows a failure tip.
 */
#include "core/skill/Skill201.h"

#include "core/manager/ViewManager.h"
#include "model/vo/SkillVO.h"
#include "runtime/core/Random.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"

namespace {
constexpr uint32_t DONE_COLOUR = 0xFFFFFF;
constexpr uint32_t FAILED_COLOUR = 0xFFCC00;
}  // namespace

std::shared_ptr<BuffVO> Skill201::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    const double r = rt::random();
    // A power of 0.3 succeeds for draws up to and including 0.3; a higher draw leaves the buffs as
    // they are.
    if (skill->curAttack >= r) {
        if (auto p = player()) p->clearDebuffs();
        if (auto& row = ViewManager::buffTipPanel) row->clearDeBuffs();
        TextTipManager::showTip("咒语已经被清除！", DONE_COLOUR);
    } else {
        TextTipManager::showTip("清除失败，满级之后才能100%清除成功！", FAILED_COLOUR);
    }
    return nullptr;
}
