#pragma once
// The UI shell on the generated skin of the build tree, with the real shared symbols (uiSkin and
// globalAsset), a fresh player record in memory, a sea behind, the game clock running and the links to
// the views built elsewhere recording their calls.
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
#include "view/ui/panel/PanelLinks.h"
#include "view/ui/panel/SceneLinks.h"

namespace paneltest {

struct PanelFixture : standin::ToolkitTest {
    std::shared_ptr<MainUI> ui = std::make_shared<MainUI>();
    rt::MovieClipPtr root;
    std::shared_ptr<UserVO> user = std::make_shared<UserVO>();
    std::vector<std::string> calls;  // the links' calls, in order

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
        auto link = [this](const std::string& name) { return [this, name] { calls.push_back(name); }; };
        PanelLinks::startHomeScene = link("startHomeScene");
        PanelLinks::stopHomeScene = link("stopHomeScene");
        PanelLinks::startLevelMovie = link("startLevelMovie");
        PanelLinks::startMove = [this] { calls.push_back("startMove " + std::to_string(ConfigProxy::controlMode)); };
        SceneLinks::updateMoney = link("updateHudMoney");
        PanelLinks::updateHudCoin = link("updateHudCoin");
        PanelLinks::loadPlayer = [this](const std::string& url, double scale) {
            calls.push_back("loadPlayer " + url + " " + std::to_string(scale).substr(0, 3));
        };
        FrameManager::start();
    }
    void TearDown() override {
        ViewManager::releaseAll();
        MainUI::resetForTests();
        PanelLinks::resetForTests();
        SceneLinks::resetForTests();
        ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }

    bool onStage(const rt::DisplayObjectPtr& o) const { return o && o->stage(); }
    // Settles every tween and move, as a second of display frames does.
    void settle() { frames(45); }
    void tapNamed(const rt::DisplayObjectPtr& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        tapOn(*o);
    }
};

}  // namespace paneltest
