// A level's win and the boss net's outcome: each is its row with the player row in one transaction, so a
// kill or a failed write leaves the file as it was before or as it is after, never a reward or a pet
// without the other half.
#include <algorithm>
#include <cstdint>

#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/core/Log.h"
#include "sdk/UMAnalyticsManager.h"
#include "tool/util/DateTextUtil.h"

namespace {

int32_t plus(int32_t purse, int64_t amount) {
    return int32_t(std::clamp<int64_t>(int64_t(purse) + amount, INT32_MIN, INT32_MAX));
}

const char* const INSERT_PASS_SQL =
    "INSERT INTO userPass (passID,lifeLevel, speedLevel, bestTime) VALUES (@passID, @lifeLevel, @speedLevel, @bestTime)";
const char* const UPDATE_PASS_SQL =
    "update userPass set lifeLevel=@lifeLevel,speedLevel=@speedLevel,bestTime=@bestTime where passID=@passID";
const char* const INSERT_PET_SQL =
    "INSERT INTO userPet (petID,createTime, makeCoinTime,level) VALUES (@petID, @createTime, @makeCoinTime,1)";

}  // namespace

bool DataCenterProxy::storePassWin(const std::shared_ptr<UserPassVO>& pass, int kind, int32_t gold) {
    if (!pass) return false;
    const auto fail = [&](const std::string& message) {
        rt::trace("操作玩家某关所有数据失败：" + std::to_string(pass->passID) + "," + std::to_string(kind) + "," + message);
        return false;
    };
    if (kind != SQL_UPDATE && kind != SQL_INSTERT) return fail("unknown kind");
    if (kind == SQL_UPDATE) {
        auto stored = _userVO->passList.searchItemOf("passID", pass->passID);
        if (!stored) return fail("no stored result for this level");
        pass->lifeLevel = std::max(pass->lifeLevel, stored->lifeLevel);
        pass->speedLevel = std::max(pass->speedLevel, stored->speedLevel);
        // -1 is "no time": it never beats a real one.
        if (stored->bestTime >= 0 && (pass->bestTime < 0 || stored->bestTime < pass->bestTime)) pass->bestTime = stored->bestTime;
    }
    UMAnalyticsManager::instance().eventWithLabelAndAccumulation("playPass", "pass " + std::to_string(pass->passID + 1), 1);
    UserVO& u = *_userVO;
    const int32_t before = u.money;
    u.money = plus(before, gold);
    const bool ok = commitWithPlayer({{kind == SQL_INSTERT ? INSERT_PASS_SQL : UPDATE_PASS_SQL,
                                       {{"@passID", int64_t(pass->passID)}, {"@lifeLevel", int64_t(pass->lifeLevel)},
                                        {"@speedLevel", int64_t(pass->speedLevel)}, {"@bestTime", int64_t(pass->bestTime)}}}},
                                     kind == SQL_INSTERT ? "insert userPass" : "update userPass");
    if (!ok) u.money = before;
    if (kind == SQL_INSTERT)
        sendLater(ok ? DataCenterProxyEvent::INSERT_USER_PASS_DATA_SUCCESS : DataCenterProxyEvent::INSERT_USER_PASS_DATA_ERROR, -1, -1);
    else if (ok)
        sendLater(DataCenterProxyEvent::UPDATE_USER_PASS_DATA_SUCCESS, -1, -1);
    return ok;
}

bool DataCenterProxy::storeNetResult(const std::shared_ptr<MonsterVO>& boss, bool caught, int32_t price) {
    if (!boss || price < 0) return false;
    UserVO& u = *_userVO;
    const int32_t before = u.money;
    u.money = plus(before, -int64_t(price));
    if (caught) {
        const int32_t petID = boss->displayID;
        const std::string now = DateTextUtil::now();
        if (commitWithPlayer({{INSERT_PET_SQL, {{"@petID", int64_t(petID)}, {"@createTime", now}, {"@makeCoinTime", now}}}},
                             "插入宝宝数据")) {
            addNewPet(petID, now);
            sendLater(DataCenterProxyEvent::INSERT_PET_SUCCESS, petID, -1);
            return true;
        }
    }
    // Missed, or the pet could not be stored: the price is paid all the same.
    if (commitWithPlayer({}, "捕获的费用")) return true;
    u.money = before;
    return false;
}
