// The end of a level: the win, stopping a level and emptying its field, and leaving the scene. The
// result, its stars and rewards and the saving come with the result panel: until then a win ends the
// level and logs its score and time.
#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/SoundManager.h"
#include "tool/util/LineUtil.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"

void PassSceneView::passWin() {
    const double time = FrameManager::curTime() - passVO->startTime;
    const int32_t score = userView && userView->vo ? userView->vo->curScore : 0;
    _outcome.result = Outcome::WON;
    _outcome.timeMs = time;
    endGame();
    SoundManager::playPassWinRecord();
    rt::trace("过关：关卡 " + std::to_string(passVO->itemID) + " 分数 " + std::to_string(score) + " 用时 " +
              std::to_string(int64_t(time)) + " ms");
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
    auto fish = std::move(monsterArray->proxyArray);
    monsterArray->proxyArray.clear();
    for (auto& m : fish) m->removeSelf();
    auto clones = std::move(copyUserArray->proxyArray);
    copyUserArray->proxyArray.clear();
    for (auto& m : clones) m->removeSelf();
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
    // 5.
    BaseScene::removeSelf();
    // 6.
    if (const auto& data = ModelManager::dataCenterProxy()) data->saveData();
}
