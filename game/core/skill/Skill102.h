#pragma once
// Dash: the player hops along a chain of edible fish, eating each, then glides back to the pointer.
// The chain is the far fish (the last found first) and then the near ones in list order; a fish eaten
// or gone meanwhile is skipped.
#include "core/skill/BaseSkill.h"

class Skill102 : public BaseSkill {
public:
    static constexpr double NEAR_PX = 500;
    static constexpr double HOP_SECONDS = 0.1;
    static constexpr double GLIDE_SECONDS = 0.5;

    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
    std::shared_ptr<SkillVO> endSkill() override;

private:
    void hop();
    void glideBack();
    bool _running = false;
};
