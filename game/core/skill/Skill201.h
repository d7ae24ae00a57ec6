#pragma once
// Cleanse: by the chance of its power, every harmful buff of the player goes, with its icons.
#include "core/skill/BaseSkill.h"

class Skill201 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};
