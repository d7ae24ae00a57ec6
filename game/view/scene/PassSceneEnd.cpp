// The end of a level: the win with its stars, rewards and saving, stopping a level and emptying its
// field, and leaving the scene.
//
// The win's result row and the player row (with the first-time gold, drawn before) are one
// transaction: the file holds the state before the win or after it. A first clear shows the result once
// the row is in; a failed insert says so and leaves for the level map without stars or gold.
#include <algorithm>

#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/util/LineUtil.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneRules.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"

namespace {
const std::string SAVE_FAILED = "数据保存失败，请重新闯关！";
}  // namespace

void PassSceneView::passWin() {
    if (!passVO || !passVO->config || !userView || !userView->vo) return;
    makeUserPassVO();
    _outcome.result = Outcome::WON;
    _outcome.timeMs = passVO->curPassTime;
    // 1.
    endGame();
    SoundManager::playPassWinRecord();
    auto& panel = ViewManager::passResultPanel;
    if (panel && panel->mc()) PopManager::show(panel->mc(), MainUI::skin_mc.get());
    rt::trace("过关：关卡 " + std::to_string(passVO->itemID) + " 分数 " + std::to_string(userView->vo->curScore) + " 用时 " +
              std::to_string(int64_t(passVO->curPassTime)) + " ms");
    // 3. / 4. The rewards are drawn before the write, life first, and go in with it.
    UserVO& vo = *userView->vo;
    const ConfigPassVO& row = *passVO->config;
    _storedUserPassVO = vo.passList.searchItemOf("passID", _newUserPassVO->passID);
    const UserPassVO* old = _storedUserPassVO.get();
    const bool lifeReward = _newUserPassVO->lifeLevel == PassSceneRules::FULL_LIFE_STARS &&
                            (!old || old->lifeLevel != PassSceneRules::FULL_LIFE_STARS);
    const bool speedReward = _newUserPassVO->speedLevel == PassSceneRules::FULL_SPEED_STARS &&
                             (!old || old->speedLevel != PassSceneRules::FULL_SPEED_STARS);
    _winHpReward = lifeReward ? PassSceneRules::rewardMoney(row.lifeRewardMoney, rt::random()) : 0;
    _winTimeReward = speedReward ? PassSceneRules::rewardMoney(row.timeRewardMoney, rt::random()) : 0;
    const auto& data = ModelManager::dataCenterProxy();
    if (!data) return;
    listenForSaving(true);
    if (!_storedUserPassVO) {
        data->storePassWin(_newUserPassVO, DataCenterProxy::SQL_INSTERT, _winHpReward + _winTimeReward);
        return;
    }
    // A replay shows its result at once, from a copy: the write below keeps the better values in the record.
    auto shown = std::make_shared<UserPassVO>(*_newUserPassVO);
    const bool stored = data->storePassWin(_newUserPassVO, DataCenterProxy::SQL_UPDATE, _winHpReward + _winTimeReward);
    _saved = stored ? Saved::UPDATE : Saved::FAILED;
    auto before = _storedUserPassVO;
    if (!stored) {
        // Silent, as the file: no gold was given, so the result shows no reward row either.
        before = std::make_shared<UserPassVO>(*_storedUserPassVO);
        if (lifeReward) before->lifeLevel = PassSceneRules::FULL_LIFE_STARS;
        if (speedReward) before->speedLevel = PassSceneRules::FULL_SPEED_STARS;
        _winHpReward = _winTimeReward = 0;
    }
    showResult(shown, before);
}

// The rewards granted go to the result before it shows.
void PassSceneView::showResult(const std::shared_ptr<UserPassVO>& shown, const std::shared_ptr<UserPassVO>& before) {
    auto& panel = ViewManager::passResultPanel;
    if (!panel) return;
    if (_winHpReward) panel->_hpRewardMoney = _winHpReward;
    if (_winTimeReward) panel->_timeRewardMoney = _winTimeReward;
    panel->showPanel(shown, int32_t(passVO->curPassTime), before);
}

void PassSceneView::makeUserPassVO() {
    const ConfigPassVO& row = *passVO->config;
    auto record = std::make_shared<UserPassVO>();
    // 1.
    record->passID = passVO->itemID;
    // 2.
    record->lifeLevel = PassSceneRules::lifeStars(userView->vo->currentHP);
    // 3. A boss level counts to the defeat: the catch and the talks cost no speed star.
    const bool common = row.type == TYPE_COMMON_LEVEL;
    const double end = common || passVO->endTime < 0 ? FrameManager::curTime() : passVO->endTime;
    passVO->curPassTime = double(int64_t(end - passVO->startTime));
    // 4.
    record->speedLevel = PassSceneRules::speedStars(int64_t(passVO->curPassTime), row.passTime3, row.passTime2);
    // 5.
    record->bestTime = int32_t(passVO->curPassTime);
    _newUserPassVO = record;
}

