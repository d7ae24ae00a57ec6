/*
 * Puts the whole interface on the stage before each test and takes it apart afterwards. SetUp
 * prepares folders, symbols, tables, the player record and the adverts, then hangs the skin on the
 * stage and hands it to the shell. A test writes levels, pets and magics into the shared player
 * record, opens a panel, and sends pointer taps to stage points. It then reads the outcome from
 * the panels in the registry, the recorded sounds, the captured log or the advert counts. Much of
 * this state is static, so TearDown has to put it back, while the configuration tables are loaded
 * once and kept for later tests.
 */
#pragma once
// The built game's art, workbook and pictures behind the map, card, briefing and home scene: the
// application folder of the build tree, the real skin root turned into panels by the shell, the
// configuration tables from the built workbook, a fresh player record, recorded sounds, a manual clock
// and seeded randomness. The sea backgrounds come from the level scene's art, not built yet here: each
// "passSceneBD" + k is a plain picture of its own colour.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "game/view/scene/role/RoleFixture.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/device/Folders.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/DrawTree.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/TextTipManager.h"
#include "tool/teskal/core/ExcelParser.h"
#include "view/scene/MainSceneView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passEnter/BossPassBtn.h"
#include "view/ui/panel/passEnter/CommonPassBtn.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passEnter/PassStart.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"

namespace kpt {

// Picked by k % 4, so picture 5 would have the colour of picture 1. The top byte is full opacity,
// because tests compare these values with getPixel32, which includes it.
inline const uint32_t SEA_COLOURS[] = {0xFF3A2A6A, 0xFF2A6A3A, 0xFF6A5A2A, 0xFF2A4A7A};

// The player record here is the same object the data proxy and the map are given, so a test can
// change it after opening the map and can read back what a panel did to it.
struct MapTest : RoleTest {
    std::shared_ptr<standin::SoundRecorder> sound = std::make_shared<standin::SoundRecorder>();
    std::shared_ptr<UserVO> user = std::make_shared<UserVO>();
    std::shared_ptr<MainUI> ui = std::make_shared<MainUI>();
    rt::MovieClipPtr skin;
    // Made in SetUp and dropped in TearDown, so a test sees only the messages logged during its
    // own run.
    std::unique_ptr<rt::LogCapture> log;

