/*
 * Each cast runs the base step first, because addLevelBuff reads the player and skill record it
 * stores. The result is null when no buff could be made.
 */
#include "core/skill/BuffSkills.h"

#include "tool/manager/SoundManager.h"

std::shared_ptr<BuffVO> Skill101::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    auto buff = addLevelBuff();
    // Played even when addLevelBuff returned null.
    SoundManager::playUpSpeed();
    return buff;
}

std::shared_ptr<BuffVO> Skill103::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    return addLevelBuff();
}

std::shared_ptr<BuffVO> Skill202::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    return addLevelBuff();
}

std::shared_ptr<BuffVO> Skill203::userDoSkill(const std::shared_ptr<SkillVO>& skill) {
    BaseSkill::userDoSkill(skill);
    return addLevelBuff();
}
