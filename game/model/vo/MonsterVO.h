#pragma once
// One fish, boss, summoned fish, player copy or home-scene pet on a field. Each new record takes the
// next instance number, so every one made since start has its own itemID.
// A real (a scaled speed, a damage) assigned to an integer field goes through toInt32/toUint32 of
// FieldValue.h, never a C++ cast (undefined for NaN or out of range; those drop the fraction and wrap).
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/base/MyArray.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "tool/util/FieldTable.h"

class MonsterVO {
public:
    static constexpr int32_t TYPE_COMMON = 1;
    static constexpr int32_t TYPE_BOSS = 4;
    // Movement modes, carried out by the fish view.
    static constexpr int32_t WANDER = 1;
    static constexpr int32_t WANDER_TO = 2;
    static constexpr int32_t ARRIVE = 3;
    static constexpr int32_t SEEK = 4;
    static constexpr int32_t FLEE = 5;
    static constexpr int32_t MOVE_TO = 6;

    static inline uint32_t globalID = 0;

    MonsterVO() : itemID(globalID++) {}
    // A copy would keep this one's itemID and share its buff records: two fish the game takes for one.
    MonsterVO(const MonsterVO&) = delete;
    MonsterVO& operator=(const MonsterVO&) = delete;

    int32_t type = TYPE_COMMON;
    int32_t moveType = WANDER;
    double itemID;           // instance number
    int32_t displayID = 0;   // the monster or boss row it was built from
    Text file;               // role file
    Text name;               // boss name
    int32_t level = 0;       // size class against the player's eatLevel; 4 for a boss
    int32_t speed = 0;
    int32_t changeSpeed = 0;
    int32_t fleeSpeed = 0;
    int32_t score = 0;       // points for eating it; in a boss level the damage of its hit token
    int32_t passID = 0;
    int32_t skillID = 0;     // the boss's magic; -1 none
    int32_t skillCD = 0;     // ms between the boss's casts
    double doSkillTime = std::nan("");
    int32_t buffID = 0;
    int32_t buffCD = 0;      // ms the curse of the boss's cast lasts
    int32_t monsterView = 0; // sight radius in px; -1 never reacts
    int32_t attackView = 0;  // casting range in px; -1 never casts
    uint32_t coinCatchNum = 0;
    double coinCatchRate = std::nan("");
    uint32_t moneyCatchNum = 0;
    double moneyCatchRate = std::nan("");
    int32_t randomX = 0;     // wander range
    int32_t randomY = 0;
    int32_t curX = 0;
    int32_t curY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
    int32_t faceDirection = 1;
    int32_t isGroup = 0;     // 1 member of a shoal
    int32_t groupEndX = 0;
    int32_t groupEndY = 0;
    int32_t curHP = 0;
    int32_t totalHP = 0;
    Text bossTalkMsg = std::string();
    int32_t bossCallType = 0;
    std::shared_ptr<SkillVO> bossCurSkillVO;
    int32_t skillBolTime = 0;  // ms the boss's magic ball chases the player
    Text startTalk;
    Text endTalk;
    Text nextTalk;
    MyArray<BuffVO> buffList;

    static const FieldTable<MonsterVO>& fields();
    static void resetForTests() { globalID = 0; }
};
