#pragma once
// Sheet "passDropAI": the timed drops of one level: per kind a switch, a speed (px per frame, base + random part) and a base interval in ms.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigPassDropAIVO {
public:
    int32_t passID = 0;
    int32_t hasBomb = 0;
    int32_t bombBaseSpeed = 0;
    int32_t bombFloatSpeed = 0;
    int32_t bombMakeBaseTime = 0;
    int32_t hasHP = 0;
    int32_t hpBaseSpeed = 0;
    int32_t hpFloatSpeed = 0;
    int32_t hpMakeBaseTime = 0;
    int32_t hasJellyfish = 0;
    int32_t jellyfishBaseSpeed = 0;
    int32_t jellyfishFloatSpeed = 0;
    int32_t jellyfishMakeBaseTime = 0;
    int32_t hasClock = 0;
    int32_t clockAddTime = 0;  // ms of level time per clock
    int32_t clockBaseSpeed = 0;
    int32_t clockFloatSpeed = 0;
    int32_t clockMakeBaseTime = 0;
    int32_t hasSkill = 0;
    Text allSkillID;  // the level's magic ids joined by "/"; "-1" none
    int32_t skillBaseSpeed = 0;
    int32_t skillFloatSpeed = 0;
    int32_t skillMakeBaseTime = 0;

    static const FieldTable<ConfigPassDropAIVO>& fields();
};
