#include "GameAssembly.h"

#include "core/ai/AIManager.h"
#include "core/manager/ViewManager.h"
#include "runtime/display/Stage.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

void GameAssembly::makeLongLivedObjects() {
    if (!ViewManager::passScenePanel) ViewManager::passScenePanel = std::make_shared<PassScenePanel>();
    if (!ViewManager::buffTipPanel) ViewManager::buffTipPanel = std::make_shared<BuffTipPanel>();
    if (!ViewManager::aimingCirclePanel) ViewManager::aimingCirclePanel = std::make_shared<AimingCirclePanel>();
    // The floating tips start with the UI shell; until it exists they float on the stage.
    TextTipManager::init(rt::Stage::instance());
    AIManager::init();
    ViewManager::movieTalkTipView = std::make_shared<MovieTalkTipView>();
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    ViewManager::passSceneView = std::make_shared<PassSceneView>();
    ViewManager::userView = std::make_shared<UserView>();
}
