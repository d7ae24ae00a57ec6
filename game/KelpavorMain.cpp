/*
 * Drives the application from launch to first screen, then handles the back key, leaving and
 * returning. Start-up is a chain of callbacks: launch picture, services, UI skin, loading panel,
 * workbook, tables, library queue, game objects, player data, first screen. Each stage starts the
 * next, so one that fails ends the chain with a trace. Afterwards the handlers share the frame
 * clock and a single alert, and remember what was running or showing so that they can put it back.
 */
#include "KelpavorMain.h"
#include "GameAssembly.h"
#include "LaunchOptions.h"
#include "LevelEntry.h"

#include "core/base/MyArray.h"
#include "core/base/MyLoader.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/assets/Loader.h"
#include "runtime/assets/Picture.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/Files.h"
#include "runtime/device/services/LocalNotifications.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/AnalysisManager.h"
#include "sdk/GameCenterManager.h"
#include "sdk/GlobalConfig.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "sdk/adManager/MyAdManager.h"
#include "tool/manager/LoadersManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/teskal/core/ExcelParser.h"
#include "tool/teskal/event/ExcelEvent.h"
#include "tool/teskal/event/FileLoadEvent.h"
#include "tool/util/DebugUtil.h"
#include "view/scene/role/UserView.h"

namespace {
void traceClock(const char* step) { rt::trace(std::string(step) + std::to_string(rt::getTimer())); }

KelpavorServices& services() { return KelpavorServices::current(); }

// Runs a callback only while its owner is alive: dialog buttons may outlive the application in tests.
template <typename F>
std::function<void()> guarded(const rt::Object* owner, F fn) {
    // Captures the token by value and tests it before fn runs, so the `this` inside fn isn't
    // touched once the owner is gone.
    return [life = owner->lifeToken(), fn] {
        if (!life.expired()) fn();
    };
}
}  // namespace

// The picture goes up first, so that something shows while the services start; loadSkin comes last
// and begins the chain of callbacks.
KelpavorMain::KelpavorMain() {
    traceClock("1:");
    showLaunchPicture();
    // The stage is fixed by the runtime: 30 frames per second, black, stretched to the screen exactly,
    // origin at the top left.
    rt::Stage& stage = rt::stage();
    const rt::Capabilities& c = rt::Device::capabilities();
    rt::traceAll(c.osName, "content", stage.stageWidth(), stage.stageHeight(), "stage", stage.stageWidth(),
                 stage.stageHeight(), "fullScreen", c.screenWidth, c.screenHeight, "resolution", c.screenWidth,
                 c.screenHeight, "dpi", c.screenDpi);
    startServices();
    scheduleReminder();
    FrameManager::start();
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &KelpavorMain::onKeyDown);
    loadSkin();
}

KelpavorMain::~KelpavorMain() = default;

void KelpavorMain::showLaunchPicture() {
    std::string error;
    // When the file can't be read, `error` stays empty, as only decodePicture fills it; the trace
    // then shows just the name. Start-up goes on without a picture.
    auto bytes = rt::Files::read(rt::Folder::App, BG_IMG);
    rt::BitmapDataPtr picture = bytes ? rt::decodePicture(*bytes, error) : nullptr;
    if (!picture) {
        rt::traceAll("启动图片加载错误：", BG_IMG, error);
        return;
    }
    _bgImg = std::make_shared<rt::Bitmap>(picture, "auto", true);
    // Width and height are set separately, so the picture fills the stage even if its proportions
    // change.
    _bgImg->setWidth(rt::stage().stageWidth());
    _bgImg->setHeight(rt::stage().stageHeight());
    addChild(_bgImg);
}

void KelpavorMain::startServices() {
    SystemManager::init();
    GameCenterManager::init();
    GameCenterManager::login();
    AnalysisManager::instance()->setAnalytics(APP_ID, STORE_PREFIX);
    MyAdManager::init(AnalysisManager::APP_ID, &rt::stage());
    // Only the start with a key is limited to iOS; startSession below runs on every platform.
    if (SystemManager::isIOS())
        UMAnalyticsManager::instance().startWithAppkeyAndChannelId(GlobalConfig::key(GlobalConfig::ANALYTICS_APP_KEY),
                                                                  ANALYTICS_CHANNEL);
    UMAnalyticsManager::instance().startSession();
    // Set before init, so the manager already has it when it starts.
    AdManager::autoCache = false;
    AdManager::instance()->init(APP_ID, GlobalConfig::key(GlobalConfig::BAIDU_IOS_APP_ID),
                                GlobalConfig::key(GlobalConfig::BAIDU_ANDROID_APP_ID),
                                GlobalConfig::key(GlobalConfig::ADMOB_IOS_BANNER_ID),
                                GlobalConfig::key(GlobalConfig::ADMOB_IOS_INTERSTITIAL_ID),
                                GlobalConfig::key(GlobalConfig::ADMOB_ANDROID_BANNER_ID),
                                GlobalConfig::key(GlobalConfig::ADMOB_ANDROID_INTERSTITIAL_ID));
}

