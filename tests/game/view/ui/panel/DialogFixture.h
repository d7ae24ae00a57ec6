#pragma once
// The in-level panels on the generated skin: its root on the stage and made into the shell's panels in
// the level's mode, the global asset library beside it, a fresh player record, the SDK's stand-ins
// fresh and a documents folder of the test's own. The manual clock steps display frames; the game clock
// runs unless a test stops it, as a caller of a dialog does.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileBytes.h"
#include "support/PackLibrary.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Picture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Device.h"
#include "runtime/device/Folders.h"
#include "runtime/device/Settings.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/BaiduAds.h"
#include "runtime/device/services/ShareSheet.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/BasePanel.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "view/ui/component/PicNumView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "support/ScratchDir.h"

namespace dialogtest {

struct DialogTest : standin::ToolkitTest {
    rt::MovieClipPtr root;
    std::shared_ptr<MainUI> ui = std::make_shared<MainUI>();
    std::shared_ptr<UserVO> user = std::make_shared<UserVO>();
    std::filesystem::path docs;
    // Whether the HUD's gold counter was redrawn since markHudMoney.
    static constexpr int HUD_MARK = 876543;
    void markHudMoney() { ViewManager::passScenePanel->moneyNum()->setNum(HUD_MARK); }
    bool hudMoneyRedrawn() const { return ViewManager::passScenePanel->moneyNum()->shown() != std::to_string(HUD_MARK); }

    void SetUp() override {
        ToolkitTest::SetUp();
        docs = scratchDir("kp-dialogs");
        std::filesystem::create_directories(docs);
        rt::Folders::setDataDir(docs);
        resetServices();
        SymbolSource::resetForTests();  // the generated pack's symbols
        rt::Symbols::resetForTests();
        rt::LibraryPtr skin;
        for (const char* name : {"uiSkin", "globalAsset"}) {
            auto lib = registerPackLibrary(name);
            ASSERT_TRUE(lib);
            if (!skin) skin = lib;
        }
        root = skin->makeRoot();
        stage().addChild(root);
        ui->setSkin(root);
        MainUI::setPassMode();
        ModelManager::dataCenterProxy()->userVO(user);
        // The HUD holds the player as start-up gives it; its gold counter shows what it last drew.
        DataCenterProxyEvent ready(DataCenterProxyEvent::GET_INIT_DATA);
        ModelManager::dataCenterProxy()->dispatchEvent(ready);
        FrameManager::start();
    }
    void TearDown() override {
        ViewManager::releaseAll();
        MainUI::resetForTests();
        ModelManager::dataCenterProxy()->userVO(std::make_shared<UserVO>());
        ModelManager::configProxy()->passConfigDic.clear();
        resetServices();
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    static void resetServices() {
        DelayedCallBackUtil::resetForTests();
        ShareManager::resetForTests();
        AdManager::resetForTests();
        SystemManager::resetForTests();
        UMAnalyticsManager::instance().resetForTests();
        rt::AdMobAds::resetForTests();
        rt::BaiduAds::resetForTests();
        rt::ShareSheet::resetForTests();
        rt::Settings::resetForTests();
    }
    // The sea picture behind the dialogs, standing in for the level.
    void seaBehind() {
        std::string error;
        auto sea = rt::decodePicture(fileBytes(rt::Folders::appDir() / "KelpavorMain_BgImg.jpg"), error);
        ASSERT_TRUE(sea) << error;
        stage().addChildAt(std::make_shared<rt::Bitmap>(sea), 0);
    }
    // A tap in the middle of what a child covers on the stage.
    void tapOn(const rt::DisplayObjectPtr& o) {
        ASSERT_TRUE(o);
        ToolkitTest::tapOn(*o);
    }
    // Taps the newest alert's shown button of that label.
    void answerAlert(const std::string& label) {
        ASSERT_FALSE(Alert::items().empty());
        frames(1);
        const auto& box = *Alert::items().back();
        for (const auto& b : {box.leftBtn_mc, box.middleBtn_mc, box.rightBtn_mc}) {
            auto text = b->getChildByNameAs<rt::TextField>("text_txt");
            if (b->visible() && text && text->text() == label) {
                ToolkitTest::tapOn(*b->getChildByName("bg_mc"));
                return;
            }
        }
        ADD_FAILURE() << "no button " << label;
    }
    bool attached(const BasePanel& p) const { return p.mc() && p.mc()->stage(); }
};

}  // namespace dialogtest
