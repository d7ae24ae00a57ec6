/*
 * Runs the game's startup chain inside a fixture, then works the back key, leaving, returning and
 * closing, and checks what they leave in the log, the display list, the open dialogs, the game
 * clock and the player's database row. Cases that need a broken file or another device arrange it
 * before launch(), because the chain reads them as it runs. launch() returns with the chain still
 * under way and frames carry it on, while launchToEnd() is for tests that start from a loaded
 * game. Dialogs are read from and pressed on the fixture's services object; the last test unsets
 * it and taps the game's own message boxes.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "StartupFixture.h"
#include "support/StoredPlayer.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/assets/Loader.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Settings.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/Analytics.h"
#include "runtime/device/services/Leaderboard.h"
#include "runtime/device/services/LocalNotifications.h"
#include "runtime/device/Device.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "sdk/AnalysisManager.h"
#include "sdk/GlobalConfig.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "sdk/adManager/MyAdManager.h"
#include "runtime/device/Files.h"
#include "tool/teskal/core/ExcelParser.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/alert/Alert.h"
#include "runtime/display/MovieClip.h"

namespace fs = std::filesystem;

namespace {
// The bar's widths in the order they are set. 28.5 is ten percent, so the list reads 0, 10, 30,
// 50, 60, 70, 80 and 90 percent. It is compared as a whole, so a skipped, repeated or swapped step
// fails.
const std::vector<double> ALL_TARGETS = {0, 28.5, 85.5, 142.5, 171, 199.5, 228, 256.5};

// The first line that begins with the fragment.
size_t lineOf(const rt::LogCapture& log, std::string_view fragment) {
    // rfind with position 0 tests the start of the line alone, so a fragment further along does
    // not count.
    const auto& lines = log.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(fragment, 0) == 0) return i;
    // npos is the largest size_t, so a line that was not found compares as later than one that
    // was. Order checks therefore need a presence check beside them.
    return std::string::npos;
}

}  // namespace

// --- the chain ---------------------------------------------------------------------------------------

TEST_F(StartupFixture, TheChainMovesTheBarThroughEveryStepAndEndsPastTheLoadingPanel) {
    launch();
    ASSERT_TRUE(game->launchPicture());
    EXPECT_DOUBLE_EQ(game->launchPicture()->width(), 1024);
    EXPECT_DOUBLE_EQ(game->launchPicture()->height(), 768);
    EXPECT_TRUE(game->launchPicture()->smoothing());
    // The game lets go of its picture at the end of the chain, so a pointer is kept here to check
    // afterwards that the picture also left the display list.
    const auto picture = game->launchPicture();

    // barTargets() of the fixture also drives the chain: no frame is stepped here between launch()
    // and the check that the data is ready.
    EXPECT_EQ(barTargets(), ALL_TARGETS);
    ASSERT_TRUE(ModelManager::dataCenterProxy()->hasInitData());
    frame();
    // Presence is checked first, since a missing later step would pass the order check below.
    for (const char* step : {"1:", "2:", "3:", "4:", "5:", "6:"}) EXPECT_NE(lineOf(*log, step), std::string::npos) << step;
    for (auto [a, b] : {std::pair{"1:", "2:"}, {"2:", "3:"}, {"3:", "4:"}, {"4:", "5:"}, {"5:", "6:"}})
        EXPECT_LT(lineOf(*log, a), lineOf(*log, b)) << a << " before " << b;

    // The loading panel and the launch picture are gone, the picture for good.
    EXPECT_FALSE(ViewManager::loadingPanel_mc->parent());
    EXPECT_FALSE(picture->parent());
    EXPECT_FALSE(game->launchPicture());
    EXPECT_EQ(ViewManager::mainView, game);
    // The player row was saved once the data was ready (only a save writes the time of leaving).
    EXPECT_FALSE(stored(docs / "kelpavor2.db", "offlineTime").empty());
    // The four libraries are shared; the tables are filled.
    for (const std::string& name : KelpavorMain::LIBRARIES) EXPECT_TRUE(rt::Symbols::has(name + "Art")) << name;
    EXPECT_TRUE(ModelManager::configProxy()->globalConfigVO);
    EXPECT_FALSE(ModelManager::configProxy()->passConfigDic.empty());
}

TEST_F(StartupFixture, TheStepsWaitForTheirTimersAndTheTimersRunWhileTheClockIsStopped) {
    launch();
    // Stops the run between two steps: the second is logged, and the loading panel is not yet
    // made.
    ASSERT_TRUE(runUntil([&] { return log->contains("2:"); }));
    // The game clock stopped: the one-shot timers still bring the panel.
    FrameManager::stop();
    EXPECT_FALSE(ViewManager::loadingPanel_mc);
    // A frame is 33 ms, so two of them are still too short for the timer. The panel has to follow
    // within the small limit given to runUntil below, with the game clock still stopped.
    for (int i = 0; i < 2; ++i) frame();  // 66 ms
    EXPECT_FALSE(ViewManager::loadingPanel_mc);
    ASSERT_TRUE(runUntil([] { return ViewManager::loadingPanel_mc != nullptr; }, 3));
    EXPECT_DOUBLE_EQ(game->barTargets().back(), 28.5);
}

TEST_F(StartupFixture, AMissingLibraryIsLoggedAndTheChainStillEnds) {
    // The file has to go before launch(), or the chain could already have read it.
    removeFile(rt::Loader::filePath("iconAsset"));
    launch();
    // Against the full list only 199.5 is absent: the bar goes from 171 straight to 228. The
    // failed library gives no step of its own, and the later ones keep their places.
    EXPECT_EQ(barTargets(), (std::vector<double>{0, 28.5, 85.5, 142.5, 171, 228, 256.5}));
    EXPECT_TRUE(ModelManager::dataCenterProxy()->hasInitData());
    // The logged text says that loading the resource failed, followed by the library's name.
    EXPECT_NE(lineOf(*log, "加载资源错误：iconAsset"), std::string::npos);
    // Its symbols are missing, safely; the others are there.
    EXPECT_EQ(rt::Symbols::make("iconAssetArt"), nullptr);
    EXPECT_NE(rt::Symbols::make("bossCallAssetArt"), nullptr);
}

TEST_F(StartupFixture, AMissingWorkbookStopsAtTenPercent) {
    removeFile(KelpavorMain::WORKBOOK);
    launch();
    // Sixty frames are about two seconds of 33 ms each, time enough for a later step to show
    // itself if the chain went on.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(game->barTargets().back(), 28.5);
    // The target is the width asked for, and this is the width the bar really has. It is compared
    // with a small tolerance, unlike the target.
    EXPECT_NEAR(bar()->width(), 28.5, 0.01);
    EXPECT_TRUE(log->contains("配置excel文件加载错误"));
    EXPECT_FALSE(log->contains("3:"));
    EXPECT_FALSE(ModelManager::dataCenterProxy()->hasInitData());
}

TEST_F(StartupFixture, AMalformedWorkbookStopsAtTenPercent) {
    // An xlsx file is a zip archive, and these four bytes are the zip signature. The content looks
    // right at its start and fails only when it is read further. The space after \x04 also ends
    // the hex escape.
    putFile(KelpavorMain::WORKBOOK, "PK\x03\x04 not really a workbook");
    launch();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(game->barTargets().back(), 28.5);
    EXPECT_FALSE(log->contains("3:"));
}

TEST_F(StartupFixture, AMissingSkinStopsOnTheLaunchPicture) {
    removeFile(rt::Loader::filePath("uiSkin"));
    launch();
    for (int i = 0; i < 30; ++i) frame();
    // The log line says that loading the UI failed. Without the skin there is neither a loading
    // panel nor a dialog.
    EXPECT_NE(lineOf(*log, "加载UI错误："), std::string::npos);
    EXPECT_FALSE(ViewManager::loadingPanel_mc);
    // The one child left is the launch picture, so the player is not facing an empty stage.
    EXPECT_EQ(game->numChildren(), 1);
    // No question can be asked: the back key is left to the platform (which quits), every time.
    for (int press = 0; press < 2; ++press) EXPECT_TRUE(rt::stage().backKey());
    EXPECT_TRUE(services->open().empty());
    // A press that cannot ask anything must not stop the clock either, since no answer would ever
    // start it again.
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(StartupFixture, AWorkbookWithAnExtraSheetFillsTheSameTables) {
    // The built workbook read directly, to compare with.
    auto plainBytes = rt::Files::read(rt::Folder::App, KelpavorMain::WORKBOOK);
    ASSERT_TRUE(plainBytes);
    // The file is read as chars and the parser takes unsigned bytes, so the same memory is viewed
    // under the other type. plainBytes must outlive the call.
    ExcelReadResult plain = ExcelParser::read({reinterpret_cast<const uint8_t*>(plainBytes->data()), plainBytes->size()});
    ASSERT_TRUE(plain.ok);
    // A separate proxy, not the shared one from ModelManager, so the launch below cannot change
    // the values compared with.
    ConfigProxy reference;
    ASSERT_TRUE(reference.fillTables(plain.sheets));

    // The same tables with a sheet of another name among them.
    const fs::path tsv = root / "notes.tsv";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool reads the file.
    std::ofstream(tsv) << "itemID\tnote\n1\tnothing here\n2\tnor here\n";
    // The output path is the workbook the game will load, so the tool's result takes its place.
    std::string command = std::string(KP_BINARY_DIR) + "/tools/xlsxgen -o " + (app / KelpavorMain::WORKBOOK).string();
    for (const char* sheet : {"globalConfig", "skill", "monster"}) command += std::string(" ") + KP_SOURCE_DIR + "/data/" + sheet + ".tsv";
    // The extra sheet goes in after the third of eight, not at the end. A reader that went by
    // position would fill the boss table from the notes, and shift each table after it.
    command += " " + tsv.string();
    for (const char* sheet : {"boss", "pass", "passDropAI", "passBossAI", "store"})
        command += std::string(" ") + KP_SOURCE_DIR + "/data/" + sheet + ".tsv";
    // The workbook must be written before the launch. A failed command ends the test here and
    // prints itself, instead of showing up as wrong tables later.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    launchToEnd();
    const auto& filled = *ModelManager::configProxy();
    EXPECT_EQ(filled.skillConfigDic.size(), reference.skillConfigDic.size());
    EXPECT_EQ(filled.monsterConfigDic.size(), reference.monsterConfigDic.size());
    EXPECT_EQ(filled.bossConfigDic.size(), reference.bossConfigDic.size());
    EXPECT_EQ(filled.passConfigDic.size(), reference.passConfigDic.size());
    EXPECT_EQ(filled.passDropAIConfigDic.size(), reference.passDropAIConfigDic.size());
    EXPECT_EQ(filled.passBossAIConfigDic.size(), reference.passBossAIConfigDic.size());
    EXPECT_EQ(filled.storeConfigDic.size(), reference.storeConfigDic.size());
    ASSERT_TRUE(filled.globalConfigVO && reference.globalConfigVO);
    EXPECT_EQ(filled.globalConfigVO->girlFileURL, reference.globalConfigVO->girlFileURL);
    // begin() of an empty map must not be dereferenced. The sizes were compared above, so this one
    // check covers both maps.
    ASSERT_FALSE(reference.bossConfigDic.empty());
    EXPECT_EQ(filled.bossConfigDic.begin()->second->file, reference.bossConfigDic.begin()->second->file);
}

// --- the service SDK -----------------------------------------------------------------------------------

TEST_F(StartupFixture, OnLinuxTheServicesStartInOrderAsOnAndroid) {
    launch();
    // Linux counts as Android here, which is why the expected order below is the Android one.
    EXPECT_EQ(SystemManager::os, SystemManager::ANDROID);
    EXPECT_EQ(SystemManager::language, SystemManager::EN);
    const char* order[] = {"SystemManager:", "GameCenterManager: init", "GameCenterManager: login", "AnalysisManager:",
                           "MyAdManager: init", "analytics: session", "AdManager: init"};
    // Seven prefixes make six neighbouring pairs, and the order of the neighbours gives the order
    // of the whole list.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_NE(lineOf(*log, order[i]), std::string::npos) << order[i];
        EXPECT_LT(lineOf(*log, order[i]), lineOf(*log, order[i + 1])) << order[i] << " before " << order[i + 1];
    }
    EXPECT_FALSE(log->contains("analytics: start"));
    // Only the session is opened: the start with an app key belongs to the iPhone case, which
    // expects both calls.
    EXPECT_EQ(rt::Analytics::instance().calls(), std::vector<std::string>{"startSession"});
    EXPECT_EQ(AnalysisManager::APP_ID, 21);
    EXPECT_EQ(MyAdManager::appId(), 21);
    EXPECT_EQ(MyAdManager::container(), &rt::stage());
    EXPECT_FALSE(AdManager::autoCache);
    EXPECT_TRUE(rt::Leaderboard::instance().calls().empty());
    // Nothing leaves the machine without addresses: each request reports its error.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(log->contains("统计发送失败："));
    EXPECT_EQ(AdManager::instance()->errorCode(), -1);
}

TEST_F(StartupFixture, OnAnIPhoneTheAnalyticsStartsWithItsKeyWhichIsNeverLogged) {
    // The current capabilities are copied and just two fields changed, so the rest stays as the
    // fixture set it. This has to come before launch(), which works out the system and language.
    rt::Capabilities c = rt::Device::capabilities();
    c.osName = "iPhone OS 17.2";
    c.language = "zh-CN";
    rt::Device::setCapabilities(c);
    const std::string key = "0123456789abcdef01234567";
    rt::Settings::set(GlobalConfig::ANALYTICS_APP_KEY, key);
    rt::Settings::set(GlobalConfig::ADMOB_IOS_BANNER_ID, "ca-app-pub-0000000000000000/1111111111");
    // Both services are switched on by hand, otherwise the checks on the login and the banner
    // below would have nothing to find.
    rt::Leaderboard::instance().setSupported(true);
    rt::AdMobAds::instance().setSupported(true);
    launch();
    EXPECT_EQ(SystemManager::os, SystemManager::IPHONE);
    EXPECT_EQ(SystemManager::language, SystemManager::CN);
    EXPECT_LT(lineOf(*log, "MyAdManager: init"), lineOf(*log, "analytics: start"));
    EXPECT_LT(lineOf(*log, "analytics: start"), lineOf(*log, "analytics: session"));
    EXPECT_LT(lineOf(*log, "analytics: session"), lineOf(*log, "AdManager: init"));
    // The recorded call carries the word (key) where the key was passed, so this list can be
    // printed on a failure without showing it.
    EXPECT_EQ(rt::Analytics::instance().calls(),
              (std::vector<std::string>{"startWithAppkeyAndChannelId (key) admob_baidu", "startSession"}));
    EXPECT_TRUE(UMAnalyticsManager::instance().started());
    EXPECT_TRUE(rt::Leaderboard::instance().called("authenticate"));
    EXPECT_TRUE(rt::AdMobAds::instance().initialised());
    EXPECT_EQ(rt::AdMobAds::instance().bannerUnitId(), "ca-app-pub-0000000000000000/1111111111");
    // The search covers the whole of each line, unlike lineOf, since a key in the middle of a
    // message would be just as wrong.
    for (const std::string& line : log->lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(StartupFixture, TheReminderIsScheduledAWeekAheadAndItsOpeningCounted) {
    auto& notices = rt::LocalNotifications::instance();
    notices.setSupported(true);
    launch();
    ASSERT_EQ(notices.scheduled().size(), 1u);
    const rt::LocalNotification& n = notices.scheduled()[0];
    EXPECT_EQ(n.code, "ClickNoticationEvent");
    EXPECT_EQ(n.title, "鳍浪争霸最强版");
    EXPECT_EQ(n.body, "Hello，鱼宝宝们想你了哦！！");
    EXPECT_EQ(n.tickerText, n.body);
    EXPECT_EQ(n.actionLabel, "OK");
    // 604,800,000 ms is 7 x 24 x 60 x 60 x 1000, one week. The comparison is exact, so no frame
    // may be stepped between launch() and this line.
    EXPECT_EQ(n.fireDateMs, rt::clock().epochMillis() + 604'800'000);
    EXPECT_EQ(n.repeat, rt::LocalNotification::Repeat::Day);
    EXPECT_EQ(n.badge, 1);
    EXPECT_FALSE(n.vibrate);
    EXPECT_EQ(n.actionData.at("sampleData"), "the notication data");

    // Opening by code stands for the player tapping the notice. The analytics must count it once,
    // and the log must show the data sent along.
    ASSERT_TRUE(notices.open("ClickNoticationEvent"));
    EXPECT_EQ(rt::Analytics::instance().count("pushBack"), 1);
    EXPECT_TRUE(log->contains("Notification Code: ClickNoticationEvent\nSample Data: {the notication data}\n\n"));
}

// --- the back key ------------------------------------------------------------------------------------

TEST_F(StartupFixture, TheBackKeyBeforeTheSkinIsLeftToThePlatform) {
    launch();
    // backKey() returns true when the game did not take the key, which leaves quitting to the
    // platform. False means the press was kept.
    EXPECT_TRUE(rt::stage().backKey());
    EXPECT_TRUE(services->open().empty());
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(StartupFixture, WithoutTheDialogArtTheBackKeyStopsNothingAndStaysAlive) {
    launchToEnd();
    services->canShowDialogs = false;
    // Two presses, because a first one that stopped the clock or marked the question as open would
    // only show on the second.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(rt::stage().backKey()) << press;  // not prevented: the platform quits
        EXPECT_TRUE(FrameManager::running()) << press;
        EXPECT_FALSE(game->quitDialogOpen()) << press;
    }
    // Once the dialog can be shown, the key asks again.
    services->canShowDialogs = true;
    EXPECT_FALSE(rt::stage().backKey());
    EXPECT_TRUE(game->quitDialogOpen());
    EXPECT_FALSE(FrameManager::running());
}

TEST_F(StartupFixture, ReturningUnderTheQuitQuestionLeavesTheClockStoppedUntilCancel) {
    launchToEnd();
    ASSERT_TRUE(FrameManager::running());
    EXPECT_FALSE(rt::stage().backKey());
    rt::stage().deactivate();
    rt::stage().activate();
    // On the home screen a return normally starts the clock again. The open question has to hold
    // it, or the game would run on behind the dialog.
    EXPECT_FALSE(FrameManager::running());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(FrameManager::running());
    // A second press under the open question is kept from the platform and changes nothing.
    EXPECT_FALSE(rt::stage().backKey());
    EXPECT_EQ(services->open().size(), 1u);
    ASSERT_TRUE(services->press("取消"));
    // The state remembered by the first press was running. Neither the leaving nor the second
    // press may have replaced it.
    EXPECT_TRUE(FrameManager::running());
    EXPECT_TRUE(services->open().empty());
}

TEST_F(StartupFixture, TheBackKeyAsksAndCancelResumesOnlyARunningClock) {
    for (bool runningBefore : {true, false}) {
        SCOPED_TRACE(runningBefore ? "running" : "stopped");
        // The game is launched in the first round alone. The second reuses it, which works because
        // the first round closed its dialog.
        if (!game) launchToEnd();
        if (runningBefore) FrameManager::start();
        else FrameManager::stop();
        EXPECT_FALSE(rt::stage().backKey());
        EXPECT_FALSE(FrameManager::running());
        ASSERT_EQ(services->open().size(), 1u);
        EXPECT_EQ(services->newest()->html, "是否退出游戏？");
        EXPECT_EQ(services->newest()->container, &rt::stage());
        EXPECT_TRUE(services->newest()->showPop);
        EXPECT_EQ(services->newest()->icon, -1);
        EXPECT_EQ(services->newest()->label1, "确定");
        EXPECT_EQ(services->newest()->label2, "取消");
        ASSERT_TRUE(services->press("取消"));
        EXPECT_TRUE(services->open().empty());
        // Cancel puts back the state from before the press: running resumes, and a clock that was
        // already stopped stays stopped.
        EXPECT_EQ(FrameManager::running(), runningBefore);
        EXPECT_FALSE(rt::stage().quitRequested());
    }
}

TEST_F(StartupFixture, ASecondBackKeyWhileAskingIsIgnored) {
    launchToEnd();
    rt::stage().backKey();
    EXPECT_FALSE(rt::stage().backKey());
    EXPECT_EQ(services->open().size(), 1u);
    ASSERT_TRUE(services->press("取消"));
    EXPECT_TRUE(services->open().empty());
    // Had the second press noted the clock state again, it would have noted stopped, and cancel
    // would have left the game frozen.
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(StartupFixture, CancelBringsBackThePauseDialogTheQuestionReplaced) {
    launchToEnd();
    // Pausing depends on the player's state, so a view with a player in a level is made by hand;
    // no level is really started.
    ViewManager::userView = std::make_shared<UserView>();
    ViewManager::userView->vo = std::make_shared<UserVO>();
    ViewManager::userView->vo->state = UserVO::STATE_IN_PASS;
    rt::stage().deactivate();
    rt::stage().activate();
    ASSERT_EQ(services->open().size(), 1u);
    EXPECT_EQ(services->newest()->html, "游戏已暂停！");
    EXPECT_FALSE(FrameManager::running());

    rt::stage().backKey();
    // Still one dialog, not two: the question takes the place of the pause dialog rather than
    // lying over it.
    ASSERT_EQ(services->open().size(), 1u);
    EXPECT_EQ(services->newest()->html, "是否退出游戏？");
    ASSERT_TRUE(services->press("取消"));
    ASSERT_EQ(services->open().size(), 1u);
    EXPECT_EQ(services->newest()->html, "游戏已暂停！");
    EXPECT_EQ(services->newest()->label1, "继续游戏");
    // The clock was already stopped by the pause when the question opened, so cancel leaves it
    // stopped. Only the answer to the pause dialog starts it.
    EXPECT_FALSE(FrameManager::running());
    ASSERT_TRUE(services->press("继续游戏"));
    EXPECT_TRUE(services->open().empty());
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(StartupFixture, CancelBringsBackALevelsOfferWithItsIconLabelsAndActions) {
    launchToEnd();
    // A level's offer: the caller stopped the clock, and its answers start it again.
    FrameManager::stop();
    // Counts runs of the first action. The lambdas capture by reference, so this counter must live
    // until the last press.
    int relived = 0;
    KelpavorServices::Dialog offer;
    offer.html = "复活需要<font color='#FFFF00'>50</font>金币";
    offer.container = &rt::stage();
    offer.icon = 4;
    offer.label1 = "复活";
    offer.action1 = [&] { ++relived, services->removeAlert(), FrameManager::start(); };
    offer.label2 = "放弃";
    offer.action2 = [&] { services->removeAlert(), FrameManager::start(); };
    services->showAlert(offer);

    rt::stage().backKey();
    ASSERT_TRUE(services->press("取消"));
    ASSERT_EQ(services->open().size(), 1u);
    // A reference into the open dialog: it is read before the press below, which removes that
    // dialog.
    const auto& back = *services->newest();
    EXPECT_EQ(back.html, offer.html);
    EXPECT_EQ(back.icon, 4);
    EXPECT_EQ(back.label1, "复活");
    EXPECT_EQ(back.label2, "放弃");
    EXPECT_FALSE(FrameManager::running());
    ASSERT_TRUE(services->press("复活"));
    // Exactly one run shows that the restored dialog carries the caller's own action, and that
    // cancelling did not trigger it.
    EXPECT_EQ(relived, 1);
    EXPECT_TRUE(FrameManager::running());
}

TEST_F(StartupFixture, SureSavesThePlayerRowAndQuits) {
    launchToEnd();
    // With the earlier save out of the way, the new money value can reach the row only through the
    // save made on quitting.
    for (int i = 0; i < 5; ++i) frame();  // the save at data ready is done
    ModelManager::dataCenterProxy()->userVO()->money = 4321;
    rt::stage().backKey();
    ASSERT_TRUE(services->press("确定"));
    EXPECT_TRUE(rt::stage().quitRequested());
    EXPECT_EQ(stored(docs / "kelpavor2.db", "money"), "4321");
}

TEST_F(StartupFixture, SureBeforeThePlayerDataQuitsWithoutSaving) {
    launch();
    // At this point the skin is loaded, so the question can be asked, but the player data is not
    // ready.
    ASSERT_TRUE(runUntil([] { return ViewManager::loadingPanel_mc != nullptr; }));
    rt::stage().backKey();
    ASSERT_TRUE(services->press("确定"));
    EXPECT_TRUE(rt::stage().quitRequested());
    // A save here would have had no data to write, so not even the database file may appear.
    EXPECT_FALSE(fs::exists(docs / "kelpavor2.db"));
}

// --- leaving, returning, closing -------------------------------------------------------------------------

TEST_F(StartupFixture, LeavingDuringLoadingPausesNothing) {
    launch();
    ASSERT_TRUE(runUntil([] { return ViewManager::loadingPanel_mc != nullptr; }));
    rt::stage().deactivate();
    // Loading goes on while the game is in the background: the clock is not stopped, and the log
    // line for minimising is not written.
    EXPECT_TRUE(FrameManager::running());
    EXPECT_FALSE(log->contains("最小化"));
}

TEST_F(StartupFixture, LeavingAndReturning) {
    // The first three flags set up a case and the last three are expected. The pause dialog comes
    // only where a level was running: in the last case the clock is already stopped, so none is
    // added and returning leaves it stopped. The music depends on the sound setting alone, not on
    // the clock.
    struct Case {
        const char* name;
        bool inLevel, runningBefore, soundOn;
        bool dialogAway, runningAfterReturn, musicPlayed;
    } cases[] = {
        {"home screen", false, true, true, false, true, true},
        {"home screen, sound off", false, true, false, false, true, false},
        {"level running", true, true, true, true, false, true},
        {"level paused by a dialog", true, false, true, false, false, true},
    };
    launchToEnd();
    ViewManager::userView = std::make_shared<UserView>();
    ViewManager::userView->vo = std::make_shared<UserVO>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewManager::userView->vo->state = c.inLevel ? UserVO::STATE_IN_PASS : UserVO::STATE_IN_HOME;
        services->soundOn = c.soundOn;
        // The services object is shared by all the rounds, so its counters start from zero in
        // each.
        services->musicStops = services->musicPlays = 0;
        if (c.runningBefore) FrameManager::start();
        else FrameManager::stop();

        rt::stage().deactivate();
        EXPECT_FALSE(FrameManager::running());
        EXPECT_EQ(services->musicStops, 1);
        EXPECT_EQ(services->open().size(), c.dialogAway ? 1u : 0u);
        rt::stage().activate();
        EXPECT_EQ(FrameManager::running(), c.runningAfterReturn);
        EXPECT_EQ(services->musicPlays, c.musicPlayed ? 1 : 0);
        // The same count as before the return: coming back neither closes the pause dialog nor
        // adds a second one.
        EXPECT_EQ(services->open().size(), c.dialogAway ? 1u : 0u);
        if (c.dialogAway) {
            // The dialog also has to be closed for the next round, which expects none to be open.
            ASSERT_TRUE(services->press("继续游戏"));
            EXPECT_TRUE(FrameManager::running());
            EXPECT_TRUE(services->open().empty());
        }
    }
    EXPECT_TRUE(log->contains("最小化"));
    EXPECT_TRUE(log->contains("最大化"));
}

TEST_F(StartupFixture, TheBackKeyKeepsItsClockStateThroughALeaving) {
    launchToEnd();
    ViewManager::userView = std::make_shared<UserView>();
    ViewManager::userView->vo = std::make_shared<UserVO>();
    ViewManager::userView->vo->state = UserVO::STATE_IN_PASS;
    rt::stage().backKey();
    rt::stage().deactivate();  // the clock is stopped by the question: no pause dialog
    rt::stage().activate();
    ASSERT_EQ(services->open().size(), 1u);
    EXPECT_FALSE(FrameManager::running());
    ASSERT_TRUE(services->press("取消"));
    // The question noted a running clock before the leaving found it stopped. The earlier note
    // wins, so cancel starts the game again.
    EXPECT_TRUE(FrameManager::running());
    EXPECT_TRUE(services->open().empty());
}

TEST_F(StartupFixture, ClosingSavesThePlayerRowAndLogs) {
    launchToEnd();
    for (int i = 0; i < 5; ++i) frame();
    ModelManager::dataCenterProxy()->userVO()->money = 987;
    EXPECT_TRUE(rt::stage().exiting());
    // The log line says that the application was closed.
    EXPECT_TRUE(log->contains("应用程序被关闭"));
    EXPECT_EQ(stored(docs / "kelpavor2.db", "money"), "987");
}

// --- with the game's own message boxes and skin ----------------------------------------------------------

namespace {
// Taps the middle of a button clip of the newest message box.
void tap(const rt::MovieClipPtr& button) {
    // A failed assertion returns from this helper alone, not from the calling test. It guards the
    // lines below, which need a button that is on the stage.
    ASSERT_TRUE(button && button->stage());
    // Bounds are taken in stage coordinates, the ones the pointer calls use. A button at x 100
    // with a width of 40 is tapped at x 120.
    rt::Rectangle r = button->getBounds(&rt::stage());
    rt::stage().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    rt::stage().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
}
}  // namespace

TEST_F(StartupFixture, WithTheBuiltSkinTheQuitQuestionReplacesAndRestoresAMessageBox) {
    const fs::path skin = fs::path(KP_BINARY_DIR) / "app" / rt::Loader::filePath("uiSkin");
    ASSERT_TRUE(fs::exists(skin)) << "built with the game: " << skin;
    // The fixture's skin is overwritten before the launch, since the message boxes need the clips
    // of the built one.
    fs::copy_file(skin, app / rt::Loader::filePath("uiSkin"), fs::copy_options::overwrite_existing);
    // Without the fixture's services object the dialogs go to the game's own Alert, so the checks
    // below read Alert::items().
    KelpavorServices::set(nullptr);
    launchToEnd();
    ViewManager::userView = std::make_shared<UserView>();
    ViewManager::userView->vo = std::make_shared<UserVO>();
    ViewManager::userView->vo->state = UserVO::STATE_IN_PASS;

    rt::stage().deactivate();
    rt::stage().activate();
    ASSERT_EQ(Alert::items().size(), 1u);
    // The handle is kept so that the box can still be examined once it has left the list.
    auto pause = Alert::items().back();
    EXPECT_EQ(pause->html, "游戏已暂停！");

    rt::stage().backKey();
    ASSERT_EQ(Alert::items().size(), 1u);
    auto quit = Alert::items().back();
    EXPECT_EQ(quit->html, "是否退出游戏？");
    EXPECT_FALSE(pause->mc->stage());
    tap(quit->rightBtn_mc);  // 取消
    ASSERT_EQ(Alert::items().size(), 1u);
    // The box is fetched from the list again instead of using the old handle, since what counts is
    // the one now shown.
    auto again = Alert::items().back();
    EXPECT_EQ(again->html, "游戏已暂停！");
    EXPECT_EQ(again->label1, "继续游戏");
    EXPECT_TRUE(again->mc->stage());
    EXPECT_TRUE(Alert::isPop());
    EXPECT_FALSE(FrameManager::running());
    // The pause box has one answer and uses the middle button, while cancel in the two-button
    // question was on the right.
    tap(again->middleBtn_mc);  // 继续游戏
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(FrameManager::running());
}
