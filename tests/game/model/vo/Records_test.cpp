/*
 * Checks the game's plain data records on their own, without a database or a proxy: what a new
 * record holds, how monsters are numbered, how a row is copied in by field name, and which kind
 * each field table gives a name. Each test builds its own records, so the one state it touches
 * beyond them is the monsters' instance counter, which the numbering test resets before and after
 * itself. The copy rules at the end are checked while compiling, so breaking one stops the build
 * rather than failing a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/UserPetVO.h"
#include "model/vo/UserVO.h"
#include "tool/util/DataMappingUtil.h"

namespace {

TEST(Records, DefaultsThatAreNotZero) {
    UserPassVO pass;
    EXPECT_EQ(pass.lifeLevel, 1);
    EXPECT_EQ(pass.speedLevel, 1);
    EXPECT_EQ(pass.bestTime, -1);

    UserPetVO pet;
    EXPECT_EQ(pet.level, 1);
    EXPECT_EQ(pet.makeType, 0);
    EXPECT_EQ(UserPetVO::MAX_LEVEL, 10);

    BuffVO buff;
    EXPECT_EQ(buff.displayID, -1);
    EXPECT_EQ(buff.buffCdTime, -1);
    EXPECT_EQ(buff.buffLeftTime, -1);

    SkillVO skill;
    EXPECT_EQ(skill.buffCD, -1);
    EXPECT_EQ(skill.doTime, -1);
    EXPECT_EQ(skill.ownerID, -1);
    EXPECT_EQ(skill.num, -1);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here; the NaN defaults are
    // tested with isnan.
    EXPECT_TRUE(std::isnan(skill.curAttack));

    PassVO level;
    EXPECT_EQ(level.bossCallTimeBetween, 20000);
    EXPECT_TRUE(std::isnan(level.bossCallNextTime));
    EXPECT_EQ(level.curPassTime, -1);
    EXPECT_EQ(level.groupMonsterID, -1);
    EXPECT_EQ(level.groupMonsterNum, -1);

    MonsterVO fish;
    EXPECT_EQ(fish.type, MonsterVO::TYPE_COMMON);
    EXPECT_EQ(fish.moveType, MonsterVO::WANDER);
    EXPECT_EQ(fish.faceDirection, 1);
    EXPECT_EQ(fish.bossTalkMsg, std::string());  // empty, not absent
    EXPECT_EQ(fish.startTalk, std::nullopt);
    EXPECT_TRUE(std::isnan(fish.doSkillTime));
    EXPECT_TRUE(std::isnan(fish.coinCatchRate));
    EXPECT_TRUE(std::isnan(fish.moneyCatchRate));

    UserVO user;
    EXPECT_EQ(user.eatLevel, 1);
    EXPECT_EQ(user.currentHP, UserVO::INIT_HP);
    EXPECT_EQ(user.passGetSkillNumMax, 10);
    EXPECT_EQ(user.magicTitle, std::string("魔法学徒"));
    EXPECT_EQ(user.viewScale, 1);
    EXPECT_EQ(user.createTime, std::nullopt);  // absent, which the load tells from empty
    EXPECT_EQ(UserVO::BODY2, 1.7);
    EXPECT_EQ(UserVO::BODY3, 2.4);
}

TEST(Records, EachNewMonsterTakesTheNextInstanceNumber) {
    // The counter is shared by the whole process, and the fish of the defaults test may already
    // have moved it. Without this reset the numbers below would depend on which tests ran before.
    MonsterVO::resetForTests();
    MonsterVO first, second;
    EXPECT_EQ(first.itemID, 0);
    EXPECT_EQ(second.itemID, 1);
    // The counter holds the next number to give: after 0 and 1 it stands at 2.
    EXPECT_EQ(MonsterVO::globalID, 2u);
    MonsterVO::resetForTests();
}

TEST(Records, ThePlayerFillsFromAStoredRowByName) {
    UserVO user;
    // The row mixes the kinds a stored row can bring: whole numbers, a real for money (50.0 must
    // arrive as 50), a null, and texts both filled and empty. The null must become an absent text
    // and the empty one must stay an empty text.
    FieldRow row{{"itemID", 1},          {"name", "vesmor"},     {"sex", -1},           {"playTimes", 3},
                 {"openSea", 0},         {"getGift", 0},         {"getGiftBagNum", 0},  {"coin", 120},
                 {"money", 50.0},        {"createTime", nullptr}, {"loginTime", "x"},   {"offlineTime", ""},
                 {"hasComment", 0},      {"topLevelCardNum", 2}, {"getSkillCardGift", 1}};
    DataMappingUtil::objToObj(user, row);
    EXPECT_EQ(user.name, std::string("vesmor"));
    EXPECT_EQ(user.sex, -1);
    EXPECT_EQ(user.money, 50);
    EXPECT_EQ(user.createTime, std::nullopt);
    EXPECT_EQ(user.offlineTime, std::string());
    EXPECT_EQ(user.topLevelCardNum, 2);
    // skillList is a member of the player but not a field that a row may fill. Such a name throws
    // instead of being skipped.
    EXPECT_THROW(DataMappingUtil::objToObj(user, FieldRow{{"skillList", 1}}), FieldError);
}

TEST(Records, TablesNameEveryValueField) {
    // Spot checks across kinds: a uint, a real, a text and a flag of each record that has them.
    EXPECT_EQ(BuffVO::fields().find("initTime")->type(), FieldType::UINT);
    EXPECT_EQ(MonsterVO::fields().find("moneyCatchNum")->type(), FieldType::UINT);
    // The instance number is a REAL field although it counts in whole steps, so code that goes by
    // the table must not expect an integer kind here.
    EXPECT_EQ(MonsterVO::fields().find("itemID")->type(), FieldType::REAL);
    EXPECT_EQ(UserVO::fields().find("isSkillTip")->type(), FieldType::FLAG);
    EXPECT_EQ(UserPetVO::fields().find("makeCoinTime")->type(), FieldType::TEXT);
    EXPECT_FALSE(PassVO::fields().has("passWidth"));  // shared by all, not a record's own
}

}  // namespace

// Records with an identity cannot be copied by accident: a copied fish keeps its itemID and shares its
// buffs, a copied player is never saved, a copied magic or level forks what the game reads.
static_assert(!std::is_copy_constructible_v<MonsterVO> && !std::is_copy_assignable_v<MonsterVO>);
// Both halves are needed: deleting only the copy constructor would still leave assignment
// available.
static_assert(!std::is_copy_constructible_v<UserVO> && !std::is_copy_assignable_v<UserVO>);
static_assert(!std::is_copy_constructible_v<SkillVO> && !std::is_copy_assignable_v<SkillVO>);
static_assert(!std::is_copy_constructible_v<PassVO> && !std::is_copy_assignable_v<PassVO>);
