#pragma once
// Sheet "pass": one level. Times in seconds; the field, music and boss follow from type.
#include <cstdint>

#include "tool/util/FieldTable.h"

class ConfigPassVO {
public:
    int32_t itemID = 0;  // level id from 0
    int32_t type = 0;  // 0 common, 1 boss level
    int32_t sea = 0;  // sea 1-5; names the music files
    int32_t makeGroupMonsterTime = 0;  // frames between shoal waves
    int32_t makeBigMonsterLevel = 0;  // body level from which big fish come
    int32_t totalScore = 0;
    int32_t score1 = 0;  // score of the growth to body level 2
    int32_t score2 = 0;  // score of the growth to body level 3
    int32_t bossHP = 0;
    int32_t lifeRewardMoney = 0;
    int32_t timeRewardMoney = 0;
    int32_t bossDropCoinHP = 0;  // HP at which the boss is beaten, and its shell bites
    int32_t bossDropCoinNum = 0;  // shells per bite of the beaten boss
    Text explain;  // HTML of the briefing
    Text explainPic;  // picture under pic/pass/; "-1" none
    int32_t maxTime = 0;
    int32_t passTime2 = 0;
    int32_t passTime3 = 0;

    static const FieldTable<ConfigPassVO>& fields();
};
