#pragma once
// Darts at the boss: int(power) darts spread in a ring from the player and then join the scene's
// darts, which fly at the boss as eating's do. Darts still spreading at the clean-up are removed.
#include "core/skill/BaseSkill.h"
#include "runtime/display/MovieClip.h"

class Skill106 : public BaseSkill {
public:
    static constexpr double DART_SCALE = 0.5;
    static constexpr double DART_SPEED = 10;
    static constexpr double RING_STEP_PX = 50;  // times the body level
    static constexpr double SPREAD_SECONDS = 0.3, SPREAD_SPREAD_SECONDS = 0.4;

    std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill) override;
    std::shared_ptr<SkillVO> endSkill() override;
    const std::vector<rt::MovieClipPtr>& spreading() const { return _spreading; }

private:
    std::vector<rt::MovieClipPtr> _spreading;
};
