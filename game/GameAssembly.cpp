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
#include "view/ui/panel/passEnter/PassStart.h"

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
    // The level map's and the card's way into a level now reach the scene.
    std::weak_ptr<PassSceneView> scene = ViewManager::passSceneView;
    if (PassStart::sceneBD()) ViewManager::passSceneView->sceneBD = PassStart::sceneBD();
    PassStart::setLevelScene(
        [scene](const rt::BitmapDataPtr& bd) {
            if (auto s = scene.lock()) s->sceneBD = bd;
        },
        [scene](int32_t passID) {
            if (auto s = scene.lock()) s->createScene(passID);
        });
    ViewManager::userView = std::make_shared<UserView>();
    rt::trace("5:" + std::to_string(rt::getTimer()));
}
