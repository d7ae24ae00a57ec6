#include "dev/BossAnswers.h"

#include "core/manager/ViewManager.h"
#include "dev/StageTap.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"

bool BossAnswers::answer(PassSceneView& scene) {
    auto& panel = ViewManager::catchBossPanel;
    if (panel && panel->visible() && panel->mc() && panel->mc()->stage()) {
        if (!Alert::items().empty()) {
            // The gold was short: the refusal is closed and the free catch taken.
            _refused = true;
            return tapOnStage(Alert::items().back()->middleBtn_mc);
        }
        // Tapped through the stage as a finger would, so the pop-up mask and the panel's own locks hold.
        return tapOnStage(moneyCatch && !_refused ? panel->moneyCatch_btn : panel->coinCatch_btn);
    }
    if (scene.waitingAfterCatchTap()) {
        clickOn(scene);
        return true;
    }
    if (auto& bubble = ViewManager::movieTalkTipView; bubble && bubble->waitingForClick()) {
        clickOn(rt::stage());
        return true;
    }
    return false;
}
