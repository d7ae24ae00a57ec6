// autoplay: plays one level headless through the game's own --level entry, with a simple steering
// policy sent as pointer input, and prints what came of it as name: value lines. The same seed gives
// the same lines.
//   autoplay --level ID [--seed N] [--max-frames N] [--control-mode N] [--shots DIR --every N] [--data-dir DIR]
//            [--transform use|cancel] [--at-no-hearts relive|give-up] [--at-time-out buy|give-up]
//            [--magic ID:LEVEL:CARDS,...] [--cast ID,... [--cast-every S]] [--catch free|money] [--gold N]
//            [--pilot steer|still]
// --pilot still never steers (a level lost to time, or extra time bought, on purpose).
// --cast casts as a player does: 101 by a double tap on the scene, other magic by a tap on its slot.
//   autoplay --level ID --via-map [--role girl|boy] ...   (entered through the map's button and card)
//   autoplay --open map|pets|magic [--role girl|boy] [--shots DIR]
//   autoplay --script FILE [--seed N] [--max-frames N]     (the plain start on a scratch folder)
// A won level goes on through its saving and the result's exit, then the database file is read back:
// saved (insert, update, failed), life_level, speed_level, best_time, money/coin before and after, pet, reward.
// --control-mode 3 steers by the on-screen joystick alone (the game itself takes the mode from its
// settings).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "PlainStart.h"
#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "dev/AutoPilot.h"
#include "dev/BossAnswers.h"
#include "dev/OfferAnswers.h"
#include "dev/StageTap.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/app/Application.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "tool/sql/SqlConnection.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace fs = std::filesystem;

