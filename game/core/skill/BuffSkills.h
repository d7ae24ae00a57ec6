#pragma once
// The magics that are their level buff and nothing more: speed-up (101, with its sound), one form up
// (103), shield (202) and enlarge (203). What each buff does is the player's.
#include "core/skill/BaseSkill.h"

class Skill101 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};

class Skill103 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};

class Skill202 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};

class Skill203 : public BaseSkill {
public:
    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
};
