/*
 * Turns loaded libraries and player data into the running game, in steps that KelpavorMain calls
 * in order. The views are made and registered in ViewManager first, then prepareData hands them
 * the player record, and showFirstScreen picks the screen. The steps share no state of their own:
 * they meet through the static members of ViewManager and ModelManager.
 */
#include "GameAssembly.h"

#include "KelpavorMain.h"
#include "core/ai/AIManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigGlobalVO.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"

namespace {
void traceClock(const char* step) { rt::trace(std::string(step) + std::to_string(rt::getTimer())); }
}  // namespace

// skinRoot may be null, when the skin's content is no movie clip: nothing is added to the view
// then, but the shell and the other views are still made.
void GameAssembly::makeLongLivedObjects(KelpavorMain& main, const rt::MovieClipPtr& skinRoot) {
    traceClock("4:");
    if (skinRoot) main.addChild(skinRoot);
    auto shell = std::make_shared<MainUI>();
    shell->setSkin(skinRoot);
    AIManager::init();
    ViewManager::mainUI = shell;
    ViewManager::movieTalkTipView = std::make_shared<MovieTalkTipView>();
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    ViewManager::mainSceneView = std::make_shared<MainSceneView>();
    ViewManager::passSceneView = std::make_shared<PassSceneView>();
    ViewManager::userView = std::make_shared<UserView>();
    traceClock("5:");
}

void GameAssembly::prepareData(KelpavorMain& main) {
    if (auto& loading = ViewManager::loadingPanel_mc) loading->removeFromParent();
    main.dropLaunchPicture();
    traceClock("6:");
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    // KelpavorMain::inLevel reads the player's state through this vo; while it is null the game
    // counts as outside a level.
    if (ViewManager::userView) ViewManager::userView->vo = user;
    ModelManager::dataCenterProxy()->saveData();
    if (ViewManager::mainSceneView) ViewManager::mainSceneView->createMainScene();
    if (ViewManager::passEnterPanel) ViewManager::passEnterPanel->setUserData(user);
}

void GameAssembly::showFirstScreen() {
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (!user) return;
    if (ChooseRolePanel::needsChoice(*user)) {
        if (auto& choose = ViewManager::chooseRolePanel) {
            choose->setVisible(true);
            choose->setData(user);
        }
        // On this path the main panel isn't shown and no role is baked here, as the player has yet
        // to choose.
        return;
    }
    if (ViewManager::mainPanel) ViewManager::mainPanel->setVisible(true);
    prepareRole(*user);
}

// Does nothing without the global configuration, which names the role files.
void GameAssembly::prepareRole(const UserVO& user) {
    const auto& global = ModelManager::configProxy()->globalConfigVO;
    if (!global) return;
    const std::string girl = global->girlFileURL.value_or(""), boy = global->boyFileURL.value_or("");
    // Any value other than GIRL takes the boy's file.
    const bool isGirl = user.sex == ChooseRolePanel::GIRL;
    // BODY2 is no body level: the frames are baked at 1.7 and the view's scale stays as it is.
    if (ViewManager::userView) ViewManager::userView->init(isGirl ? girl : boy, UserVO::BODY2);
    // The same test with the files swapped: for a girl, init gets the girl's file and the boy's
    // frames are dropped.
    RoleBuilder::removeBitmapData(isGirl ? boy : girl, UserVO::BODY2);
}
