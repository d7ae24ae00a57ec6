#pragma once
// One magic as the player owns it (level, cards, current power), or one cast (caster, time, targets).
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/base/MyArray.h"
#include "tool/util/FieldTable.h"

class ConfigSkillVO;
class UserView;
class MonsterView;
class BossView;

class SkillVO {
public:
    SkillVO() = default;
    // A learnt magic is one record in the player's list: a copy would take level and card changes away
    // from what the database and the magic bar read.
    SkillVO(const SkillVO&) = delete;
    SkillVO& operator=(const SkillVO&) = delete;

    std::shared_ptr<ConfigSkillVO> config;  // the magic's row of the skill sheet
    int32_t displayID = 0;  // magic id; selects the effect that runs the cast
    int32_t level = 0;      // 0 not learnt, 1-3
    int32_t casterID = 0;
    int32_t casterX = 0;
    int32_t casterY = 0;
    int32_t mouseX = 0;  // the pointer in the scene when casting
    int32_t mouseY = 0;
    int32_t buffCD = -1;    // buff duration at the current level, ms; -1 no limit
    double doTime = -1;     // game-clock time of the last cast
    int32_t ownerID = -1;   // itemID of the owning player
    double curAttack = std::nan("");  // power at the current level: a radius, a count or a chance
    // Views are weak: a cast must not keep a removed role alive, nor the player its own records.
    std::weak_ptr<UserView> userView;
    std::weak_ptr<MonsterView> casterMonsterView;
    std::weak_ptr<BossView> casterBossrView;
    std::shared_ptr<MyArray<MonsterView>> allMonsterArray;  // the level's fish, for magic acting on them
    int32_t num = -1;  // magic cards held

    static const FieldTable<SkillVO>& fields();
};
