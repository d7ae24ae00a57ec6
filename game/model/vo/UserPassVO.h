#pragma once
// The stored result of one cleared level (a row of userPass).
#include <cstdint>

#include "tool/util/FieldTable.h"

class UserPassVO {
public:
    int32_t passID = 0;      // level id, 0-based
    int32_t lifeLevel = 1;   // life stars 1-5: hearts left at the win
    int32_t speedLevel = 1;  // speed stars 1-3
    int32_t bestTime = -1;   // fastest winning time in ms; -1 none

    static const FieldTable<UserPassVO>& fields();
};
