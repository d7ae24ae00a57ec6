// The player's appearance, bites, bombs, hearts and deaths, and the relive that follows each death
// when the HUD's death animation ends ("userRelive").
#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"

namespace {
// Used for both the buff's full length and the time left on it, so the protection starts complete.
constexpr int32_t INVINCIBLE_MS = 3000;
constexpr double TOP_LEVEL_TINT = 0.3;
constexpr uint32_t GIRL_TINT = 0xFFFF00, BOY_TINT = 0xFF0000;
}  // namespace

// Serves the first appearance and also the return after a death, where hpRelive calls it. It puts
// the player at vo.endX and vo.endY, which userLoseHP filled in before sending the body to DIE_X.
void PassSceneView::createUserView() {
    if (!userView || !userView->vo) return;
    UserVO& vo = *userView->vo;
    // 1.
    userView->setVisible(true);
    // The combo is cleared on appearing, not at the moment of a bite or a bomb, so the old count
    // stays readable while the player is dead.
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
    // The same buff object goes to the player and to the buff row, so both work from one start
    // time and length.
    userView->addBuffOfVO(buff);
    if (auto& row = ViewManager::buffTipPanel) row->addBuff(buff);
    // 5.
    userView->addEventListener(UserViewEvent::USER_MOVING, this, &PassSceneView::userMovingHandler);
}

void PassSceneView::userBeEated(const std::shared_ptr<BaseMonster>& attacker) {
    if (!attacker || !userView || !userView->vo) return;
    // A bite needs a strictly higher fish level: a level 2 fish can touch a level 2 player without
    // harm, a level 3 fish costs it a heart. Nothing is counted unless canEated also agrees.
    if (attacker->vo->level <= userView->vo->eatLevel || !userView->canEated()) return;
    ++_outcome.bites;
    attacker->eatUser();
    userLoseHP();
}

// Neither level nor canEated is tested here, so a call costs a heart whenever the player exists.
// The bomb itself may be null; then only its animation is left out.
void PassSceneView::userBeBomb(const std::shared_ptr<rt::MovieClip>& bomb) {
    ++_outcome.bombs;
    if (bomb) bomb->play();
    SoundManager::playBomb();
    userLoseHP();
}

void PassSceneView::userEatHeart() {
    if (!userView || !userView->vo) return;
    ++_outcome.heartsEaten;
    userView->eatItem();
    ++userView->vo->currentHP;
    if (auto& hud = ViewManager::passScenePanel)
        if (auto mouth = userView->mouthStagePoint()) hud->addHP(mouth->x, mouth->y);
}

void PassSceneView::userLoseHP() {
    if (!userView || !userView->vo) return;
    UserVO& vo = *userView->vo;
    ++_outcome.deaths;
    // 1.
    cancelBossBall();
    // 2.
    userView->setVisible(false);
    // The position must be stored before the move to DIE_X, or createUserView would bring the
    // player back at DIE_X.
    vo.endX = int32_t(userView->x()), vo.endY = int32_t(userView->y());
    userView->setX(DIE_X);
    // A tween still running on the player would otherwise go on moving the hidden body away from
    // DIE_X.
    rt::Tween::killTweensOf(userView);
    userView->addBuffOfType(BuffVO::IS_DIE);
    SoundManager::playUserDied();
    // 3. The HUD tells the last heart by the count before this death.
    auto& hud = ViewManager::passScenePanel;
    if (hud) hud->loseHP();
    // With one heart left, the HUD is told while the count is 1, then the count becomes 0 and the
    // offer at the end of this method is shown.
    --vo.currentHP;
    // 4.
    userView->removeEventListener(UserViewEvent::USER_MOVING, this, &PassSceneView::userMovingHandler);
    // The flag keeps a single registration over several deaths in one level; endGame removes the
    // listener and resets the flag.
    if (hud && !_listeningRelive) {
        hud->addEventListener(PassScenePanelEvent::USER_RELIVE, this, &PassSceneView::hpRelive);
        _listeningRelive = true;
    }
    // 5.
    if (vo.currentHP <= 0) showNoHeartsOffer();
}

void PassSceneView::hpRelive(rt::Event&) {
    // The HUD's event can arrive after endGame has cleared _levelRunning, and the player must not
    // be put back into a finished level.
    if (!userView || !_levelRunning) return;
    userView->removeBuffOfType(BuffVO::IS_DIE);
    createUserView();
}
