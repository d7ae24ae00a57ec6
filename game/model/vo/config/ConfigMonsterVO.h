#pragma once
// Sheet "monster": one fish kind of one level; the rows 10000-10003 are the level events' own fish.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigMonsterVO {
public:
    int32_t displayID = 0;
    Text file;  // role library; the table prefixes it with the monster folder
    int32_t passID = 0;  // the level it belongs to
    int32_t monsterNum = 0;  // fish released at level start; for the shoal kind the base shoal size
    int32_t speed = 0;  // px per second
    int32_t randomX = 0;  // wander range, px
    int32_t randomY = 0;
    int32_t level = 0;  // size class 1-3; above 3 a big fish held back
    int32_t score = 0;  // points; on a boss level the damage of its hit token
    int32_t monsterView = 0;  // sight radius in px; -1 never reacts
    int32_t isGroup = 0;  // 1: the level's shoal kind

    static const FieldTable<ConfigMonsterVO>& fields();
};