void KelpavorMain::scheduleReminder() {
    rt::LocalNotifications& notices = rt::LocalNotifications::instance();
    if (!notices.isSupported()) return;
    notices.addEventListener(rt::LocalNotifications::NOTIFICATION_ACTION, this, &KelpavorMain::onNotification);
    rt::LocalNotification n;
    n.code = NOTICE_CODE;
    n.title = "鳍浪争霸最强版";
    n.body = n.tickerText = "Hello，鱼宝宝们想你了哦！！";
    n.actionLabel = "OK";
    // The first notice is due NOTICE_DELAY_MS after this launch, and from then on it repeats
    // daily.
    n.fireDateMs = rt::clock().epochMillis() + NOTICE_DELAY_MS;
    n.repeat = rt::LocalNotification::Repeat::Day;
    n.badge = 1;
    n.vibrate = false;
    n.icon = "message";
    n.cancelOnSelect = true;
    // onNotification looks this key up by name, so the two must change together.
    n.actionData = {{"sampleData", "the notication data"}};
    notices.notifyUser(n);
}

void KelpavorMain::onNotification(rt::ServiceEvent& e) {
    UMAnalyticsManager::instance().eventWithAccumulation("pushBack", 1);
    // Uses find, so a notice without the key is traced with empty data.
    auto it = e.data.find("sampleData");
    rt::trace("Notification Code: " + e.text + "\nSample Data: {" + (it == e.data.end() ? "" : it->second) + "}\n\n");
}

// --- the UI skin, the loading panel and the workbook -----------------------------------------------

void KelpavorMain::loadSkin() {
    // Kept in a member because assembleGame takes the skin's root from this loader much later. The
    // listeners are added before goLoad, so no result can come ahead of them.
    _uiLoader = std::make_shared<MyLoader>();
    _uiLoader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &KelpavorMain::onSkinLoaded);
    _uiLoader->contentLoaderInfo()->addEventListener(rt::LoadEvent::IO_ERROR, this, &KelpavorMain::onSkinFailed);
    _uiLoader->goLoad(UI_SKIN, rt::SymbolSpace::Shared);
}

// Start-up stops here: _skinLoaded stays false, so the back key is also left to the platform.
void KelpavorMain::onSkinFailed(rt::Event& e) { rt::trace("加载UI错误：" + static_cast<rt::LoadEvent&>(e).text); }

void KelpavorMain::onSkinLoaded(rt::Event&) {
    // From now on the back key opens the quit question.
    _skinLoaded = true;
    traceClock("2:");
    rt::Timers::setTimeout(STEP_DELAY_MS, [this] { showLoadingPanel(); }, this);
}

void KelpavorMain::showLoadingPanel() {
    ViewManager::mainView = sharedAs<KelpavorMain>();
    rt::MovieClipPtr panel = SymbolSource::makeClip("LoadingPanel_mc");
    ViewManager::loadingPanel_mc = panel;
    if (panel) {
        addChild(panel);
        auto bar = panel->getChildByNameAs<rt::DisplayObjectContainer>("bar_mc");
        // A skin without the panel or its mask leaves _bar null; the workbook is loaded all the
        // same, only without visible progress.
        _bar = bar ? bar->getChildByName("mask_mc") : nullptr;
        if (!_bar) rt::trace("加载面板缺少进度条：LoadingPanel_mc.bar_mc.mask_mc");
    }
    // Starts from nothing, so that the first tween grows the bar to 10 percent.
    if (_bar) _bar->setWidth(0);
    moveBar(10);
    _excel = std::make_shared<ExcelParser>();
    _excel->addEventListener(ExcelEvent::COMPLETED, this, &KelpavorMain::onExcelLoaded);
    _excel->addEventListener(FileLoadEvent::IO_ERROR, this, &KelpavorMain::onExcelFailed);
    _excel->load(WORKBOOK);
}