    // The base goes first. The pack and the symbol maker come before the skin is built, and the
    // skin is on the stage before the shell takes it.
    void SetUp() override {
        RoleTest::SetUp();
        rt::setLogEcho(false);
        log = std::make_unique<rt::LogCapture>();
        rt::Folders::setAppDir(std::string(KP_BINARY_DIR) + "/app");
        rt::Random::seed(2026);
        usePack();
        // Only a name that starts with the prefix is caught, and the digits after it choose the
        // colour: "passSceneBD3" gives k = 3 and the fourth colour. Other names go on to the
        // registered symbols.
        SymbolSource::setMake([](const std::string& name) -> rt::DisplayObjectPtr {
            const std::string sea = "passSceneBD";
            if (name.rfind(sea, 0) == 0) {
                int k = std::atoi(name.c_str() + sea.size());
                return std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(1500, 1000, false, SEA_COLOURS[k % 4]));
            }
            return rt::Symbols::make(name);
        });
        SoundManager::setBackend(sound);
        loadConfig();
        ModelManager::dataCenterProxy()->userVO(user);
        rt::AdMobAds::resetForTests();
        rt::AdMobAds::instance().setSupported(true);
        skin = rt::Symbols::library("uiSkin")->makeRoot();
        rt::stage().addChild(skin);
        ui->setSkin(skin);
        ViewManager::mainUI = ui;
    }
    // Undoes SetUp with the base last. The proxy receives an empty record in place of this test's
    // one, so its levels and pets do not reach the next test.
    void TearDown() override {
        PassStart::resetForTests();
        ViewManager::releaseAll();
        MainUI::resetForTests();
        Alert::resetForTests();
        PopManager::resetForTests();
        TextTipManager::resetForTests();
        ShareManager::resetForTests();
        AdManager::resetForTests();
        rt::AdMobAds::resetForTests();
        SystemManager::resetForTests();
        UMAnalyticsManager::instance().resetForTests();
        ModelManager::dataCenterProxy()->userVO(std::make_shared<UserVO>());
        log.reset();
        rt::Random::reset();
        RoleTest::TearDown();
    }
    // Reads the workbook once per process. The flag is set only after both assertions hold, so a
    // failed read is tried again by the next test. Tests that alter a table entry must restore it,
    // since later tests share the tables.
    static void loadConfig() {
        static bool done = false;
        if (done) return;
        // Binary mode matters: a workbook is a zip archive, and text mode could alter its bytes on
        // some platforms.
        std::ifstream in(std::string(KP_BINARY_DIR) + "/app/data/kelpavor.xlsx", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto read = ExcelParser::read({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(read.ok);
        ASSERT_TRUE(ModelManager::configProxy()->fillTables(read.sheets));
        done = true;
    }
    // n cleared levels, each with these stars and best time.
    void clear(int n, int speedLevel = 2, int lifeLevel = 3, int bestTime = 65500) {
        // Replaces the list instead of adding to it. With n = 3 the IDs are 0, 1 and 2, so the
        // next level to play has ID 3; with n = 0 the list is empty. Best times are in
        // milliseconds: 65500 is 1 minute 5.5 seconds.
        user->passList.proxyArray.clear();
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<UserPassVO>();
            p->passID = i, p->speedLevel = speedLevel, p->lifeLevel = lifeLevel, p->bestTime = bestTime;
            user->passList.proxyArray.push_back(p);
        }
    }
    void addPet(int id, int level = 1) {
        auto pet = std::make_shared<UserPetVO>();
        pet->petID = id, pet->level = level;
        user->petList.proxyArray.push_back(pet);
    }
    // A level of 0 still adds a record, which the magic line treats as not learnt.
    void learn(int id, int level = 1) {
        auto s = std::make_shared<SkillVO>();
        s->displayID = id, s->level = level;
        user->skillList.proxyArray.push_back(s);
    }
    PassEnterPanel& map() { return *ViewManager::passEnterPanel; }
    PassDetailPanel& card() { return *ViewManager::passDetailPanel; }
    PassExplainPanel& briefing() { return *ViewManager::passExplainPanel; }
    // Opens the map as the shell does.
    void openMap(int cleared = 0) {
        // The list is rebuilt here, so records changed beforehand are lost. A test with its own
        // stars calls the next two steps itself. The record goes in before the map is shown.
        clear(cleared);
        map().setUserData(user);
        MainUI::setEnterPassMode();
    }
    void tap(double x, double y) {
        rt::stage().pointerDown(x, y);
        rt::stage().pointerUp(x, y);
    }
    // Aims at the centre of the bounds in stage coordinates: x 10 and width 100 give 60. The tap
    // goes to a point and not to the object, so something lying over it can take the tap.
    void tapOn(const rt::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // An interstitial waiting to be shown, and the count of those asked for.
    static void readyAdvert() {
        // The request comes before its delivery. Tests ready one before each tap, so that a
        // missing advert is the map's choice and not an empty stock.
        rt::AdMobAds::instance().loadInterstitial("unit", true);
        rt::AdMobAds::instance().deliverInterstitial();
    }
    // A running total since SetUp, not the number for the last tap.
    int interstitials() const { return int(rt::AdMobAds::instance().callCount("showInterstitial")); }
    // Asks whether the panel hangs on the stage, not whether its visible flag is set. A panel
    // without a clip counts as off screen.
    bool onScreen(const BasePanel& p) const { return p.mc() && p.mc()->stage(); }
    std::string screenshot(const std::string& name) {
        // An opaque black ground the size of the stage, so places that nothing covers come out
        // black.
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, rt::stage());
        std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
        std::string path = std::string(KP_BINARY_DIR) + "/screens/" + name + ".png";
        EXPECT_TRUE(shot.writePng(path));
        return path;
    }
};

}  // namespace kpt
