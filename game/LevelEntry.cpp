#include "LevelEntry.h"

#include <cstdio>

#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigGlobalVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/app/Application.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/passEnter/PassStart.h"

bool LevelEntry::canEnter(int32_t passID, std::string& why) {
    const auto& config = ModelManager::configProxy();
    auto row = config->passConfigDic.find(passID);
    if (row == config->passConfigDic.end() || !row->second) {
        why = "no level " + std::to_string(passID) + " in the workbook";
        return false;
    }
    if (!config->passDropAIConfigDic.count(passID)) {
        why = "level " + std::to_string(passID) + " has no drop row";
        return false;
    }
    return true;
}

void LevelEntry::chooseRole(int32_t role) {
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    const auto& global = ModelManager::configProxy()->globalConfigVO;
    if (!user || !global) return;
    const std::string girl = global->girlFileURL.value_or(""), boy = global->boyFileURL.value_or("");
    user->sex = role;
    user->userFileURL = role == LaunchOptions::BOY ? boy : girl;
    if (auto& view = ViewManager::userView) view->init(*user->userFileURL, UserVO::BODY2);
    RoleBuilder::removeBitmapData(role == LaunchOptions::BOY ? girl : boy, UserVO::BODY2);
}

void LevelEntry::enter(KelpavorMain& main, int32_t passID, int32_t role) {
    std::string why;
    if (!canEnter(passID, why)) {
        rt::trace("--level: " + why);
        std::fprintf(stderr, "kelpavor: --level: %s\n", why.c_str());
        LaunchOptions::exitCode = 1;
        rt::Application::quit();
        return;
    }
    if (auto& loading = ViewManager::loadingPanel_mc) loading->removeFromParent();
    if (auto picture = main.launchPicture()) picture->removeFromParent();
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (user && user->sex == -1) chooseRole(role);
    // As the level map hands over the background of the sea page the level is on, and as its card starts it.
    PassStart::setSceneBD(PassSceneView::seaBackground(passID));
    PassStart::startPass(passID);
}
