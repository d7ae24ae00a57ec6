#pragma once
// Vacuum: while buff 105 lasts, edible fish within its power's radius are caught (held, no longer
// eaten by the ordinary test) and pulled into the mouth a quarter of the gap a frame; fish caught
// before the buff ended are still pulled in after it.
#include "core/skill/BaseSkill.h"

class FrameManagerEvent;

class Skill105 : public BaseSkill {
public:
    static constexpr double PULL_SHARE = 0.25;

    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
    std::shared_ptr<SkillVO> endSkill() override;

private:
    void enterFrameHandler(FrameManagerEvent& e);
    void catchFish(UserView& p);
    void pullFish(UserView& p);
    bool _catching = false, _running = false;
};
