/*
 * Each call goes to its hook when set, otherwise to the registered player view, and does nothing
 * when neither exists.
 */
#include "view/ui/panel/PanelLinks.h"

#include "core/manager/ViewManager.h"
#include "view/scene/role/UserView.h"

void PanelLinks::playerStartMove() {
    if (startMove) startMove();
    else if (ViewManager::userView) ViewManager::userView->startMove();
}

void PanelLinks::playerLoad(const std::string& url, double scale) {
    if (loadPlayer) loadPlayer(url, scale);
    else if (ViewManager::userView) ViewManager::userView->init(url, scale);
}
