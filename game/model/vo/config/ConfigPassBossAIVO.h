#pragma once
// Sheet "passBossAI": the boss calls of one boss level: ms between calls, then a switch and the numbers of each call.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigPassBossAIVO {
public:
    int32_t passID = 0;
    int32_t callTime = 0;  // -1: no calls
    int32_t callBomb = 0;
    int32_t bombNum = 0;
    int32_t bombBaseSpeed = 0;
    int32_t bombFloatSpeed = 0;
    int32_t callBone = 0;
    int32_t boneNum = 0;
    int32_t boneSpeed = 0;
    int32_t callJellyfish = 0;
    int32_t jellyfishNum = 0;
    int32_t jellyfishBaseSpeed = 0;
    int32_t jellyfishFloatSpeed = 0;
    int32_t callDorado = 0;
    int32_t doradoNum = 0;
    int32_t doradoBaseSpeed = 0;
    int32_t doradoFloatSpeed = 0;
    int32_t callKingFish = 0;
    int32_t kingFishSpeed = 0;
    int32_t callMonster = 0;
    int32_t monsterNum = 0;
    int32_t monsterID = 0;
    int32_t callMask = 0;
    int32_t maskTime = 0;

    static const FieldTable<ConfigPassBossAIVO>& fields();
};
