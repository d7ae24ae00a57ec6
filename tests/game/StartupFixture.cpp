/*
 * Runs the whole game without a window on a scratch copy of its files, frame by frame under a
 * clock the test controls. SetUp writes the app folder, clears the process-wide state and then
 * installs folders, clock, device and recorded services. The game starts only at launch(), so a
 * test can change settings or files in between. After that frame() drives everything, and the
 * waiting helpers are loops around it. TearDown drops the game first, clears the same state again
 * and deletes the folder.
 */
#include "StartupFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/assets/AssetFixture.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/device/Device.h"
#include "runtime/device/Folders.h"
#include "runtime/device/Settings.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/Analytics.h"
#include "runtime/device/services/BaiduAds.h"
#include "runtime/device/services/Leaderboard.h"
#include "runtime/device/services/LocalNotifications.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/AnalysisManager.h"
#include "sdk/GameCenterManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "sdk/adManager/MyAdManager.h"
#include "tool/manager/LoadersManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/ui/component/alert/Alert.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// Run both before and after a test, since these objects outlive the fixture. The player database
// is not among them, which is why SetUp skips when it already holds data.
void resetEverything() {
    rt::Stage::reset();
    FrameManager::resetForTests();
    rt::Tween::resetForTests();
    rt::Timers::resetForTests();
    rt::Later::resetForTests();
    rt::Symbols::resetForTests();
    rt::Settings::resetForTests();
    rt::Leaderboard::resetForTests();
    rt::Analytics::resetForTests();
    rt::AdMobAds::resetForTests();
    rt::BaiduAds::resetForTests();
    rt::LocalNotifications::resetForTests();
    UMAnalyticsManager::instance().resetForTests();
    SystemManager::resetForTests();
    GameCenterManager::resetForTests();
    AnalysisManager::resetForTests();
    AdManager::resetForTests();
    MyAdManager::resetForTests();
    LoadersManager::resetForTests();
    ViewManager::releaseAll();
    Alert::resetForTests();
    PopManager::resetForTests();
    SoundManager::resetForTests();
    SymbolSource::resetForTests();
}

// bar() finds the loading bar by the names bar_mc and mask_mc, so they must stay the same in both
// places.
const char* const SKIN = R"({"format": 1, "symbols": [
  {"name": "PanelBg", "type": "svg", "file": "art/panel.svg"},
  {"name": "BarFill", "type": "svg", "file": "art/bar.svg"},
  {"name": "LoadingBar", "type": "clip", "children": [{"name": "mask_mc", "symbol": "BarFill"}],
   "frames": [{"place": [{"child": "mask_mc"}]}]},
  {"name": "LoadingPanel_mc", "type": "clip",
   "children": [{"name": "bg", "symbol": "PanelBg"}, {"name": "bar_mc", "symbol": "LoadingBar"}],
   "frames": [{"place": [{"child": "bg", "x": 312, "y": 560}, {"child": "bar_mc", "x": 370, "y": 640}]}]}
]})";
}  // namespace

// A skip returns before root is set, and TearDown takes an empty root to mean there is nothing to
// undo.
void StartupFixture::SetUp() {
    // The player database is one object for the life of the process: a chain that reached it cannot
    // be run again here. ctest runs each test in a process of its own.
    if (ModelManager::dataCenterProxy()->hasInitData()) GTEST_SKIP() << "run each test in a process of its own (ctest does)";
    root = scratchDir("kp-startup");
    app = root / "app";
    docs = root / "docs";
    fs::create_directories(app / "data");
    fs::create_directories(docs);
    for (const char* f : {"kelpavor.xlsx", "kelpavor2.db"}) {
        const fs::path built = fs::path(KP_BINARY_DIR) / "app/data" / f;
        // A failed check leaves SetUp with root already set, so the scratch folder is still
        // removed.
        ASSERT_TRUE(fs::exists(built)) << "built with the game: " << built;
        fs::copy_file(built, app / "data" / f);
    }
    putLibrary(KelpavorMain::UI_SKIN);
    for (const std::string& name : KelpavorMain::LIBRARIES) putLibrary(name);
    putFile(KelpavorMain::BG_IMG, kpt::pictureOf(64, 48, 0xFF1E5A8C, true));

    // The reset comes before the folders, clock and services of this test are put in place.
    resetEverything();
    rt::Folders::setAppDir(app);
    rt::Folders::setDataDir(docs);
    clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    rt::Capabilities c;
    c.osName = "Linux 6.1.0-13-amd64";
    c.language = "en";
    c.screenWidth = 1920, c.screenHeight = 1080, c.screenDpi = 96;
    c.appVersion = "1.0.0";
    rt::Device::setCapabilities(c);
    services = std::make_shared<RecordedServices>();
    KelpavorServices::set(services);
    log = std::make_unique<rt::LogCapture>();
    // Captured lines are echoed when the variable exists, whatever its value.
    rt::setLogEcho(std::getenv("KP_TEST_LOG") != nullptr);
}

