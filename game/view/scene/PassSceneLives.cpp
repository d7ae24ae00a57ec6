// The player's appearance, bites and deaths, and the time-out. The offers that follow a death or the
// time-out come with their dialogs: until then a death is counted and the player reappears at once
// where it was (so one bite counts once, under the fresh invincibility), and the time-out ends the level.
#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
constexpr int32_t INVINCIBLE_MS = 3000;
constexpr double TOP_LEVEL_TINT = 0.3;
constexpr uint32_t GIRL_TINT = 0xFFFF00, BOY_TINT = 0xFF0000;
}  // namespace

void PassSceneView::createUserView() {
    if (!userView || !userView->vo) return;
    UserVO& vo = *userView->vo;
    // 1.
    userView->setVisible(true);
    vo.combo = 0;
    // 2.
    userView->setTint(vo.sex == 0 ? GIRL_TINT : BOY_TINT, vo.eatLevel == 3 ? TOP_LEVEL_TINT : 0);
    // 3.
    itemLayer->addChild(userView);
    userView->setX(vo.endX), userView->setY(vo.endY);
    // 4.
    auto buff = std::make_shared<BuffVO>();
    buff->displayID = BuffVO::INVINCIBLE;
    buff->buffCdTime = INVINCIBLE_MS;
    buff->buffLeftTime = INVINCIBLE_MS;
    buff->initTime = uint32_t(FrameManager::curTime());
    buff->buffName = std::string("无敌");
    buff->hasIcon = true;
    userView->addBuffOfVO(buff);
    if (auto& row = ViewManager::buffTipPanel) row->addBuff(buff);
    // 5.
    userView->addEventListener(UserViewEvent::USER_MOVING, this, &PassSceneView::userMovingHandler);
}

void PassSceneView::userBeEated(const std::shared_ptr<BaseMonster>& attacker) {
    if (!attacker || !userView || !userView->vo) return;
    if (attacker->vo->level <= userView->vo->eatLevel || !userView->canEated()) return;
    attacker->eatUser();
    userLoseHP();
}

void PassSceneView::userLoseHP() {
    if (!userView || !userView->vo) return;
    UserVO& vo = *userView->vo;
    ++_outcome.bites;
    vo.currentHP = std::max(0, vo.currentHP - 1);
    vo.endX = int32_t(userView->x()), vo.endY = int32_t(userView->y());
    createUserView();
}

void PassSceneView::passTimeOut() {
    const double time = FrameManager::curTime() - passVO->startTime;
    if (auto& hud = ViewManager::passScenePanel) hud->setTime(0);
    _outcome.result = Outcome::TIMEOUT;
    _outcome.timeMs = time;
    endGame();
    rt::trace("时间已耗尽：关卡 " + std::to_string(passVO->itemID) + " 结束");
}
