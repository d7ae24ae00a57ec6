#include "dev/OfferAnswers.h"

#include "core/manager/ViewManager.h"
#include "dev/StageTap.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "tool/manager/PopManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/petList/SkillPage.h"

namespace {

bool onStage(const rt::MovieClipPtr& clip) { return clip && clip->stage() && clip->visible(); }

// A modal panel that is up: its mask is under it (the transform offer shrunk to its mini button has none).
bool modalUp(const rt::MovieClipPtr& clip) { return onStage(clip) && PopManager::maskOf(clip.get()); }

}  // namespace

bool OfferAnswers::answer(PassSceneView& scene) {
    if (!Alert::items().empty()) {
        auto box = Alert::items().back();
        // The transform offer without cards: buy five when using; short of gold, the offer is cancelled.
        if (box->html == ChangeBigFishPanel::BUY_QUESTION) return tapOnStage(box->leftBtn_mc);
        if (box->html == ChangeBigFishPanel::NO_MONEY_TIP) {
            _noCards = true;
            return tapOnStage(box->middleBtn_mc);
        }
        const bool noHearts = scene.userView && scene.userView->vo && scene.userView->vo->currentHP <= 0;
        const bool yes = (noHearts ? relive : buyTime) && !_refused;
        if (!box->action2 && box->html.find("无法") != std::string::npos) _refused = true;
        // One button stands in the middle; of two, the first is on the left and the second on the right.
        if (!box->action2) return tapOnStage(box->middleBtn_mc);
        return tapOnStage(yes ? box->leftBtn_mc : box->action3 ? box->middleBtn_mc : box->rightBtn_mc);
    }
    if (auto& result = ViewManager::passResultPanel; result && onStage(result->mc())) return tapOnStage(result->exit_btn);
    if (answerMagicPage()) return true;
    if (auto& card = ViewManager::learnSkillPanel; card && onStage(card->mc())) return tapOnStage(card->openSkill_btn);
    if (auto& npc = ViewManager::npcPanel; npc && modalUp(npc->mc())) return tapOnStage(npc->goon_btn);
    // The first-level story: a tap on the field for each line that waits for one.
    if (scene.storyWaiting()) {
        clickOn(scene);
        return true;
    }
    if (auto& panel = ViewManager::changeBigFishPanel; panel && modalUp(panel->mc())) {
        if (panel->freeUse_btn && panel->freeUse_btn->visible()) return tapOnStage(panel->freeUse_btn);
        return tapOnStage(useTransform && !_noCards ? panel->use_btn : panel->cancel_btn);
    }
    return false;
}

// The learning mode: learn (the button takes taps once the carousel has settled on the magic), then close
// once the magic is learned or the store has refused it a few times.
bool OfferAnswers::answerMagicPage() {
    auto& screen = ViewManager::petListPanel;
    if (!screen || !onStage(screen->mc())) {
        _learnTaps = 0;
        return false;
    }
    SkillPage& page = screen->skillPage();
    if (!page.learning()) return false;
    const auto& magic = page.learningSkill();
    const bool learned = magic && magic->level > 0;
    if (!learned && _learnTaps < LEARN_TRIES) {
        if (!tapOnStage(page.openSkill_btn)) return false;
        ++_learnTaps;
        return true;
    }
    if (!learned && page.openSkill_btn && !page.openSkill_btn->mouseEnabled()) return false;  // still asking
    return tapOnStage(screen->close_btn);
}