void StartupFixture::TearDown() {
    if (root.empty()) return;  // skipped
    // The stage and the fixture each hold the game, so both let go of it while the test's clock
    // and services are still installed. A test that never launched has no game here.
    if (game) game->removeFromParent();
    game.reset();
    resetEverything();
    KelpavorServices::set(nullptr);
    rt::setClock(nullptr);
    rt::Folders::resetForTests();
    rt::setLogEcho(true);
    log.reset();
    std::error_code ec;
    // With the error code given, a folder that cannot be deleted does not throw out of TearDown.
    fs::remove_all(root, ec);
}

// The path is relative to the app folder. Its parent folders are made first because opening a
// stream does not create them; an existing file is replaced, and the temporary stream has closed
// by the time this returns.
void StartupFixture::putFile(const std::string& path, const std::string& bytes) {
    fs::create_directories((app / path).parent_path());
    std::ofstream(app / path, std::ios::binary) << bytes;
}

void StartupFixture::removeFile(const std::string& path) { fs::remove(app / path); }

void StartupFixture::putLibrary(const std::string& name) {
    kpt::Files files;
    if (name == KelpavorMain::UI_SKIN) {
        files["library.json"] = SKIN;
        files["art/panel.svg"] = kpt::svgRect(400, 140, "#1d3f66");
        files["art/bar.svg"] = kpt::svgRect(285, 24, "#f5c542");
    } else {
        // The name is pasted into the JSON unescaped, so it must hold no quote or backslash. A
        // library called X offers the single symbol XArt.
        files["library.json"] = R"({"format": 1, "symbols": [{"name": ")" + name +
                                R"(Art", "type": "svg", "file": "art/a.svg"}]})";
        files["art/a.svg"] = kpt::svgRect(10, 10, "#ffffff");
    }
    putFile(rt::Loader::filePath(name), kpt::tarOf(files));
}

void StartupFixture::launch() {
    game = std::make_shared<KelpavorMain>();
    rt::stage().addChild(game);
}

// The clock steps after the work, so the first frame runs at the clock's starting time.
void StartupFixture::frame() {
    rt::FrameHooks::runFrame();
    clock->stepFrame();
}

// The condition is tested before each frame and once more after the last: a limit of 3 gives at
// most 3 frames and 4 tests, and a condition already true costs no frame.
bool StartupFixture::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

void StartupFixture::launchToEnd() {
    launch();
    // A failure here returns only from this helper; the calling test carries on unless it checks
    // for it.
    ASSERT_TRUE(runUntil([] { return ModelManager::dataCenterProxy()->hasInitData(); }));
    frame();
}

// Null until the loading panel exists with both nested children.
std::shared_ptr<rt::DisplayObject> StartupFixture::bar() const {
    auto panel = ViewManager::loadingPanel_mc;
    if (!panel) return nullptr;
    auto b = panel->getChildByNameAs<rt::DisplayObjectContainer>("bar_mc");
    return b ? b->getChildByName("mask_mc") : nullptr;
}

// Needs launch() first. Plays until the player data is in or the limit is reached. Element 0 is
// the bar's width after the first frame that shows one, or -1 if none did; the game's own targets
// follow in order, so its target 0 is element 1.
std::vector<double> StartupFixture::barTargets(int limit) {
    double first = -1;
    for (int i = 0; i < limit && !ModelManager::dataCenterProxy()->hasInitData(); ++i) {
        frame();
        if (first < 0 && bar()) first = bar()->width();
    }
    std::vector<double> seen = {first};
    seen.insert(seen.end(), game->barTargets().begin(), game->barTargets().end());
    return seen;
}
