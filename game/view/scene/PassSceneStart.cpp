// The offer that opens every level (the first-level story, the one-time card gift of level 4, or the
// transform card with its mini button), and the free transform of level 0. The clock stands while an
// offer is open; its answer starts it again.
#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanelEvent.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"

namespace {
// Compared with the level's itemID, so these are IDs and not positions in a list.
constexpr int32_t FIRST_LEVEL = 0, GIFT_LEVEL = 4;
constexpr double GIFT_SKILL_RATE = 0.1;
constexpr int32_t GIFT_SKILL_BUBBLES = 50;
// The panel clip itself becomes the button: at scale 0.15 a clip 400 wide ends up 60 wide.
constexpr double MINI_SCALE = 0.15, MINI_X = 980, MINI_Y = 700, MINI_SECONDS = 0.6;
const std::string GIFT_TALK =
    "恭喜您掌握了吃鱼的基本要领，作为奖励本关会有大量魔法卡刷出，<font color='#ffff00'>仅此一次</font>机会哦！";
}  // namespace

// The clock stops before the choice, so each path that leads into play has to start it again.
// Exactly one offer is taken: level 0 with no cleared level gets the story, level 4 with the gift
// still open gets the cards, and any other case, such as a replay of level 4, falls through to the
// transform card. userView and passVO must be set.
void PassSceneView::startOffer() {
    FrameManager::stop();
    UserVO& vo = *userView->vo;
    const int32_t id = passVO->itemID;
    if (id == FIRST_LEVEL && vo.passList.length() == 0) {
        startStory();
        return;
    }
    if (id == GIFT_LEVEL && vo.getSkillCardGift == 0) {
        // The flag is set and saved before the talk opens, so leaving the level in the middle of
        // it does not bring the gift back.
        vo.getSkillCardGift = 1;
        if (const auto& data = ModelManager::dataCenterProxy()) data->saveData();
        if (auto& npc = ViewManager::npcPanel) {
            npc->showPanel(GIFT_TALK);
            npc->addEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::npcGoonHandler);
        }
        // The higher drop rate and the larger card limit are in place before the talk is answered,
        // so they hold from the first moment of play.
        if (AIManager::dropAI) AIManager::dropAI->setMakeSkillRate(GIFT_SKILL_RATE);
        vo.passGetSkillNumMax = GIFT_SKILL_BUBBLES;
        return;
    }
    auto& panel = ViewManager::changeBigFishPanel;
    // Without the panel there is nothing to answer, so play starts at once.
    if (!panel) {
        gameGoon();
        return;
    }
    panel->showPanel(false, vo.topLevelCardNum);
    // These two listeners stay on after the answer, because the mini button reopens the same panel
    // and needs them again. removeOfferListeners takes them off.
    panel->addEventListener(ChangeBigFishPanelEvent::USE_CHANGE_BIG, this, &PassSceneView::useChangeBigHandler);
    panel->addEventListener(ChangeBigFishPanelEvent::CANCEL_CHANGE_BIG, this, &PassSceneView::cancelChangeBigHandler);
}

// The gift's go-on starts play once: a later "npcGoon" (the magic page's guide) must not start it again.
void PassSceneView::npcGoonHandler(rt::Event&) {
    if (auto& npc = ViewManager::npcPanel) npc->removeEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::npcGoonHandler);
    gameGoon();
}

void PassSceneView::gameGoon() {
    FrameManager::start();
    startMovie();
    // Only a common level introduces its first monster kind here.
    if (passVO && passVO->config && passVO->config->type == TYPE_COMMON_LEVEL) showMonsterKind(0);
}

// Serves the opening offer and every later use through the mini button. The clock runs again
// before the change to level 3, and the panel then shrinks back into its corner.
void PassSceneView::useChangeBigHandler(rt::Event&) {
    auto& panel = ViewManager::changeBigFishPanel;
    if (panel && panel->mc()) PopManager::remove(panel->mc().get());
    FrameManager::start();
    --userView->vo->topLevelCardNum;
    ++_outcome.cardsUsed;
    changeLevel3();
    shrinkToMiniButton();
}

// Declining costs no card and leaves the body level alone; the panel still shrinks, so the offer
// stays within reach.
void PassSceneView::cancelChangeBigHandler(rt::Event&) {
    auto& panel = ViewManager::changeBigFishPanel;
    if (panel && panel->mc()) PopManager::remove(panel->mc().get());
    FrameManager::start();
    if (passVO->config->type == TYPE_COMMON_LEVEL) showMonsterKind(0);
    shrinkToMiniButton();
}

