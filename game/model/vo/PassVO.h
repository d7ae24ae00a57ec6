#pragma once
// The level being played: built from its configuration, then run by the level scene.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "tool/util/FieldTable.h"

class ConfigPassVO;
class ConfigMonsterVO;
class MonsterVO;

class PassVO {
public:
    PassVO() = default;
    // A level's record holds its live fish: a copy would share them and fork the rest.
    PassVO(const PassVO&) = delete;
    PassVO& operator=(const PassVO&) = delete;

    // The current play field, shared by all: set by the scene being entered.
    static inline int32_t passWidth = 0;
    static inline int32_t passHeight = 0;

    int32_t itemID = 0;  // the level id
    std::shared_ptr<ConfigPassVO> config;
    int32_t bossCallTimeBetween = 20000;  // ms between boss calls
    double bossCallNextTime = std::nan("");
    double startTime = 0;    // game-clock time from which the time limit counts
    double endTime = 0;      // game-clock time the boss was beaten
    double curPassTime = -1; // winning time in ms
    int32_t groupMonsterID = -1;   // displayID of the shoal kind; -1 no shoals
    int32_t groupMonsterNum = -1;  // base shoal size
    // The level's monster rows in ascending displayID; entries 0-2 are the targets of body levels 1-3.
    std::vector<std::shared_ptr<ConfigMonsterVO>> monsterConfigVoArray;
    // The fish to release at level start, taken from the end.
    std::vector<std::shared_ptr<MonsterVO>> allMonsterVoArray;

    static const FieldTable<PassVO>& fields();
    static void resetForTests() { passWidth = passHeight = 0; }
};
