#pragma once
// The player, one per install: owned by the player database and shared, by reference, with every
// subsystem that changes it in place. The stored fields are the columns of userData.
// A real (a price times a factor, a speed, a workbook number) assigned to an integer field goes through
// toInt32/toUint32 of FieldValue.h, never a C++ cast: a cast of NaN or of a value out of range is
// undefined behaviour, where those drop the fraction and wrap as the stored data expects.
#include <cstdint>
#include <string>

#include "core/base/MyArray.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/UserPetVO.h"
#include "tool/util/FieldTable.h"

class UserVO {
public:
    UserVO() = default;
    // The player is one record: the database saves the one it holds, so changes to a copy would be lost.
    UserVO(const UserVO&) = delete;
    UserVO& operator=(const UserVO&) = delete;

    static constexpr int32_t STATE_IN_PASS = 1;
    static constexpr int32_t STATE_IN_HOME = 2;
    static constexpr int32_t INIT_HP = 5;  // hearts at level start and after a paid relive
    // Display scale of the player at body levels 1, 2 and 3.
    static constexpr double BODY1 = 1;
    static constexpr double BODY2 = 1.7;
    static constexpr double BODY3 = 2.4;

    int32_t state = 0;
    int32_t itemID = 0;      // stored
    Text name;               // stored
    int32_t sex = 0;         // stored; -1 not chosen yet, 0 girl, 1 boy
    int32_t playTimes = 0;   // stored
    int32_t level = 0;
    int32_t openSea = 0;     // stored; seas opened beyond the first
    int32_t getGift = 0;     // stored
    int32_t getGiftBagNum = 0;  // stored
    int32_t eatLevel = 1;    // body level 1-3
    double speed = 0;
    double changeSpeed = 0;
    int32_t currentHP = 5;
    int32_t coin = 0;        // stored; shells
    int32_t money = 0;       // stored; gold
    int32_t curX = 0;
    int32_t curY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
    int32_t combo = 0;
    int32_t faceDirection = 0;
    Text createTime;         // stored; date text
    Text loginTime;          // stored; date text
    Text offlineTime;        // stored; date text
    int32_t curScore = 0;
    int32_t hasComment = 0;  // stored
    int32_t topLevelCardNum = 0;   // stored; transform cards
    int32_t getSkillCardGift = 0;  // stored
    int32_t passGetSkillNum = 0;
    int32_t passGetSkillNumMax = 10;
    Text userFileURL;        // the player's role file
    int32_t skillPower = 0;
    int32_t skillPowerLevel = 0;
    Text magicTitle = std::string("魔法学徒");
    double viewScale = 1;
    int32_t flashTimes = 0;
    bool isLearningSkill = false;
    bool isSkillTip = false;
    MyArray<SkillVO> skillList;
    MyArray<BuffVO> buffList;
    MyArray<UserPassVO> passList;
    MyArray<UserPetVO> petList;
    MyArray<SkillVO> beHitSkillArray;

    static const FieldTable<UserVO>& fields();
};