namespace {

constexpr long STARTUP_FRAME_LIMIT = 3000;  // start-up that never reaches the level is a fault
constexpr long RESULT_FRAME_LIMIT = 300;    // a win whose result never comes is a fault
constexpr long AFTER_EXIT_FRAMES = 3;

// What the database file holds once the level was left, read back as the next start would.
struct Stored {
    int64_t lifeLevel = -1, speedLevel = -1, bestTime = -1, money = -1, coin = -1, pets = -1;
};
Stored readBack(const std::string& dataDir, int32_t level) {
    Stored out;
    std::string error;
    auto db = sql::Connection::open((fs::path(dataDir) / "kelpavor2.db").string(), error);
    if (!db) {
        std::fprintf(stderr, "autoplay: cannot read the database back: %s\n", error.c_str());
        return out;
    }
    auto row = db->run("select lifeLevel, speedLevel, bestTime from userPass where passID = @id", {{"@id", int64_t(level)}});
    if (row.ok && !row.rows.empty()) {
        out.lifeLevel = row.rows[0].integer("lifeLevel");
        out.speedLevel = row.rows[0].integer("speedLevel");
        out.bestTime = row.rows[0].integer("bestTime");
    }
    auto player = db->run("select money, coin from userData");
    if (player.ok && !player.rows.empty()) out.money = player.rows[0].integer("money"), out.coin = player.rows[0].integer("coin");
    auto pets = db->run("select count(*) as n from userPet");
    if (pets.ok && !pets.rows.empty()) out.pets = pets.rows[0].integer("n");
    return out;
}

// The result's exit, or the failed save's only button, tapped as a player would; false while neither is up.
bool leaveResult(const PassSceneView& scene) {
    if (!Alert::items().empty()) {
        if (auto action = Alert::items().back()->action1) action();
        return true;
    }
    const auto& panel = ViewManager::passResultPanel;
    if (scene.saved() == PassSceneView::Saved::NONE || !panel || !panel->exit_btn || !panel->exit_btn->stage()) return false;
    clickOn(*panel->exit_btn);
    return true;
}

bool number(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Args {
    int32_t level = -1;
    uint64_t seed = 1;
    long maxFrames = 30 * 60 * 5;
    std::string shots;
    long every = 0;
    int32_t controlMode = ConfigProxy::CONTROL_MODE0;
    std::string dataDir;
    OfferAnswers answers;
    BossAnswers bossAnswers;
    std::vector<std::array<long, 3>> magic;  // id, level, cards
    std::vector<int32_t> casts;
    double castEvery = 5;
    long gold = -1;  // the player's gold at the start, when given
    bool still = false;  // --pilot still: the finger never steers
    // The entries by a plain start.
    std::string open, script;
    bool viaMap = false, maxFramesSet = false;
    int32_t role = 0;
};

// "a:b:c,d:e:f" or "a,b" into numbers; false on anything else.
bool numberLists(const std::string& text, size_t width, std::vector<std::vector<long>>& out) {
    std::stringstream all(text);
    for (std::string item; std::getline(all, item, ',');) {
        std::vector<long> values;
        std::stringstream parts(item);
        for (std::string part; std::getline(parts, part, ':');) {
            long n = 0;
            if (!number(part, n)) return false;
            values.push_back(n);
        }
        if (values.size() != width) return false;
        out.push_back(values);
    }
    return !out.empty();
}

// The magic as the player database would load it: that level's power and buff time.
void setMagic(UserVO& vo, const std::array<long, 3>& m) {
    auto skill = vo.skillList.searchItemOf("displayID", int32_t(m[0]));
    if (!skill) return;
    skill->level = int32_t(m[1]);
    skill->num = int32_t(m[2]);
    if (const auto& row = skill->config) {
        const int lv = skill->level;
        skill->curAttack = lv == 1 ? row->attack1 : lv == 2 ? row->attack2 : lv == 3 ? row->attack3 : skill->curAttack;
        skill->buffCD = lv == 1 ? row->buff1 : lv == 2 ? row->buff2 : lv == 3 ? row->buff3 : skill->buffCD;
    }
}


int usage(const std::string& why) {
    std::fprintf(stderr,
                 "autoplay: %s\nusage: autoplay --level ID [--seed N] [--max-frames N] [--control-mode N] [--shots DIR --every N] "
                 "[--data-dir DIR] [--transform use|cancel] [--at-no-hearts relive|give-up] [--at-time-out buy|give-up] "
                 "[--magic ID:LEVEL:CARDS,...] [--cast ID,... [--cast-every S]] [--catch free|money] [--gold N] "
                 "[--pilot steer|still] [--via-map] [--role girl|boy]\n"
                 "       autoplay --open map|pets|magic [--role girl|boy] [--shots DIR]\n"
                 "       autoplay --script FILE [--seed N] [--max-frames N]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--via-map") {
            a.viaMap = true;
            continue;
        }
        if (i + 1 >= argc) return usage(name + " needs a value");
        std::string value = argv[++i];
        long n = 0;
        if (name == "--level" && number(value, n) && n >= 0) a.level = int32_t(n);
        else if (name == "--seed" && number(value, n) && n >= 0) a.seed = uint64_t(n);
        else if (name == "--max-frames" && number(value, n) && n > 0) a.maxFrames = n, a.maxFramesSet = true;
        else if (name == "--every" && number(value, n) && n > 0) a.every = n;
        else if (name == "--control-mode" && number(value, n) && n >= ConfigProxy::CONTROL_MODE0 &&
                 n <= ConfigProxy::CONTROL_MODE3)
            a.controlMode = int32_t(n);
        else if (name == "--shots") a.shots = value;
        else if (name == "--open" && (value == "map" || value == "pets" || value == "magic")) a.open = value;
        else if (name == "--script") a.script = value;
        else if (name == "--role" && (value == "girl" || value == "boy")) a.role = value == "boy" ? 1 : 0;
        else if (name == "--data-dir") a.dataDir = value;
        else if (name == "--transform" && (value == "use" || value == "cancel")) a.answers.useTransform = value == "use";
        else if (name == "--at-no-hearts" && (value == "relive" || value == "give-up")) a.answers.relive = value == "relive";
        else if (name == "--at-time-out" && (value == "buy" || value == "give-up")) a.answers.buyTime = value == "buy";
        else if (name == "--gold" && number(value, n) && n >= 0) a.gold = n;
        else if (name == "--catch" && (value == "free" || value == "money")) a.bossAnswers.moneyCatch = value == "money";
        else if (name == "--cast-every" && number(value, n) && n > 0) a.castEvery = double(n);
        else if (name == "--pilot" && (value == "steer" || value == "still")) a.still = value == "still";
        else if (std::vector<std::vector<long>> lists; name == "--magic" && numberLists(value, 3, lists))
            for (auto& l : lists) a.magic.push_back({l[0], l[1], l[2]});
        else if (std::vector<std::vector<long>> lists; name == "--cast" && numberLists(value, 1, lists))
            for (auto& l : lists) a.casts.push_back(int32_t(l[0]));
        else return usage("bad argument " + name + " " + value);
    }
    const bool plain = !a.open.empty() || !a.script.empty();
    if (a.level < 0 && !plain) return usage("--level, --open or --script is needed");
    if (plain && a.level >= 0) return usage("--open and --script start the game plainly: no --level");
    if (a.viaMap && a.level < 0) return usage("--via-map needs --level");
    if (!a.shots.empty() && a.every <= 0 && a.open.empty()) return usage("--shots needs --every N");

    // A fresh documents folder unless one is given: the player starts from the shipped save.
    std::string scratch;
    if (a.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return usage("cannot make a scratch folder");
        scratch = a.dataDir = pattern;
    }
    if (!a.shots.empty()) fs::create_directories(a.shots);

    rt::AppOptions options;
    options.headless = true;
    options.dataDir = a.dataDir;
    // The build's application folder sits beside the tools' folder.
    fs::path beside = fs::absolute(argv[0]).parent_path().parent_path() / "app";
    if (!std::getenv("KELPAVOR_APP_DIR") && fs::is_directory(beside)) options.appDir = beside.string();
    rt::Random::seed(a.seed);
    if (!plain && !a.viaMap) LaunchOptions::current.level = a.level;
    options.script = a.script;
    ConfigProxy::controlMode = a.controlMode;

    int rc = 0;
    {
        rt::Application app(options);
        std::string error;
        if (!app.start(error)) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            return 1;
        }
        auto game = std::make_shared<KelpavorMain>();
        rt::stage().addChild(game);
        std::optional<int> plainRc;
        if (!a.open.empty()) plainRc = autoplay::openScreen(app, a.open, a.role, a.shots);
        else if (!a.script.empty()) plainRc = autoplay::playScript(app, {.seed = a.seed, .maxFrames = a.maxFramesSet ? a.maxFrames : autoplay::ScriptRun{}.maxFrames, .answers = a.answers, .bossAnswers = a.bossAnswers});
        else if (a.viaMap) plainRc = autoplay::enterThroughMap(app, a.level, a.role, a.seed);

        AutoPilot pilot;
        long frames = 0, total = 0;
        bool started = false;
        double nextCast = 0;
        size_t castIndex = 0;
        PassSceneView* scene = nullptr;
        int32_t moneyBefore = 0, coinBefore = 0;
        int64_t petsBefore = -1;
        long resultFrames = 0, afterExit = -1;
        while (!plainRc && !app.quitting()) {
            scene = ViewManager::passSceneView.get();
            const bool running = scene && scene->levelRunning();
            if (started && !running) {
                // A win goes on through its saving and the result to the level map.
                if (scene->outcome().result != PassSceneView::Outcome::WON || ++resultFrames > RESULT_FRAME_LIMIT) break;
                if (afterExit < 0 && leaveResult(*scene)) afterExit = 0;
                if (afterExit >= 0 && afterExit++ >= AFTER_EXIT_FRAMES) break;
            }
            if (running && !started) {
                moneyBefore = scene->userView->vo->money;
                coinBefore = scene->userView->vo->coin;
                petsBefore = int64_t(scene->userView->vo->petList.length());
                for (auto& m : a.magic) setMagic(*scene->userView->vo, m);
                if (a.gold >= 0) scene->userView->vo->money = int32_t(a.gold);
                // The magic bar as a save holding that magic would have drawn it.
                if (const auto& hud = ViewManager::passScenePanel; hud && !a.magic.empty() && AIManager::dropAI &&
                                                                   AIManager::dropAI->vo())
                    hud->setSkills(AIManager::dropAI->vo()->allSkillID.value_or("-1"));
                nextCast = FrameManager::curTime() + a.castEvery * 1000;
            }
            if (running) {
                started = true;
                if (frames >= a.maxFrames) break;
                if (autoplay::playFrame(*scene, pilot, a.answers, a.bossAnswers, !a.still) && !a.casts.empty() &&
                    FrameManager::curTime() >= nextCast) {
                    pilot.cast(*scene, a.casts[castIndex++ % a.casts.size()]);
                    nextCast = FrameManager::curTime() + a.castEvery * 1000;
                }
            }
            app.stepFrame();
            ++total;
            if (started) ++frames;
            if (!started && total > STARTUP_FRAME_LIMIT) break;
            if (started && !a.shots.empty() && frames % a.every == 0) {
                char file[32];
                std::snprintf(file, sizeof file, "frame%06ld.png", frames);
                // The screen of the frame just drawn.
                app.runScriptCommand({.kind = rt::ScriptCommand::Kind::Screenshot, .path = (fs::path(a.shots) / file).string()});
            }
        }
        pilot.release();
        if (plainRc) {
            rc = *plainRc;
        } else if (!started) {
            std::fprintf(stderr, "autoplay: level %d never started\n", a.level);
            rc = LaunchOptions::exitCode ? LaunchOptions::exitCode : 1;
        } else {
            const auto& out = scene->outcome();
            using R = PassSceneView::Outcome;
            const char* result = autoplay::resultName(out.result);
            const double time =
                out.result == R::UNFINISHED ? FrameManager::curTime() - scene->passVO->startTime : out.timeMs;
            const auto& vo = *scene->userView->vo;
            std::printf("level: %d\nseed: %llu\nresult: %s\nframes: %ld\ntime_ms: %lld\nscore: %d\ntotal_score: %d\n"
                        "body_level: %d\neaten: %d\nbites: %d\nmax_combo: %d\nfish_peak: %zu\nwaves: %d\n",
                        a.level, (unsigned long long)a.seed, result, frames, (long long)time, vo.curScore,
                        scene->passVO->config->totalScore, vo.eatLevel, out.eaten, out.bites, out.maxCombo,
                        out.fishPeak, out.waves);
            int32_t cards = 0;
            for (auto& sk : vo.skillList) cards += std::max(0, sk->num);
            std::printf("hearts: %d\ndeaths: %d\nrelives_bought: %d\ntime_bought: %d\ngold: %d\nbombs: %d\nstings: %d\n"
                        "hearts_eaten: %d\nclocks_eaten: %d\ncards: %d\n",
                        vo.currentHP, out.deaths, out.relivesBought, out.timeBought, vo.money, out.bombs, out.stings,
                        out.heartsEaten, out.clocksEaten, cards);
            std::string learned;
            for (int32_t id : out.learned) {
                if (!learned.empty()) learned += ',';
                learned += std::to_string(id);
            }
            std::printf("learned: %s\n", learned.empty() ? "none" : learned.c_str());
            for (auto& [id, n] : out.casts) std::printf("casts_%d: %d\n", id, n);
            std::printf("refused: %d\n", out.refused);
            if (scene->passVO->config->type == PassSceneView::TYPE_BOSS_LEVEL) {
                const char* kinds[] = {"none", "free", "money"};
                const char* nets[] = {"none", "yes", "no", "already"};
                std::printf("boss_hp: %d\ndefeat_frame: %d\nshell_bites: %d\nshells: %d\ncatch: %s\ncaught: %s\n",
                            scene->bossView && scene->bossView->vo ? scene->bossView->vo->curHP : out.bossHP, out.defeatFrame, out.shellBites,
                            out.shells, kinds[out.catchKind], nets[out.caught]);
            }
            if (out.result == R::WON) {
                using S = PassSceneView::Saved;
                const S saved = scene->saved();
                const Stored file = readBack(a.dataDir, a.level);
                std::printf("saved: %s\nlife_level: %lld\nspeed_level: %lld\nbest_time: %lld\nmoney_before: %d\n"
                            "money_after: %lld\ncoin_before: %d\ncoin_after: %lld\npet: %lld\nreward: %d\n",
                            saved == S::INSERT ? "insert" : saved == S::UPDATE ? "update" : saved == S::FAILED ? "failed" : "none",
                            (long long)file.lifeLevel, (long long)file.speedLevel, (long long)file.bestTime, moneyBefore,
                            (long long)file.money, coinBefore, (long long)file.coin,
                            (long long)(file.pets >= 0 && petsBefore >= 0 ? file.pets - petsBefore : -1), scene->winReward());
            }
            if (a.viaMap) autoplay::printMapLines();
        }
        rt::stage().removeChildren();
        ViewManager::releaseAll();
        AIManager::releaseAll();
    }
    if (!scratch.empty()) fs::remove_all(scratch);
    return rc;
}
