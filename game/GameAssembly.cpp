#include "GameAssembly.h"

#include "KelpavorMain.h"
#include "core/ai/AIManager.h"
#include "core/manager/ViewManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"

void GameAssembly::makeLongLivedObjects(KelpavorMain& main, const rt::MovieClipPtr& skinRoot) {
    rt::trace("4:" + std::to_string(rt::getTimer()));
    if (skinRoot) main.addChild(skinRoot);
    auto shell = std::make_shared<MainUI>();
    shell->setSkin(skinRoot);
    AIManager::init();
    ViewManager::mainUI = shell;
    ViewManager::movieTalkTipView = std::make_shared<MovieTalkTipView>();
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    ViewManager::passSceneView = std::make_shared<PassSceneView>();
    ViewManager::userView = std::make_shared<UserView>();
    rt::trace("5:" + std::to_string(rt::getTimer()));
}
