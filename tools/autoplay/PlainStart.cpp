/*
 * Drives the running game from outside, finding display objects by path, tapping their centres and
 * stepping frames. One entry point opens a single screen, one enters a level through the map, and
 * one plays a script while the pilot steers. The first two share ScreenDriver and go through
 * reachHome() first; they wait for an object, let it settle, tap it, then wait for what the tap
 * should bring. Views and player data come from the game's own global managers, so what is read
 * here is the live state. Failures print a line to stderr and end in status 1.
 */
#include "PlainStart.h"

#include <cstdio>
#include <filesystem>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "dev/AutoPilot.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/app/Application.h"
#include "runtime/app/DisplayStageLink.h"
#include "runtime/app/InputScript.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/petList/PetListPanel.h"

namespace fs = std::filesystem;

namespace autoplay {

namespace {

constexpr const char* ROLE_CHOICE = "chooseRolePanel_mc";
constexpr const char* HOME_START = "mainPanel_mc/startGame_btn";
constexpr const char* GIFT_BOX = "mainPanel_mc/giftBox_mc";
constexpr const char* MAP = "passEnterPanel_mc";
constexpr const char* NEXT_SEA = "passEnterPanel_mc/nextSea_mc";
constexpr const char* CARD_START = "passDetailPanel_mc/start_btn";
constexpr const char* BRIEFING_START = "passExplainPanel_mc/start_btn";
constexpr long GIFT_WAIT = 300;  // the gift counts up in 100 game frames
// Two rounds per sea, because one sea can cost a round for its gift and another for the arrow. The
// bound ends the loop if the map stops advancing.
constexpr int SEA_STEPS = PassEnterPanel::SEA_COUNT * 2;
// Screens a script may shoot before the pilot answers them: the learn card, the learning mode, the catch.
constexpr const char* HELD_SCREENS[] = {"learnSkillPanel_mc", "petListPanel_mc", "catchBossPanel_mc"};
constexpr long HOLD_FRAMES = 40;  // enough for a `wait` and a screenshot after it

void fail(const std::string& why) { std::fprintf(stderr, "autoplay: %s\n", why.c_str()); }

void screenshot(rt::Application& app, const std::string& file) {
    app.runScriptCommand({.kind = rt::ScriptCommand::Kind::Screenshot, .path = file});
}

bool heldScreenShown() {
    rt::DisplayStageLink link;
    for (const char* name : HELD_SCREENS)
        if (link.centreOf(name)) return true;
    return false;
}

// The panel object can exist while it is closed; it counts as open only when its clip is attached
// to the stage.
bool npcOpen() {
    const auto& npc = ViewManager::npcPanel;
    return npc && npc->mc() && npc->mc()->stage();
}

}  // namespace

const char* resultName(PassSceneView::Outcome::Result r) {
    using R = PassSceneView::Outcome;
    return r == R::WON ? "won" : r == R::TIMEOUT ? "timeout" : r == R::NO_HEARTS ? "no-hearts" : "unfinished";
}

// Returns true only when game time is running, even if steering is off. A boss answer comes first
// and uses up the frame, so the pilot does not steer on it.
bool playFrame(PassSceneView& scene, AutoPilot& pilot, OfferAnswers& answers, BossAnswers& bossAnswers, bool steer) {
    if (bossAnswers.answer(scene)) return false;
    if (FrameManager::running()) {
        if (steer) pilot.steer(scene);
        return true;
    }
    // The game stands still here, so the pilot lets go of its input before an offer is answered;
    // otherwise it would stay held across the pause.
    pilot.release();
    answers.answer(scene);
    return false;
}

// --- the driver ----------------------------------------------------------------------------------

bool ScreenDriver::shown(const std::string& path) const { return rt::DisplayStageLink().centreOf(path).has_value(); }

// The position is read once, at the moment of the tap, so a moving object should settle first.
// False means the object was not found and nothing was tapped.
bool ScreenDriver::tap(const std::string& path) {
    auto at = rt::DisplayStageLink().centreOf(path);
    if (!at) return false;
    _app.runScriptCommand({.kind = rt::ScriptCommand::Kind::Tap, .x = at->x, .y = at->y});
    return true;
}

// Stops early when the application quits; _frames counts the frames really stepped, not those
// asked for.
void ScreenDriver::frames(int n) {
    for (int i = 0; i < n && !_app.quitting(); ++i) {
        _app.stepFrame();
        ++_frames;
    }
}

// The condition is tested before each frame and once more after the last, so a limit of 300 steps
// at most 300 frames but tests up to 301 times. Quitting ends the wait with false.
bool ScreenDriver::until(const std::function<bool()>& done, long limit) {
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        if (_app.quitting()) return false;
        frames(1);
    }
    return done();
}

