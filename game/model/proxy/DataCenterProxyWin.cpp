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

}  // namespace

bool DataCenterProxy::storePassWin(const std::shared_ptr<UserPassVO>& pass, int kind, int32_t gold) {
    if (!pass) return false;
    const auto fail = [&](const std::string& message) {
        rt::trace("操作玩家某关所有数据失败：" + std::to_string(pass->passID) + "," + std::to_string(kind) + "," + message);
        return false;
    };
    if (kind != SQL_UPDATE && kind != SQL_INSTERT) return fail("unknown kind");
    if (kind == SQL_UPDATE && !keepStoredBest(*pass)) return fail("no stored result for this level");
    UMAnalyticsManager::instance().eventWithLabelAndAccumulation("playPass", "pass " + std::to_string(pass->passID + 1), 1);
    UserVO& u = *_userVO;
    const int32_t before = u.money;
    u.money = plus(before, gold);
    const bool ok = commitWithPlayer({{kind == SQL_INSTERT ? INSERT_PASS_SQL : UPDATE_PASS_SQL, passParams(*pass)}},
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
