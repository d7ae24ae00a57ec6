// The purchases: each changes its record and the player's purse in one transaction, and the record in
// memory only once that has committed, so a kill or a failed write never keeps one without the other.
#include <algorithm>

#include "model/proxy/DataCenterProxy.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "tool/util/DateTextUtil.h"

namespace {

constexpr double GOLD_HARVEST_CHANCE = 0.1;  // about one harvest in ten is gold
// Exclusive bound in buyUpSkill: levels 1 and 2 can be raised, level 3 is refused.
constexpr int TOP_SKILL_LEVEL = 3;

// The magic's power and duration at `level`, from its row.
void applyLevel(SkillVO& skill, int level) {
    skill.level = level;
    // Without a config row only the level changes; power and duration keep their previous values.
    if (!skill.config) return;
    const auto& table = ConfigSkillVO::fields();
    const std::string lv = std::to_string(level);
    // The column name is built from the level, so level 2 reads "attack2" and "buff2". A column
    // the table lacks leaves that value as it was.
    if (table.has("attack" + lv)) skill.curAttack = table.get(*skill.config, "attack" + lv).toNumber();
    if (table.has("buff" + lv)) skill.buffCD = table.get(*skill.config, "buff" + lv).toInt32();
}

}  // namespace

bool DataCenterProxy::harvestPet(const std::shared_ptr<UserPetVO>& pet) {
    if (!pet) return false;
    UserVO& u = *_userVO;
    const int32_t level = std::min(pet->level + 1, UserPetVO::MAX_LEVEL);
    // The payout uses the currency drawn at the previous harvest; the draw below decides the next
    // one.
    const bool gold = pet->makeType == 1;
    // Widened to 64 bits before multiplying, so a large product cannot overflow. A pet going from
    // level 4 to 5 with makeCoinNum 20 pays 100 shells, or 5 gold.
    const int64_t pay = gold ? int64_t(level) : int64_t(level) * pet->makeCoinNum;
    const std::string now = DateTextUtil::now();
    const int32_t makeType = rt::random() < GOLD_HARVEST_CHANCE ? 1 : 0;
    int32_t& purse = gold ? u.money : u.coin;
    const int32_t before = purse;
    // The purse must change before the commit, because commitWithPlayer writes the player row as
    // the record holds it at that moment. The sum stops at INT32_MAX.
    purse = int32_t(std::min<int64_t>(int64_t(before) + pay, INT32_MAX));
    const bool ok = commitWithPlayer(
        {{"update userPet set level=@level,makeCoinTime=@makeCoinTime,makeType=@makeType where petID=@petID",
          {{"@level", int64_t(level)}, {"@makeCoinTime", now}, {"@makeType", int64_t(makeType)},
           {"@petID", int64_t(pet->petID)}}}},
        "更新宠物数据");
    if (!ok) {
        // Put back from the saved value, not by subtracting pay: the cap may have added less than
        // pay.
        purse = before;
        return false;
    }
    pet->level = level;
    pet->makeCoinTime = now;
    pet->makeType = makeType;
    sendLater(DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS, pet->petID, -1);
    return true;
}

bool DataCenterProxy::buySkillCards(const std::shared_ptr<SkillVO>& skill, int shells, int cards) {
    if (!skill || shells < 0 || cards <= 0) return false;
    UserVO& u = *_userVO;
    if (u.coin < shells) {
        rt::traceAll("购买魔法卡：贝壳不足", u.coin, "<", shells);
        return false;
    }
    // A negative stored count is taken as zero, so -1 plus 5 cards gives 5.
    const int32_t num = std::max(skill->num, 0) + cards;
    u.coin -= shells;
    // A run without player data (the HUD on its own) plays on with the record alone.
    if (!_initDone || !_sqlCon) {
        skill->num = num;
        return true;
    }
    const bool ok = commitWithPlayer({{"update userSkill set num=@num where skillDisplayID=@skillDisplayID",
                                       {{"@num", int64_t(num)}, {"@skillDisplayID", int64_t(skill->displayID)}}}},
                                     "购买魔法卡");
    if (!ok) {
        // The exact price goes back, since the shells were taken in full after the balance check.
        u.coin += shells;
        return false;
    }
    skill->num = num;
    return true;
}

bool DataCenterProxy::buyUpSkill(const std::shared_ptr<SkillVO>& skill, int currency, int price) {
    if (!skill || price < 0) return false;
    // A magic still below level 1 has to go through learnSkill first.
    if (skill->level < 1 || skill->level >= TOP_SKILL_LEVEL) {
        rt::traceAll("升级魔法：等级不能升级", skill->displayID, skill->level);
        return false;
    }
    UserVO& u = *_userVO;
    // Any currency value other than CURRENCY_GOLD is paid in shells.
    int32_t& purse = currency == CURRENCY_GOLD ? u.money : u.coin;
    if (purse < price) {
        rt::traceAll("升级魔法：余额不足", purse, "<", price);
        return false;
    }
    const int32_t level = skill->level + 1;
    purse -= price;
    const bool ok = commitWithPlayer(
        {{"update userSkill set skillLevel=@skillLevel where skillDisplayID=@skillDisplayID",
          {{"@skillLevel", int64_t(level)}, {"@skillDisplayID", int64_t(skill->displayID)}}}},
        "升级魔法数据");
    if (!ok) {
        purse += price;
        return false;
    }
    // Only after the commit, so a failed write leaves level, power and duration untouched.
    applyLevel(*skill, level);
    sendLater(DataCenterProxyEvent::UP_SKILL_SUCCESS, -1, skill->displayID);
    return true;
}

bool DataCenterProxy::payFailedUpSkill(int shells) {
    UserVO& u = *_userVO;
    if (shells < 0 || u.coin < shells) {
        rt::traceAll("升级失败的费用：贝壳不足", u.coin, "<", shells);
        return false;
    }
    u.coin -= shells;
    // With no other statements, the transaction holds the player row alone.
    if (commitWithPlayer({}, "升级失败的费用")) return true;
    u.coin += shells;
    return false;
}

bool DataCenterProxy::learnSkill(int skillID) {
    auto skill = _userVO->skillList.searchItemOf("displayID", skillID);
    bool ok = skill != nullptr;
    if (!ok) rt::traceAll("领悟魔法：没有这个魔法", skillID);
    // A magic already at level 1 or higher skips the write, keeps its level and still answers with
    // success.
    if (ok && skill->level < 1) {
        ok = commitWithPlayer({{"update userSkill set skillLevel=1 where skillDisplayID=@skillDisplayID",
                                {{"@skillDisplayID", int64_t(skillID)}}}},
                              "玩家领悟魔法");
        if (ok) applyLevel(*skill, 1);
    }
    // Sent on every path: an unknown id and a failed write both give the error answer.
    sendLater(ok ? DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS : DataCenterProxyEvent::OPEN_NEW_SKILL_ERROR, -1, skillID);
    return ok;
}