bool ScreenDriver::reachHome(int32_t role) {
    // Either screen may come first, since a start that already has a role goes straight to the
    // home screen.
    if (!until([this] { return shown(ROLE_CHOICE) || shown(HOME_START); }, 3000)) {
        fail("the start never reached the role choice or the home screen");
        return false;
    }
    if (shown(ROLE_CHOICE) && !shown(HOME_START)) {
        const std::string pick = std::string(ROLE_CHOICE) + "/role" + std::to_string(role) + "_mc";
        frames(SETTLE_FRAMES);
        // fail() returns nothing; the comma operator runs it and then returns the value behind it.
        // The same form is used throughout.
        if (!tap(pick)) return fail("no " + pick), false;
        const std::string sure = std::string(ROLE_CHOICE) + "/sure_btn";
        if (!until([&] { return shown(sure); })) return fail("the role choice's confirm never showed"), false;
        frames(SETTLE_FRAMES);
        tap(sure);
        if (!until([this] { return shown(HOME_START); })) return fail("the home screen never came after the role choice"), false;
    }
    // The gift does not show on every start. It has to be gone before the callers tap anything on
    // the home screen.
    if (shown(GIFT_BOX)) {
        frames(SETTLE_FRAMES);
        tap(GIFT_BOX);
        if (!until([this] { return !shown(GIFT_BOX); }, GIFT_WAIT)) return fail("the first-run gift never ended"), false;
    }
    frames(SETTLE_FRAMES);
    return true;
}

// --- --open --------------------------------------------------------------------------------------

int openScreen(rt::Application& app, const std::string& screen, int32_t role, const std::string& shotsDir) {
    ScreenDriver d(app);
    if (!d.reachHome(role)) return 1;
    if (screen == "map") {
        d.tap(HOME_START);
        if (!d.until([&] { return d.shown(MAP); })) return fail("the map never showed"), 1;
    } else {
        // As the home's tabs open the screen, past their conditions (a pet caught, the first magic learnt).
        const auto& pets = ViewManager::petListPanel;
        // These panels are used directly instead of through taps, so both must already have been
        // created.
        if (!pets || !ViewManager::mainPanel) return fail("no pets screen"), 1;
        ViewManager::mainPanel->setVisible(false);
        pets->setVisible(true);
        // Any name other than "map" and "pets" ends up on the skill panel; names are not checked
        // here.
        if (screen == "pets") pets->showPetPanel();
        else pets->showSkillPanel();
    }
    d.frames(ScreenDriver::SETTLE_FRAMES * 2);
    // An empty folder means no picture. For "pets" the file is open-pets.png.
    if (!shotsDir.empty()) screenshot(app, (fs::path(shotsDir) / ("open-" + screen + ".png")).string());
    std::printf("open: %s\nframes: %ld\n", screen.c_str(), d.frameCount());
    if (screen == "map" && ViewManager::passEnterPanel) std::printf("map_sea: %d\n", ViewManager::passEnterPanel->curSea());
    return 0;
}

// --- --via-map -----------------------------------------------------------------------------------

std::optional<int> enterThroughMap(rt::Application& app, int32_t passID, int32_t role, uint64_t seed) {
    // A returned status means the run is over: 1 for a failure, 0 for a locked level, which is a
    // valid answer. An empty optional means that the level is running and the caller should play
    // it.
    ScreenDriver d(app);
    if (!d.reachHome(role)) return 1;
    const auto& map = ViewManager::passEnterPanel;
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (!map || !user) return fail("no level map"), 1;
    d.tap(HOME_START);
    if (!d.until([&] { return d.shown(MAP); })) return fail("the map never showed"), 1;
    d.frames(ScreenDriver::SETTLE_FRAMES);
    if (npcOpen()) {  // the first-pet prompt: not now
        d.tap("npcPanel_mc/cancel_btn");
        d.frames(ScreenDriver::SETTLE_FRAMES);
    }
    // Level numbers start at 0: the quotient gives the sea and the remainder the button. If a sea
    // had ten levels, level 23 would be button pass3 in sea 2.
    const int sea = passID / PassEnterPanel::PASS_PER_SEA;
    for (int step = 0; map->curSea() < sea && step < SEA_STEPS; ++step) {
        if (!Alert::items().empty()) {  // the sea gift
            // The action is copied before it is called, so it stays valid even if running it
            // removes the alert that owns it.
            if (auto action = Alert::items().back()->action1) action();
        } else if (!d.tap(NEXT_SEA)) {
            // No arrow means that the next sea cannot be reached; the check after the loop then
            // reports the level as locked.
            break;
        }
        d.frames(ScreenDriver::SETTLE_FRAMES);
    }
    // The list's length is also the number of the furthest open level: with 3 entries, levels 0 to
    // 3 can be entered and 4 is locked.
    const bool locked = map->curSea() != sea || size_t(passID) > user->passList.length();
    if (locked) {
        std::printf("level: %d\nseed: %llu\nresult: locked\n", passID, (unsigned long long)seed);
        printMapLines();
        return 0;
    }
    const std::string button = std::string(MAP) + "/pass" + std::to_string(passID % PassEnterPanel::PASS_PER_SEA);
    if (!d.tap(button)) return fail("no " + button + " on the map"), 1;
    if (!d.until([&] { return d.shown(CARD_START) || d.shown(BRIEFING_START); }))
        return fail("neither the card nor the briefing opened for level " + std::to_string(passID)), 1;
    d.frames(ScreenDriver::SETTLE_FRAMES);
    d.tap(d.shown(CARD_START) ? CARD_START : BRIEFING_START);
    // The tap only asks for the level; success is reported once the scene exists and says that it
    // is running.
    if (!d.until([] { return ViewManager::passSceneView && ViewManager::passSceneView->levelRunning(); }))
        return fail("level " + std::to_string(passID) + " never started from the map"), 1;
    return std::nullopt;
}