void KelpavorMain::onExcelFailed(FileLoadEvent& e) { rt::trace("配置excel文件加载错误：" + e.text); }

void KelpavorMain::onExcelLoaded(ExcelEvent&) {
    moveBar(30);
    rt::Timers::setTimeout(STEP_DELAY_MS, [this] { fillTables(); }, this);
}

void KelpavorMain::fillTables() {
    // The tables are filled from the parser's own data, so the parser can be released only after
    // this call; it is released on failure too.
    bool filled = ModelManager::configProxy()->fillTables(_excel->data());
    _excel.reset();
    if (!filled) {
        rt::trace("配置表填充失败，启动停止");
        return;
    }
    traceClock("3:");
    moveBar(50);
    loadLibraries();
}

// Records each target even when there is no bar to move. For 30 percent the target is 0.3 of
// BAR_WIDTH.
void KelpavorMain::moveBar(double percent) {
    const double width = BAR_WIDTH * percent / 100;
    _barTargets.push_back(width);
    if (_bar) rt::Tween::to(_bar, BAR_SECONDS, {{"width", width}});
}

// --- the library queue -----------------------------------------------------------------------------

void KelpavorMain::loadLibraries() {
    _loaderArray = std::make_shared<MyArray<LoaderInfoEntry>>();
    for (const std::string& name : LIBRARIES) {
        auto loader = std::make_shared<MyLoader>();
        // A second reference besides the queue's entry, so a loader stays alive when its entry
        // leaves the queue.
        _libraryLoaders.push_back(loader);
        _loaderArray->proxyArray.push_back(std::make_shared<LoaderInfoEntry>(LoaderInfoEntry{loader, name}));
    }
    LoadersManager::loaderInfoArray = _loaderArray;
    // The callbacks sit in static members of LoadersManager and can outlive this object, so each
    // one tests the token before using `this`.
    auto life = lifeToken();
    LoadersManager::loadCompleteFun = [this, life] {
        if (!life.expired()) assembleGame();
    };
    LoadersManager::oneLoadedFun = [](size_t) {};
    LoadersManager::loadProgressFun = [this, life](uint64_t, uint64_t) {
        if (!life.expired()) onLibraryProgress();
    };
    // Comes after the callbacks are set, so that even a load that finishes at once is reported.
    LoadersManager::startOrderLoad();
}

void KelpavorMain::onLibraryProgress() {
    const double left = double(_loaderArray->length());  // the loading one included
    // Spreads the queue over the second half of the bar: 5 left gives 50, 3 give 70, 1 gives 90.
    // The 5 stands for the length of LIBRARIES; with a sixth entry the bar would fall back to 40
    // at the start.
    moveBar(50 + (5 - left) * 10);
}

void KelpavorMain::assembleGame() {
    // The cast gives null when the content is no movie clip, which makeLongLivedObjects accepts.
    GameAssembly::makeLongLivedObjects(*this, _uiLoader ? std::dynamic_pointer_cast<rt::MovieClip>(_uiLoader->content()) : nullptr);
    const auto& data = ModelManager::dataCenterProxy();
    // Added after the game objects are made, so panels that subscribed there come first, and
    // before getInitData, so an immediate answer isn't missed.
    data->addEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &KelpavorMain::onInitData);
    data->getInitData();
    // These are added only now, so leaving the application while it still loads neither stops the
    // clock nor opens the pause dialog.
    rt::Stage& stage = rt::stage();
    stage.addEventListener(rt::Event::EXITING, this, &KelpavorMain::onExiting);
    stage.addEventListener(rt::Event::DEACTIVATE, this, &KelpavorMain::onDeactivate);
    stage.addEventListener(rt::Event::ACTIVATE, this, &KelpavorMain::onActivate);
}

// Does nothing when the picture never loaded or is already gone.
void KelpavorMain::dropLaunchPicture() {
    if (_bgImg) _bgImg->removeFromParent();
    _bgImg.reset();
}

void KelpavorMain::onInitData(DataCenterProxyEvent&) {
    GameAssembly::prepareData(*this);
    // A level given at launch replaces the first screen, but only after prepareData has handed the
    // player to the views.
    if (const auto& level = LaunchOptions::current.level) {
        LevelEntry::enter(*level, LaunchOptions::current.role);
        return;
    }
    GameAssembly::showFirstScreen();
}

// --- the back key, leaving, returning, closing ------------------------------------------------------

