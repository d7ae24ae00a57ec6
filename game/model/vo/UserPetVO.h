#pragma once
// A caught boss raised as a pet (a row of userPet).
#include <cstdint>

#include "tool/util/FieldTable.h"

class UserPetVO {
public:
    static constexpr int32_t MAX_LEVEL = 10;

    int32_t petID = 0;   // displayID of the caught boss's row
    Text createTime;     // catch time as date text
    Text makeCoinTime;   // last harvest (or the catch) as date text; the next is due `level` minutes later
    int32_t level = 1;   // 1 to MAX_LEVEL, raised by each harvest
    int32_t makeCoinNum = 0;  // shells per pet level at a shell harvest
    int32_t makeType = 0;     // next harvest: 0 level x makeCoinNum shells, 1 level gold

    static const FieldTable<UserPetVO>& fields();
};
