/*
 * Takes a run straight into one level. The id is checked against the workbook tables before
 * anything is changed; then the save gets a role if it needs one, the role is prepared, the map is
 * turned and the level starts. A refused id sets the exit code and quits instead.
 */
#include "LevelEntry.h"

#include <cstdio>

#include "GameAssembly.h"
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
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passEnter/PassStart.h"

// Looks up with find and count, so asking never adds a row. A key with an empty row counts as
// missing, and a level needs its drop row as well.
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

// Sex and role file are set together so that they agree; a role other than BOY gets the girl's
// file. Without a user or the global row nothing changes.
void LevelEntry::chooseRole(int32_t role) {
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    const auto& global = ModelManager::configProxy()->globalConfigVO;
    if (!user || !global) return;
    user->sex = role;
    user->userFileURL = role == LaunchOptions::BOY ? global->boyFileURL : global->girlFileURL;
}

// A save that already has a role keeps it, whatever role is passed. The role is chosen before
// prepareRole, which is handed the same user. The sea is an integer division, so levels 0 to
// PASS_PER_SEA - 1 all give sea 0.
void LevelEntry::enter(int32_t passID, int32_t role) {
    std::string why;
    if (!canEnter(passID, why)) {
        rt::trace("--level: " + why);
        std::fprintf(stderr, "kelpavor: --level: %s\n", why.c_str());
        LaunchOptions::exitCode = 1;
        rt::Application::quit();
        return;
    }
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (!user) return;
    if (ChooseRolePanel::needsChoice(*user)) chooseRole(role);
    GameAssembly::prepareRole(*user);
    // The map turns to the level's sea as a portal turns it, so its background is the level's and the
    // map stands ready behind the level.
    if (auto& map = ViewManager::passEnterPanel) map->showSea(passID / PassEnterPanel::PASS_PER_SEA);
    PassStart::startPass(passID);
}
