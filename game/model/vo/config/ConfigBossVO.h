#pragma once
// Sheet "boss": the boss of one boss level, keyed by that level's id (also its pet id and cry number).
#include <cmath>
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigBossVO {
public:
    int32_t displayID = 0;
    Text file;  // role library; its base name also names the pet head picture
    Text name;
    Text startTalk;
    Text endTalk;
    Text nextTalk;  // said after the win by the boss three levels on
    int32_t skillID = 0;  // the curse it casts; -1 none
    int32_t skillCD = 0;  // ms between casts
    int32_t buffID = 0;
    int32_t buffCD = 0;  // ms a curse lasts on the player
    int32_t skillBolTime = 0;  // ms the magic ball chases the player
    int32_t speed = 0;
    int32_t monsterView = 0;
    int32_t attackView = 0;  // casting range in px; -1 never casts
    int32_t makeCoinNum = 0;  // shells per pet level at a harvest
    uint32_t coinCatchNum = 0;
    double coinCatchRate = std::nan("");  // chance of the free catch
    uint32_t moneyCatchNum = 0;  // gold price of the paid catch
    double moneyCatchRate = std::nan("");  // chance of the paid catch

    static const FieldTable<ConfigBossVO>& fields();
};