void printMapLines() {
    const auto& map = ViewManager::passEnterPanel;
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (!map || !user) return;
    const size_t n = user->passList.length();
    int stars = 0;
    for (const auto& p : user->passList)
        if (p) stars += p->speedLevel;
    // The next level to play has the same number as the list's length. Once every level has an
    // entry there is none, and -1 is printed.
    const long current = n < size_t(PassEnterPanel::SEA_COUNT * PassEnterPanel::PASS_PER_SEA) ? long(n) : -1;
    std::printf("map_sea: %d\nmap_current: %ld\nmap_stars: %d\nsea_gift: %d\n", map->curSea(), current, stars, user->openSea);
}

// --- --script ------------------------------------------------------------------------------------

int playScript(rt::Application& app, ScriptRun run) {
    AutoPilot pilot;
    long total = 0, levelFrames = 0;
    bool inLevel = false, lost = false;
    int levels = 0;
    long holdUntil = -1;
    bool held = false;
    while (!app.quitting()) {
        // Fetched again on every frame, because the manager may replace the scene between levels.
        PassSceneView* scene = ViewManager::passSceneView.get();
        const bool running = scene && scene->levelRunning();
        // Acts only on the change from not running to running, so the count restarts once per
        // level.
        if (running && !inLevel) inLevel = true, levelFrames = 0;
        if (inLevel && !running) {
            // The level's end: its lines, then the script goes on from whatever screen follows.
            inLevel = false;
            // Nothing the pilot holds may carry over into the screen that follows the level.
            pilot.release();
            const auto& out = scene->outcome();
            const auto& vo = *scene->userView->vo;
            std::printf("level: %d\nresult: %s\nframes: %ld\ntime_ms: %lld\nscore: %d\ntotal_score: %d\nhearts: %d\ngold: %d\n",
                        scene->passVO ? scene->passVO->itemID : -1, resultName(out.result), levelFrames,
                        (long long)out.timeMs, vo.curScore, scene->passVO && scene->passVO->config ? scene->passVO->config->totalScore : 0,
                        vo.currentHP, vo.money);
            ++levels;
            using R = PassSceneView::Outcome;
            // Any result but a win ends the script; `lost` turns that into status 1 after the
            // totals are printed.
            if (out.result != R::WON) {
                lost = true;
                break;
            }
        }
        // A screen the script may want to see is left alone for a moment after it opens.
        const bool heldNow = running && heldScreenShown();
        // The hold is set only when a screen newly appears, so it runs out even while the screen
        // stays open. One that opens at frame 100 is left alone up to frame 139, and the pilot may
        // answer it from 140.
        if (heldNow && !held) holdUntil = total + HOLD_FRAMES;
        held = heldNow;
        if (running && total < holdUntil) {
            // Held frames still count towards the level, although the pilot does nothing in them.
            ++levelFrames;
        } else if (running) {
            playFrame(*scene, pilot, run.answers, run.bossAnswers);
            ++levelFrames;
        }
        app.stepFrame();
        // Checked after the step, so exactly maxFrames frames are allowed and the next one fails.
        // This exit skips the closing totals.
        if (++total > run.maxFrames) {
            fail("the script ran out of frames (" + std::to_string(run.maxFrames) + ")");
            return 1;
        }
    }
    pilot.release();
    std::printf("seed: %llu\nlevels: %d\nframes_total: %ld\n", (unsigned long long)run.seed, levels, total);
    // A fault in the script itself takes precedence over a lost level, and both give status 1.
    if (!app.scriptFault().empty()) return 1;
    if (lost) return fail("a level was lost"), 1;
    return 0;
}

}  // namespace autoplay