void PassSceneView::listenForSaving(bool on) {
    const auto& data = ModelManager::dataCenterProxy();
    if (!data) return;
    using E = DataCenterProxyEvent;
    if (on) {
        data->addEventListener(E::INSERT_USER_PASS_DATA_SUCCESS, this, &PassSceneView::insertUserPassDataSuccess);
        data->addEventListener(E::INSERT_USER_PASS_DATA_ERROR, this, &PassSceneView::insertUserPassDataError);
        data->addEventListener(E::UPDATE_USER_PASS_DATA_SUCCESS, this, &PassSceneView::updateUserPassDataSuccess);
    } else {
        data->removeEventListener(E::INSERT_USER_PASS_DATA_SUCCESS, this, &PassSceneView::insertUserPassDataSuccess);
        data->removeEventListener(E::INSERT_USER_PASS_DATA_ERROR, this, &PassSceneView::insertUserPassDataError);
        data->removeEventListener(E::UPDATE_USER_PASS_DATA_SUCCESS, this, &PassSceneView::updateUserPassDataSuccess);
    }
}

void PassSceneView::insertUserPassDataSuccess(DataCenterProxyEvent&) {
    listenForSaving(false);
    if (!_newUserPassVO || !userView || !userView->vo) return;
    _saved = Saved::INSERT;
    UserVO& vo = *userView->vo;
    // The record goes in at its id's place, so the list stays in level order.
    auto& list = vo.passList.proxyArray;
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->passID > _newUserPassVO->passID; });
    list.insert(at, _newUserPassVO);
    showResult(std::make_shared<UserPassVO>(*_newUserPassVO), nullptr);
    if (auto& map = ViewManager::passEnterPanel) map->updateView();
}

void PassSceneView::insertUserPassDataError(DataCenterProxyEvent&) {
    listenForSaving(false);
    _saved = Saved::FAILED;
    _winHpReward = _winTimeReward = 0;
    Alert::showAlert(SAVE_FAILED, &rt::stage(), true, -1, "悲剧", [this] { exitGame(); });
}

void PassSceneView::updateUserPassDataSuccess(DataCenterProxyEvent&) {
    listenForSaving(false);
    if (_storedUserPassVO && _newUserPassVO) {
        _storedUserPassVO->bestTime = _newUserPassVO->bestTime;
        _storedUserPassVO->lifeLevel = _newUserPassVO->lifeLevel;
        _storedUserPassVO->speedLevel = _newUserPassVO->speedLevel;
    }
    if (auto& map = ViewManager::passEnterPanel) map->updateView();
}

// The failed save's only button: back to the level map, with nothing of the win left over it.
void PassSceneView::exitGame() {
    Alert::removeAlert();
    if (auto& panel = ViewManager::passResultPanel; panel && panel->mc()) {
        PopManager::remove(panel->mc().get());
        panel->setVisible(false);
    }
    removeSelf();
    if (auto& home = ViewManager::mainSceneView) home->createMainScene();
    MainUI::setEnterPassMode();
}

void PassSceneView::endGame() {
    // First of all: the frame handlers still to run in this dispatch see the level has ended.
    _levelRunning = false;
    // 1.
    if (bossLevel()) stopBossLevel();
    else if (AIManager::dropAI) AIManager::dropAI->removeAI();
    // 2.
    _lineUtil->stopDraw();
    if (userView) userView->stopMove();
    // 3.
    if (!FrameManager::running()) FrameManager::start();
    // 4.
    if (auto& bubble = ViewManager::movieTalkTipView) bubble->removeSelf();
    // 5.
    if (userView) userView->removeEventListener(UserViewEvent::USER_MOVING, this, &PassSceneView::userMovingHandler);
    auto& clock = FrameManager::instance();
    clock->removeEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameHandler);
    clock->removeEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameCreateMonster);
    clock->removeEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameCreateBigMonster);
    _bigReleasing = false;
    if (auto& hud = ViewManager::passScenePanel) hud->removeEventListener(PassScenePanelEvent::USER_RELIVE, this, &PassSceneView::hpRelive);
    _listeningRelive = false;
    removeOfferListeners();
    // 6.
    removeAllItem();
}

void PassSceneView::removeAllItem(bool withBoss) {
    // 1.
    removeAllScoreTip();
    if (bossLevel() && withBoss) removeBossItems();
    // 2.
    removeStoryFigures();
    // 4. Removed from copies: a fish's removal must not walk the list it is taken from.
    for (auto& m : monsterArray->takeAll()) m->removeSelf();
    for (auto& m : copyUserArray->takeAll()) m->removeSelf();
    endSkills();
}

void PassSceneView::removeSelf() {
    // 1.
    if (userView && userView->vo) userView->vo->state = UserVO::STATE_IN_HOME;
    SoundManager::stopBgSound();
    _bossAIArray.clear();
    removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::doubleClickHandler);
    // 2.
    if (userView) userView->removeSelf();
    if (auto& row = ViewManager::buffTipPanel) {
        row->clearBuffs();
        row->clearDeBuffs();
    }
    // 3.
    if (!FrameManager::running()) FrameManager::start();
    // 4.
    if (auto& card = ViewManager::passDetailPanel; card && card->mc()) PopManager::remove(card->mc().get());
    // 5.
    BaseScene::removeSelf();
    // 6.
    if (const auto& data = ModelManager::dataCenterProxy()) data->saveData();
    // 7.
    removeOfferListeners();
    removeStoryListeners();
    if (auto& bubble = ViewManager::movieTalkTipView) bubble->removeSelf();
}
