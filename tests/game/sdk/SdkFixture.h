#pragma once
// The service SDK in folders of its own: a fresh documents folder, a manual clock for display
// frames, the stand-ins fresh, every address unset, requests timed out quickly, the browser recorded
// and the debug log captured. The web runs on the real clock: helpers wait a bounded time for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/Library.h"
#include "runtime/assets/Picture.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/device/Browser.h"
#include "runtime/device/Device.h"
#include "runtime/device/Folders.h"
#include "runtime/device/Settings.h"
#include "runtime/device/WebLoader.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/BaiduAds.h"
#include "runtime/device/services/Leaderboard.h"
#include "runtime/device/services/ShareSheet.h"
#include "runtime/device/Files.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/AnalysisManager.h"
#include "sdk/GameCenterManager.h"
#include "sdk/PopManager.h"
#include "sdk/SdkRequest.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/adManager/AdManager.h"
#include "sdk/adManager/MyAdManager.h"
#include "tool/manager/SymbolSource.h"
#include "support/ScratchDir.h"

namespace sdktest {

inline const char* const LINUX = "Linux 6.1.0-13-amd64";

struct SdkFixture : testing::Test {
    std::filesystem::path docs;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::unique_ptr<rt::LogCapture> log;
    std::vector<std::string> opened;  // addresses the browser was asked to open

    void SetUp() override {
        docs = scratchDir("kp-sdk");
        std::filesystem::create_directories(docs);
        rt::Folders::setDataDir(docs);
        rt::setClock(clock);
        resetAll();
        device(LINUX, "en");
        sdk::SdkRequest::timeoutMs = 3000;
        rt::Browser::setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        log = std::make_unique<rt::LogCapture>();
        rt::setLogEcho(std::getenv("KP_TEST_LOG") != nullptr);
    }
    void TearDown() override {
        resetAll();
        rt::Web::shutdown();
        rt::Browser::setLauncher(nullptr);
        sdk::SdkRequest::timeoutMs = 10'000;
        rt::Random::reset();
        rt::setClock(nullptr);
        rt::Folders::resetForTests();
        rt::setLogEcho(true);
        log.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    static void resetAll() {
        MyAdManager::resetForTests();
        ShareManager::resetForTests();
        AdManager::resetForTests();
        AnalysisManager::resetForTests();
        GameCenterManager::resetForTests();
        SystemManager::resetForTests();
        sdk::PopManager::resetForTests();
        rt::AdMobAds::resetForTests();
        rt::BaiduAds::resetForTests();
        rt::Leaderboard::resetForTests();
        rt::ShareSheet::resetForTests();
        rt::Settings::resetForTests();
        rt::Tween::resetForTests();
        rt::Later::resetForTests();
        rt::Stage::reset();
        rt::Symbols::resetForTests();
    }
    static void device(const std::string& osName, const std::string& language) {
        rt::Capabilities c;
        c.osName = osName;
        c.language = language;
        c.screenWidth = 1920, c.screenHeight = 1080, c.screenDpi = 96;
        c.appVersion = "1.0.0";
        rt::Device::setCapabilities(c);
    }

    // One display frame on the manual clock.
    void frame() {
        clock->stepFrame();
        rt::FrameHooks::runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Display frames until the condition holds, giving the web up to maxMs of real time.
    bool until(const std::function<bool()>& done, int maxMs = 5000) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(maxMs)) return false;
            rt::Web::poll(5);
            frame();
        }
        return true;
    }
    // Until every request has ended, and one frame more for what their listeners started.
    bool settle(int maxMs = 5000) {
        bool ok = until([] { return rt::Web::active() == 0; }, maxMs);
        frame();
        return ok;
    }

    // The built asset pack's libraries, in the shared space, as the game has them after loading.
    static void loadPack(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string error;
            auto bytes = rt::Files::read(rt::Folder::App, std::string(name) + ".kpa");
            ASSERT_TRUE(bytes) << name;
            auto lib = rt::Library::read(name, *bytes, error);
            ASSERT_TRUE(lib) << name << ": " << error;
            rt::Symbols::add(lib);
        }
    }
    // What the game shows before its home screen exists: the launch picture and the loading panel
    // with its bar at 90 %.
    static void homeBackdrop() {
        std::string error;
        auto bytes = rt::Files::read(rt::Folder::App, "KelpavorMain_BgImg.jpg");
        ASSERT_TRUE(bytes);
        auto bg = std::make_shared<rt::Bitmap>(rt::decodePicture(*bytes, error), "auto", true);
        bg->setWidth(rt::Stage::WIDTH), bg->setHeight(rt::Stage::HEIGHT);
        rt::stage().addChild(bg);
        auto panel = rt::Symbols::makeClip("LoadingPanel_mc");
        ASSERT_TRUE(panel);
        rt::stage().addChild(panel);
        auto bar = panel->getChildByNameAs<rt::DisplayObjectContainer>("bar_mc");
        if (auto fill = bar ? bar->getChildByName("mask_mc") : nullptr) fill->setWidth(256.5);
    }
    static void tap(double x, double y) {
        rt::stage().pointerDown(x, y);
        rt::stage().pointerUp(x, y);
    }
    // The stage drawn on the CPU, as a PNG in the build tree's screens/ folder.
    static std::string screenshot(const std::string& name) {
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, rt::stage());
        std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
        std::string path = std::string(KP_BINARY_DIR) + "/screens/" + name + ".png";
        EXPECT_TRUE(shot.writePng(path));
        return path;
    }

    // The ids AdManager::init is handed.
    static void initAdManager() {
        AdManager::instance()->init(21, "baiduIos", "baiduAndroid", "admobIosBanner", "admobIosInterstitial",
                                    "admobAndroidBanner", "admobAndroidInterstitial");
    }
};

}  // namespace sdktest
