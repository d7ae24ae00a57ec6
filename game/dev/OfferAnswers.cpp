#include "dev/OfferAnswers.h"

#include "core/manager/ViewManager.h"
#include "model/vo/UserVO.h"
#include "runtime/display/MouseEvent.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"

namespace {

bool tap(const rt::MovieClipPtr& button) {
    if (!button || !button->visible() || !button->stage()) return false;
    rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
    button->dispatchEvent(click);
    return true;
}

bool open(const rt::MovieClipPtr& clip) { return clip && clip->stage() && clip->mouseChildren(); }

}  // namespace

bool OfferAnswers::answer(PassSceneView& scene) {
    if (!Alert::items().empty()) {
        auto box = Alert::items().back();
        const bool noHearts = scene.userView && scene.userView->vo && scene.userView->vo->currentHP <= 0;
        const bool yes = (noHearts ? relive : buyTime) && !_refused;
        if (!box->action2 && box->html.find("无法") != std::string::npos) _refused = true;
        // A box with one button (a gift, a refusal) has only its first.
        auto action = box->action2 && !yes ? box->action2 : box->action1;
        if (action) action();
        return true;
    }
    if (auto& npc = ViewManager::npcPanel; npc && open(npc->mc())) return tap(npc->goon_btn);
    // The first-level story: a tap on the field for each line that waits for one.
    if (scene.storyWaiting()) {
        rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        scene.dispatchEvent(click);
        return true;
    }
    if (auto& panel = ViewManager::changeBigFishPanel; panel && open(panel->mc())) {
        if (tap(panel->freeUse_btn)) return true;
        return tap(useTransform ? panel->use_btn : panel->cancel_btn);
    }
    return false;
}
