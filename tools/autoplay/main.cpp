// autoplay: plays one level headless through the game's own --level entry, with a simple steering
// policy sent as pointer input, and prints what came of it as name: value lines. The same seed gives
// the same lines.
//   autoplay --level ID [--seed N] [--max-frames N] [--shots DIR --every N] [--data-dir DIR]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "core/ai/AIManager.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "dev/AutoPilot.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/app/Application.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"

namespace fs = std::filesystem;

namespace {

constexpr long STARTUP_FRAME_LIMIT = 3000;  // start-up that never reaches the level is a fault

struct Args {
    int32_t level = -1;
    uint64_t seed = 1;
    long maxFrames = 30 * 60 * 5;
    std::string shots;
    long every = 0;
    std::string dataDir;
};

bool number(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "autoplay: %s\nusage: autoplay --level ID [--seed N] [--max-frames N] [--shots DIR --every N] "
                 "[--data-dir DIR]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (i + 1 >= argc) return usage(name + " needs a value");
        std::string value = argv[++i];
        long n = 0;
        if (name == "--level" && number(value, n) && n >= 0) a.level = int32_t(n);
        else if (name == "--seed" && number(value, n) && n >= 0) a.seed = uint64_t(n);
        else if (name == "--max-frames" && number(value, n) && n > 0) a.maxFrames = n;
        else if (name == "--every" && number(value, n) && n > 0) a.every = n;
        else if (name == "--shots") a.shots = value;
        else if (name == "--data-dir") a.dataDir = value;
        else return usage("bad argument " + name + " " + value);
    }
    if (a.level < 0) return usage("--level is needed");
    if (!a.shots.empty() && a.every <= 0) return usage("--shots needs --every N");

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
    LaunchOptions::current.level = a.level;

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

        AutoPilot pilot;
        long frames = 0, total = 0;
        bool started = false;
        PassSceneView* scene = nullptr;
        while (!app.quitting()) {
            scene = ViewManager::passSceneView.get();
            const bool running = scene && scene->levelRunning();
            if (started && !running) break;
            if (running) {
                started = true;
                if (frames >= a.maxFrames) break;
                if (FrameManager::running()) pilot.steer(*scene);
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
        if (!started) {
            std::fprintf(stderr, "autoplay: level %d never started\n", a.level);
            rc = LaunchOptions::exitCode ? LaunchOptions::exitCode : 1;
        } else {
            const auto& out = scene->outcome();
            const char* result = out.result == PassSceneView::Outcome::WON       ? "won"
                                 : out.result == PassSceneView::Outcome::TIMEOUT ? "timeout"
                                                                                 : "unfinished";
            const double time = out.result == PassSceneView::Outcome::UNFINISHED
                                    ? FrameManager::curTime() - scene->passVO->startTime
                                    : out.timeMs;
            const auto& vo = *scene->userView->vo;
            std::printf("level: %d\nseed: %llu\nresult: %s\nframes: %ld\ntime_ms: %lld\nscore: %d\ntotal_score: %d\n"
                        "body_level: %d\neaten: %d\nbites: %d\nmax_combo: %d\nfish_peak: %zu\nwaves: %d\n",
                        a.level, (unsigned long long)a.seed, result, frames, (long long)time, vo.curScore,
                        scene->passVO->config->totalScore, vo.eatLevel, out.eaten, out.bites, out.maxCombo,
                        out.fishPeak, out.waves);
        }
        rt::stage().removeChildren();
        ViewManager::releaseAll();
        AIManager::releaseAll();
    }
    if (!scratch.empty()) fs::remove_all(scratch);
    return rc;
}
