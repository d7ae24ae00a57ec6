/*
 * Builds a buff from the skill's id and level for each fish in a snapshot of the field, stopping
 * at the first build that yields none.
 */
#include "core/skill/Skill301.h"

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/core/Log.h"
#include "view/scene/role/MonsterView.h"

std::shared_ptr<BuffVO> Skill301::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    if (!allMonsterArray) return nullptr;
    const auto fish = allMonsterArray->proxyArray;
    for (const auto& f : fish) {
        // Built inside the loop so that each fish gets a buff of its own.
        auto buff = ModelManager::configProxy()->buildBuffOfLevel(skill->displayID, skill->level);
        if (!buff) {
            rt::trace("Skill301: 魔法 " + std::to_string(skill->displayID) + " 没有状态");
            return nullptr;
        }
        buff->initTime = uint32_t(FrameManager::curTime());
        f->addBuffOfVO(buff);
    }
    return nullptr;
}
