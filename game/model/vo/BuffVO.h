#pragma once
// A timed or lasting status on a role, held in the buffList of the role's record; at most one per
// displayID on a role. displayID is a state code below or the id of the skill whose effect it is.
#include <cstdint>
#include <memory>

#include "tool/util/FieldTable.h"

class BaseRole;

class BuffVO {
public:
    static constexpr int32_t NOT_MOVE = 1001;
    static constexpr int32_t NOT_BE_EATED = 1002;
    static constexpr int32_t NOT_EAT = 1003;
    static constexpr int32_t NOT_DO_SKILL = 1004;
    static constexpr int32_t BE_EAT_BY_MONSTER = 1005;
    static constexpr int32_t NOT_BE_BOMB = 1006;
    static constexpr int32_t IS_DIE = 1007;
    static constexpr int32_t BE_ELECTRIC = 1008;
    static constexpr int32_t INVINCIBLE = 1009;

    int32_t displayID = -1;
    Text buffName;
    // The role carrying it. Weak: the role holds this buff through its own record.
    std::weak_ptr<BaseRole> owner;
    uint32_t initTime = 0;      // game-clock ms when it started
    int32_t buffCdTime = -1;    // total duration in game-clock ms; -1 until removed
    int32_t buffLeftTime = -1;  // ms left; -1 while buffCdTime is -1
    bool hasIcon = false;       // shown in the buff row
    int32_t buffType = 0;       // on the player: 1 helpful (own magic), 0 curse or plain state
    int32_t buffOnly = 0;       // 1 exclusive: adding it removes the role's other exclusive buffs
    Text buffExpain;
    int32_t buffLevel = 0;      // the magic level that made it

    static const FieldTable<BuffVO>& fields();
};
