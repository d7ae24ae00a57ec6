#include "view/ui/panel/passEnter/PassStart.h"

#include "core/manager/ViewManager.h"
#include "runtime/core/Log.h"
#include "view/scene/MainSceneView.h"
#include "view/ui/MainUI.h"

void PassStart::setSceneBD(const rt::BitmapDataPtr& bd) {
    if (_sceneBDFn) _sceneBDFn(bd);
    else _sceneBD = bd;
}

void PassStart::startPass(int32_t passID) {
    MainUI::setPassMode();
    if (ViewManager::mainSceneView) ViewManager::mainSceneView->removeSelf();
    if (_createSceneFn) _createSceneFn(passID);
    else rt::trace("关卡场景尚未接入，关卡 " + std::to_string(passID) + " 未开始");
}

void PassStart::setLevelScene(SceneBDFn sceneBD, CreateSceneFn createScene) {
    _sceneBDFn = std::move(sceneBD);
    _createSceneFn = std::move(createScene);
}

void PassStart::resetForTests() {
    _sceneBDFn = nullptr;
    _createSceneFn = nullptr;
    _sceneBD.reset();
}
