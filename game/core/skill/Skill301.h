#pragma once
// Freeze: a fresh freeze buff on every fish of the field (a frozen fish keeps its first).
#include "core/skill/BaseSkill.h"

class Skill301 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};