void PassSceneView::shrinkToMiniButton() {
    auto& panel = ViewManager::changeBigFishPanel;
    if (!panel || !panel->mc()) return;
    auto clip = panel->mc();
    // The panel's own buttons are switched off, so a click during the shrink cannot answer the
    // offer, and afterwards it lands on the clip as a whole.
    clip->setMouseChildren(false);
    rt::Tween::to(clip, MINI_SECONDS, {{"scaleX", MINI_SCALE}, {"scaleY", MINI_SCALE}, {"x", MINI_X}, {"y", MINI_Y}},
                  {.onComplete = [this] { hideChangeBigPanelTweenEnd(); }, .owner = this});
}

void PassSceneView::hideChangeBigPanelTweenEnd() {
    auto& panel = ViewManager::changeBigFishPanel;
    if (!panel || !panel->mc()) return;
    // The click is attached only when the tween has ended, so the panel cannot be reopened while
    // it is still moving.
    panel->mc()->addEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::showChangeBigFishPanel);
}

void PassSceneView::showChangeBigFishPanel(rt::Event&) {
    auto& panel = ViewManager::changeBigFishPanel;
    // The catch and its talk hold the clock: the mini button must not restart it under them.
    if (!panel || !panel->mc() || miniButtonLocked || !_levelRunning) return;
    FrameManager::stop();
    panel->showPanel(false, userView->vo->topLevelCardNum);
    // Undoes what shrinkToMiniButton did: the inner buttons react again, and the click listener
    // goes, so pressing a button in the open panel does not also count as a click on the mini
    // button. The next shrink attaches it anew.
    panel->mc()->setMouseChildren(true);
    panel->mc()->removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::showChangeBigFishPanel);
}

void PassSceneView::showFreeTransform() {
    FrameManager::stop();
    removeAllScoreTip();
    auto& panel = ViewManager::changeBigFishPanel;
    // The transform is free and has no refusal, so without a panel it is simply carried out and
    // the clock goes on.
    if (!panel) {
        FrameManager::start();
        changeLevel3();
        return;
    }
    panel->showPanel(true);
    panel->addEventListener(ChangeBigFishPanelEvent::FREE_USE_CHANGE_BIG, this, &PassSceneView::freeUseChangeBigHandler);
}

void PassSceneView::freeUseChangeBigHandler(rt::Event&) {
    auto& panel = ViewManager::changeBigFishPanel;
    if (panel) {
        // The listener is added on each showing, so it is removed with the answer. This panel
        // closes outright and does not shrink into the mini button.
        panel->removeEventListener(ChangeBigFishPanelEvent::FREE_USE_CHANGE_BIG, this, &PassSceneView::freeUseChangeBigHandler);
        panel->closePanel();
    }
    FrameManager::start();
    changeLevel3();
}

// The scene's listeners on the panels go when it leaves the level.
void PassSceneView::removeOfferListeners() {
    // Both continue handlers are removed, the gift's and the learning guide's, since either may be
    // waiting when the level ends.
    if (auto& npc = ViewManager::npcPanel) {
        npc->removeEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::npcGoonHandler);
        npc->removeEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::learnGoonHandler);
    }
    // Drops the stored continuation with whatever it captured, so it cannot resume a level that
    // has been left.
    _learnGoon = nullptr;
    if (auto& panel = ViewManager::changeBigFishPanel) {
        panel->removeEventListener(ChangeBigFishPanelEvent::USE_CHANGE_BIG, this, &PassSceneView::useChangeBigHandler);
        panel->removeEventListener(ChangeBigFishPanelEvent::CANCEL_CHANGE_BIG, this, &PassSceneView::cancelChangeBigHandler);
        panel->removeEventListener(ChangeBigFishPanelEvent::FREE_USE_CHANGE_BIG, this, &PassSceneView::freeUseChangeBigHandler);
        if (panel->mc()) {
            panel->mc()->removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::showChangeBigFishPanel);
            // Stops a shrink still under way; its end would otherwise attach the click listener
            // again after it was removed here.
            rt::Tween::killTweensOf(panel->mc());
        }
    }
}
