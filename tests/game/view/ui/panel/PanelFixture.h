#pragma once
// The UI shell on the generated skin of the build tree, with the real shared symbols (uiSkin and
// globalAsset), a fresh player record in memory, a sea behind, the game clock running, and in the
// registry the home scene (not entered: its wave plays until stopped) and the player fish on the stage.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/PackLibrary.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Folders.h"
#include "view/ui/MainUI.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanelEvent.h"

namespace paneltest {

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct PanelFixture : standin::ToolkitTest {
    std::shared_ptr<MainUI> ui = std::make_shared<MainUI>();
    rt::MovieClipPtr root;
    std::shared_ptr<UserVO> user = std::make_shared<UserVO>();
    std::shared_ptr<MainSceneView> homeScene;
    std::shared_ptr<UserView> fish;

    void SetUp() override {
        ToolkitTest::SetUp();
        SymbolSource::resetForTests();
        rt::Symbols::resetForTests();
        rt::MovieClipPtr skin;
        for (const char* name : {"uiSkin", "globalAsset"}) {
            auto lib = registerPackLibrary(name);
            ASSERT_TRUE(lib);
            if (std::string(name) == "uiSkin") root = lib->makeRoot();
        }
        auto sea = std::make_shared<rt::Sprite>();
        sea->graphics().beginFill(0x1C6EA4);
        sea->graphics().drawRect(0, 0, 1024, 768);
        stage().addChild(sea);
        stage().addChild(root);
        ui->setSkin(root);
        ModelManager::dataCenterProxy()->userVO(user);
        ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
        homeScene = ViewManager::mainSceneView = std::make_shared<MainSceneView>();
        fish = ViewManager::userView = std::make_shared<UserView>();
        fish->vo = user;
        stage().addChild(fish);
        FrameManager::start();
    }
    void TearDown() override {
        ViewManager::releaseAll();
        MainUI::resetForTests();
        if (fish) fish->stopMove(), fish->removeFromParent();
        homeScene.reset(), fish.reset();
        ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }

    bool onStage(const rt::DisplayObjectPtr& o) const { return o && o->stage(); }
    // The home scene's wave plays while the scene moves; a menu over it stops it.
    bool homeSceneMoving() const { return homeScene->wave() && homeScene->wave()->isPlaying(); }
    // Whether the player fish steers by the joystick (the mode it last armed was 3).
    bool steersByJoystick() const {
        const auto& aim = ViewManager::aimingCirclePanel;
        return aim && aim->hasEventListener(AimingCirclePanelEvent::AIM_CHANGING);
    }
    // Settles every tween and move, as a second of display frames does.
    void settle() { frames(45); }
    void tapNamed(const rt::DisplayObjectPtr& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        tapOn(*o);
    }
};

}  // namespace paneltest
