#pragma once
// Sheet "store": one store offer. Kept with the workbook; no rule reads it.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigStoreItemVO {
public:
    int32_t itemID = 0;
    int32_t price = 0;
    int32_t num = 0;
    int32_t giftNum = 0;
    int32_t type = 0;
    Text explain;
    Text logLabel;

    static const FieldTable<ConfigStoreItemVO>& fields();
};
