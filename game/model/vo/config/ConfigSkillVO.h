#pragma once
// Sheet "skill": one magic of the player, or a curse a boss casts. Columns ending in 1-3 are read by the magic's level.
#include <cmath>
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigSkillVO {
public:
    int32_t displayID = 0;
    Text skillName;  // shown on cards, buff icons and tips; becomes the buff's name
    int32_t skillType = 0;  // card category: the 1-based frame of the card background
    int32_t needPass = -1;
    int32_t buffOnly = 0;  // 1: the curse a boss's cast leaves is exclusive
    Text skillExplain;
    Text price;  // "A/B": A shells buy B cards
    int32_t hasBuff = 0;  // 1: the magic puts a timed buff on its target
    int32_t buff1 = 0;  // buff duration by level in ms; -1 until removed
    int32_t buff2 = 0;
    int32_t buff3 = 0;
    double attack1 = std::nan("");  // power by level: a radius, a count or a chance
    double attack2 = std::nan("");
    double attack3 = std::nan("");
    int32_t relationSkillID = 0;
    int32_t upCoin1 = 0;  // shells for the chancy upgrade from level 1
    double upRate1 = std::nan("");  // its chance, 0-1
    double upCrystal1 = std::nan("");  // gold for the sure upgrade from level 1
    int32_t upCoin2 = 0;
    double upRate2 = std::nan("");
    double upCrystal2 = std::nan("");

    static const FieldTable<ConfigSkillVO>& fields();
};
