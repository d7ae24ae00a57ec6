/*
 * Switches to level mode, takes the home scene away and starts the level. The background is
 * assigned before createScene, so the scene already has it while it is being built.
 */
#include "view/ui/panel/passEnter/PassStart.h"

#include "core/manager/ViewManager.h"
#include "runtime/core/Log.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "view/ui/MainUI.h"

void PassStart::startPass(int32_t passID) {
    MainUI::setPassMode();
    if (auto& home = ViewManager::mainSceneView) home->removeSelf();
    auto& scene = ViewManager::passSceneView;
    if (!scene) {
        rt::trace("没有关卡场景，关卡 " + std::to_string(passID) + " 未开始");
        return;
    }
    scene->sceneBD = _sceneBD;
    scene->createScene(passID);
}
