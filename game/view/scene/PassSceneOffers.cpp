// The two offers that can end a level: hearts for gold when none is left, and 50 seconds for gold at
// the time-out. Each stops the game clock before it opens and starts it again when answered; giving
// up leaves the level. Players with few cleared levels are given the gold they lack.
#include <algorithm>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {

// Dialogs of the level go over the whole screen.
rt::DisplayObjectContainer* dialogLayer() { return &rt::stage(); }

// Gold can only fall to 0 through the offers.
void pay(UserVO& vo, int32_t price) { vo.money = std::max(0, vo.money - price); }

}  // namespace

// The limit itself still counts as novice: a player with exactly NOVICE_PASSES cleared levels gets
// the help.
bool PassSceneView::novice() const {
    return userView && userView->vo && userView->vo->passList.length() <= size_t(NOVICE_PASSES);
}

// Time is granted by moving the start forward, since elapsed time is now minus startTime. With
// start 10000, now 70000 and 50000 ms, the start becomes 60000 and 10 seconds count as used. With
// start 40000 it would pass now, so it stops at 70000 and elapsed time never turns negative.
void PassSceneView::addPassTime(int32_t ms) {
    if (!passVO) return;
    const double now = FrameManager::curTime();
    if (passVO->startTime + ms < now) passVO->startTime += ms;
    else passVO->startTime = now;
}

// --- no hearts left ----------------------------------------------------------------------------------

void PassSceneView::showNoHeartsOffer() {
    // Movie and clock both stand while the question is open; reliveBuyMoney starts both again. The
    // button callbacks hold a plain this, so the scene has to outlive the alert.
    stopMovie();
    FrameManager::stop();
    Alert::showAlert("血量耗尽，是否花费 " + std::to_string(ConfigProxy::RELIVE_MONEY) + "金币 原地满血复活？",
                     dialogLayer(), true, Alert::MONEY, "复活", [this] { heartRelive(); }, "放弃",
                     [this] { goBackToMain(); });
}

void PassSceneView::heartRelive() {
    UserVO& vo = *userView->vo;
    // The novice rule is asked only when gold is short, so a novice who can afford the price pays
    // it in full without the extra dialog. A novice with less confirms first, and pay then takes
    // what there is: at a price of 100, 30 gold becomes 0.
    if (vo.money < ConfigProxy::RELIVE_MONEY && novice()) {
        Alert::removeAlert();
        Alert::showAlert("您的金币不足，但新手阶段依然可以复活，不足的金币由系统自动赠送！", dialogLayer(), true,
                         Alert::MONEY, "确定", [this] { reliveBuyMoney(); });
    } else if (vo.money >= ConfigProxy::RELIVE_MONEY) {
        reliveBuyMoney();
    } else {
        Alert::showAlert("您的金币不足，无法复活！", dialogLayer(), true, -1, "悲剧", [this] { alertCancelHandler(); });
    }
}

void PassSceneView::reliveBuyMoney() {
    Alert::removeAlert();
    // Reached straight from the offer or through the novice dialog. The guard keeps a clock that
    // already runs from being started a second time.
    if (!FrameManager::running()) {
        startMovie();
        FrameManager::start();
    }
    UserVO& vo = *userView->vo;
    pay(vo, ConfigProxy::RELIVE_MONEY);
    // Hearts are set, not added, so the result is the same whatever was left. The panel is told
    // afterwards because it shows the new gold and hearts.
    vo.currentHP = UserVO::INIT_HP;
    ++_outcome.relivesBought;
    if (auto& hud = ViewManager::passScenePanel) {
        hud->updateMoney();
        hud->createInitHpIcon();
    }
    TextTipManager::showTip("您花费 " + std::to_string(ConfigProxy::RELIVE_MONEY) + " 金币原地满血复活了！");
}

void PassSceneView::alertCancelHandler() { Alert::removeAlert(); }

// --- time out ----------------------------------------------------------------------------------------

void PassSceneView::passTimeOut() {
    // The display is put at 0 before the clock stops, so the player sees no leftover second behind
    // the question.
    if (auto& hud = ViewManager::passScenePanel) hud->setTime(0);
    FrameManager::stop();
    stopMovie();
    Alert::showAlert("时间已耗尽！\r是否用 " + std::to_string(ConfigProxy::GET_TIME_MONEY) + "金币 增加50秒钟？",
                     dialogLayer(), true, Alert::MONEY, "确定", [this] { goAddPassTime(); }, "放弃",
                     [this] { goBackToMain(); });
}

void PassSceneView::goAddPassTime() {
    UserVO& vo = *userView->vo;
    // Same three cases as heartRelive, with the price of time: a novice who is short confirms the
    // gift, enough gold buys at once, and the others get only a message.
    if (vo.money < ConfigProxy::GET_TIME_MONEY && novice()) {
        Alert::removeAlert();
        Alert::showAlert("您的金币不足，但新手阶段依然可以延续时间，不足的金币由系统自动赠送！", dialogLayer(), true,
                         Alert::MONEY, "确定", [this] { buyPassTime(); });
    } else if (vo.money >= ConfigProxy::GET_TIME_MONEY) {
        buyPassTime();
    } else {
        Alert::showAlert("您的金币不足，无法延续时间！", dialogLayer(), true, -1, "悲剧", [this] { alertCancelHandler(); });
    }
}

void PassSceneView::buyPassTime() {
    Alert::removeAlert();
    // The start time moves before the clock runs again, so play resumes with the added time
    // already in place.
    addPassTime(BUY_TIME_MS);
    UserVO& vo = *userView->vo;
    pay(vo, ConfigProxy::GET_TIME_MONEY);
    ++_outcome.timeBought;
    if (auto& hud = ViewManager::passScenePanel) hud->updateMoney();
    if (!FrameManager::running()) {
        startMovie();
        FrameManager::start();
    }
    TextTipManager::showTip("您消耗了 " + std::to_string(ConfigProxy::GET_TIME_MONEY) + " 金币增加了50秒时间！");
}

// Giving up leaves the level for the home scene and its screen.
void PassSceneView::goBackToMain() {
    Alert::removeAlert();
    // Both offers give up through here, so the hearts tell them apart: 0 or less means the relive
    // offer was declined, otherwise the time ran out.
    const bool noHearts = userView && userView->vo && userView->vo->currentHP <= 0;
    _outcome.result = noHearts ? Outcome::NO_HEARTS : Outcome::TIMEOUT;
    // Result and time are recorded before endGame and removeSelf take the level down. The home
    // scene is built only after this scene has been removed.
    _outcome.timeMs = passVO ? FrameManager::curTime() - passVO->startTime : 0;
    endGame();
    removeSelf();
    if (auto& home = ViewManager::mainSceneView) home->createMainScene();
    MainUI::setMainMode();
    rt::trace(std::string(noHearts ? "血量耗尽" : "时间已耗尽") + "：放弃关卡 " + std::to_string(passVO ? passVO->itemID : -1));
}
