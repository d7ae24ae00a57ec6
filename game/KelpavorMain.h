#pragma once
// The application: the root view of the game and the owner of the start-up chain. Making it starts the
// chain; each step is started by the end of the one before:
//   launch picture, stage, service SDK, reminder, frame clock, back key -> UI skin loaded -> 100 ms ->
//   loading panel at 10 %, workbook read -> 30 % -> 100 ms -> tables filled, 50 % -> the four libraries
//   one after another, 60 % to 90 % -> assembleGame -> the player data -> the first screen.
// A step that fails writes its line to the debug log and the chain stops there.
//
// It also answers the back key (the quit question), leaving the application (the pause), returning and
// closing. The back key and the leaving each keep the clock state of their own interruption, and the
// dialog the quit question replaced comes back when the player stays; returning to the application under
// the open question leaves the clock to "取消". When the question cannot be shown (no skin yet, or a skin
// without the dialog) the key is left to the platform, which quits through the exit path.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KelpavorServices.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Bitmap;
class DisplayObject;
class KeyboardEvent;
class MovieClip;
class ServiceEvent;
}  // namespace rt
class ExcelEvent;
class MyLoader;
class ExcelParser;
class FileLoadEvent;
class DataCenterProxyEvent;
template <typename E>
class MyArray;
struct LoaderInfoEntry;

class KelpavorMain : public rt::Sprite {
public:
    static constexpr int32_t APP_ID = 21;
    static inline const std::string STORE_PREFIX = "plenWick";
    static inline const std::string ANALYTICS_CHANNEL = "admob_baidu";
    static inline const std::string BG_IMG = "KelpavorMain_BgImg.jpg";  // the launch picture
    static inline const std::string UI_SKIN = "uiSkin";
    static inline const std::string WORKBOOK = "data/kelpavor.xlsx";
    static inline const std::vector<std::string> LIBRARIES = {"globalAsset", "iconAsset", "skillEffect1", "bossCallAsset"};
    static constexpr int STEP_DELAY_MS = 100;
    static constexpr double BAR_WIDTH = 285;  // a full bar
    static constexpr double BAR_SECONDS = 0.2;

    static inline const std::string NOTICE_CODE = "ClickNoticationEvent";
    static constexpr int64_t NOTICE_DELAY_MS = 604'800'000;  // a week

    KelpavorMain();
    ~KelpavorMain() override;

    // The widths the loading bar was sent to, in order (a step can replace the one before within a frame).
    const std::vector<double>& barTargets() const { return _barTargets; }
    const std::shared_ptr<rt::Bitmap>& launchPicture() const { return _bgImg; }
    const std::shared_ptr<MyLoader>& uiLoader() const { return _uiLoader; }
    bool quitDialogOpen() const { return _quitDialogOpen; }

    // Ends the library queue: the long-lived objects are made, the player data is asked for and the
    // life-cycle handlers are hooked. The data's arrival shows the first screen (or, with --level, enters
    // the level).
    void assembleGame();
    // Takes the launch picture off the screen for good.
    void dropLaunchPicture();

private:
    void showLaunchPicture();
    void startServices();
    void scheduleReminder();
    void loadSkin();
    void onSkinLoaded(rt::Event& e);
    void onSkinFailed(rt::Event& e);
    void showLoadingPanel();
    void onExcelLoaded(ExcelEvent& e);
    void onExcelFailed(FileLoadEvent& e);
    void fillTables();
    void loadLibraries();
    void onLibraryProgress();
    void moveBar(double percent);

    void onKeyDown(rt::KeyboardEvent& e);
    void onQuitSure();
    void onQuitCancel();
    void onDeactivate(rt::Event& e);
    void onActivate(rt::Event& e);
    void onExiting(rt::Event& e);
    void onNotification(rt::ServiceEvent& e);
    void onInitData(DataCenterProxyEvent& e);
    static bool inLevel();

    bool _gameRuning = true;         // the clock at the back key's question
    bool _gameRuningOnLeave = true;  // the clock when the application was left
    bool _skinLoaded = false;
    bool _quitDialogOpen = false;
    std::optional<KelpavorServices::Dialog> _replacedDialog;  // the dialog the quit question closed
    std::vector<double> _barTargets;

    std::shared_ptr<rt::Bitmap> _bgImg;
    std::shared_ptr<MyLoader> _uiLoader;
    std::vector<std::shared_ptr<MyLoader>> _libraryLoaders;
    std::shared_ptr<MyArray<LoaderInfoEntry>> _loaderArray;
    std::shared_ptr<ExcelParser> _excel;
    std::shared_ptr<rt::DisplayObject> _bar;
};
