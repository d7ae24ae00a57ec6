#pragma once
// Sheet "globalConfig": the one row of the global sheet: the player's role files and speed.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigGlobalVO {
public:
    Text girlFileURL;  // the girl's role library (sex 0), from the application folder
    Text boyFileURL;  // the boy's role library (sex 1)
    int32_t userSpeed = 0;  // the player's speed, copied into the player record at every load
    int32_t passSceneSpeed = 0;
    int32_t clientID = 0;

    static const FieldTable<ConfigGlobalVO>& fields();
};
