#pragma once
// One cast of one of the player's magics: made by the level scene's gate for each accepted cast, handed
// the player's own record of the magic, kept until the level's clean-up. userDoSkill applies the
// effect (and returns the buff it made, if any); endSkill tears down what the cast still drives.
#include <memory>

#include "core/base/MyArray.h"
#include "runtime/core/EventDispatcher.h"

class BossView;
class BuffVO;
class MonsterView;
class PassSceneView;
class SkillVO;
class UserView;

class BaseSkill : public rt::EventDispatcher {
public:
    static constexpr double MOUTH_JITTER = 20;  // the combo number pops this much off the mouth at most

    ~BaseSkill() override = default;
    virtual std::shared_ptr<BuffVO> userDoSkill(const std::shared_ptr<SkillVO>& skill);
    virtual std::shared_ptr<SkillVO> endSkill() { return nullptr; }

    std::shared_ptr<SkillVO> skillVO;
    std::weak_ptr<UserView> userView;
    std::weak_ptr<BossView> casterBossrView;
    std::shared_ptr<MyArray<MonsterView>> allMonsterArray;
    MyArray<MonsterView> targetMonsterArray;

protected:
    // The magic's level buff, marked helpful and shown, added to the player and to the buff row; null
    // (logged) when the magic's row makes none.
    std::shared_ptr<BuffVO> addLevelBuff();
    // The player, or null when it is gone.
    std::shared_ptr<UserView> player() const { return userView.lock(); }
    static PassSceneView* scene();
    // Whether a fish is still on the field.
    bool onField(const std::shared_ptr<MonsterView>& fish) const;
    // The eating of a fish for the player by a cast: the bite, the scene's eating, the combo pop.
    static void popCombo(double x, double y);
};
