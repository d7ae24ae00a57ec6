#pragma once
// Clones: half-transparent copies of the player that roam and eat for it while buff 104 lasts; they
// leave together when it ends.
#include "core/skill/BaseSkill.h"

class FrameManagerEvent;

class Skill104 : public BaseSkill {
public:
    static constexpr int32_t CLONE_SPEED = 100;
    static constexpr int32_t RANDOM_X = 500, RANDOM_Y = 300;
    static constexpr double CLONE_ALPHA = 0.5;

    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
    std::shared_ptr<SkillVO> endSkill() override;

private:
    void enterFrameHandler(FrameManagerEvent& e);
    bool _running = false;
};
