#include "GameAssembly.h"

#include "view/ui/MainUI.h"
#include "runtime/display/MovieClip.h"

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

void GameAssembly::makeLongLivedObjects(rt::DisplayObjectContainer& mainView, const rt::DisplayObjectPtr& skinContent) {
    // The skin's root over the launch picture and the loading panel; the shell takes its panels out of
    // it, and its panels hear of the player data before the application does.
    auto skin = std::dynamic_pointer_cast<rt::MovieClip>(skinContent);
    if (skin) mainView.addChild(skin);
    auto ui = std::make_shared<MainUI>();
    ui->setSkin(skin);
    AIManager::init();
    ViewManager::mainUI = ui;
    ViewManager::movieTalkTipView = std::make_shared<MovieTalkTipView>();
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    ViewManager::passSceneView = std::make_shared<PassSceneView>();
    ViewManager::userView = std::make_shared<UserView>();
}