void KelpavorMain::onKeyDown(rt::KeyboardEvent& e) {
    if (e.keyCode != rt::Keyboard::BACK) return;
    // A press under the open question is kept from the platform and ignored: it must not capture the
    // stopped clock.
    if (_quitDialogOpen) {
        e.preventDefault();
        return;
    }
    // Without the skin's dialog art there is no question to ask: the key is left to the platform, which
    // quits through the exit path (the player is saved there).
    if (!_skinLoaded) return;
    // Must be read before stop(), or it would always be false and "取消" would never restart the
    // clock.
    _gameRuning = FrameManager::running();
    FrameManager::stop();
    // Keeps the dialog that was showing, if there was one, so that cancelling can bring it back.
    _replacedDialog = services().removeAlert();
    _quitDialogOpen = true;
    KelpavorServices::Dialog quit;
    quit.html = "是否退出游戏？";
    quit.container = &rt::stage();
    quit.showPop = true;
    quit.icon = -1;
    quit.label1 = "确定";
    quit.action1 = guarded(this, [this] { onQuitSure(); });
    quit.label2 = "取消";
    quit.action2 = guarded(this, [this] { onQuitCancel(); });
    if (!services().showAlert(quit)) {
        // A skin without the dialog: as if the key had not been handled, nothing stopped or marked.
        _quitDialogOpen = false;
        if (_replacedDialog) {
            KelpavorServices::Dialog d = std::move(*_replacedDialog);
            // Moving out of an optional leaves it engaged, so it has to be reset, or the same
            // dialog would count as still waiting.
            _replacedDialog.reset();
            services().showAlert(d);
        }
        if (_gameRuning) FrameManager::start();
        return;
    }
    // Going back would leave the application: the question answers it instead.
    e.preventDefault();
}

void KelpavorMain::onQuitSure() {
    // A synchronous save: the application ends right after, whatever it answers.
    const auto& data = ModelManager::dataCenterProxy();
    // Before the player data has arrived there is nothing to save. A failed save is traced and
    // doesn't hold up the quit.
    if (data->hasInitData() && !data->saveNow()) rt::trace("退出时保存玩家数据失败");
    rt::stage().quit();
}

void KelpavorMain::onQuitCancel() {
    // The question goes first: removing an alert after the old dialog is shown again would take
    // that one away.
    services().removeAlert();
    _quitDialogOpen = false;
    // The dialog the question replaced comes back as it was: its own answer restarts the clock.
    if (_replacedDialog) {
        KelpavorServices::Dialog d = std::move(*_replacedDialog);
        _replacedDialog.reset();
        services().showAlert(d);
    }
    // A clock that was already stopped stays so. With the back key pressed over the pause dialog,
    // _gameRuning is false, the pause comes back, and only its own button starts the clock.
    if (_gameRuning) FrameManager::start();
}

// False until the player view exists and has its record, so callers need no null checks.
bool KelpavorMain::inLevel() {
    return ViewManager::userView && ViewManager::userView->vo &&
           ViewManager::userView->vo->state == UserVO::STATE_IN_PASS;
}

void KelpavorMain::onDeactivate(rt::Event&) {
    rt::trace("最小化");
    // Read before stop(), as the test below depends on it.
    _gameRuningOnLeave = FrameManager::running();
    services().stopBgSound();
    FrameManager::stop();
    // A level whose clock was already stopped gets no new dialog, so an open pause or quit
    // question isn't replaced.
    if (!inLevel() || !_gameRuningOnLeave) return;
    KelpavorServices::Dialog pause;
    pause.html = "游戏已暂停！";
    pause.container = &rt::stage();
    pause.showPop = true;
    pause.icon = -1;
    pause.label1 = "继续游戏";
    pause.action1 = guarded(this, [] {
        services().removeAlert();
        FrameManager::start();
    });
    services().showAlert(pause);
}

// Inside a level the clock stays stopped on return, and the pause dialog's button starts it.
void KelpavorMain::onActivate(rt::Event&) {
    rt::trace("最大化");
    if (services().canPlayAll()) services().playBgSound();
    // Under the open quit question the clock stays stopped: "取消" starts it.
    if (!inLevel() && !_quitDialogOpen) FrameManager::start();
}

void KelpavorMain::onExiting(rt::Event&) {
    // The player row is saved by the database's own hook on the same event, before the window goes.
    rt::trace("应用程序被关闭");
    DebugUtil::onlineTrace("应用程序被关闭", "");
}
