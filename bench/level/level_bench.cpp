// The cost of a common level's frame: level 10 (three body-level kinds, a shoal, a big fish) entered
// through the game's --level path, the pilot steering, the field topped up to 30, 100 and 300 fish (the
// extras made by createMonsterView), sizes interleaved. Per size: the median ms of a game frame (a
// display frame's work up to drawing) and of a whole display frame (drawn on the offscreen GL
// renderer), and each as a share of a 30 Hz frame. Then the peak memory of a level with 100 fish and the
// growth over ten levels played one after another in this process.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "core/ai/AIManager.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "dev/AutoPilot.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/app/Application.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t LEVEL = 10;
constexpr int SIZES[] = {30, 100, 300};
constexpr int ROUNDS = 5, FRAMES_PER_BLOCK = 40, SETTLE_FRAMES = 10;
constexpr double FRAME_MS = 1000.0 / 30;
constexpr int32_t LEVELS[] = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13};  // ten common levels
constexpr int FRAMES_PER_LEVEL = 300;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// kB fields of /proc/self/status.
double statusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return 0;
}

// Lets the peak of resident memory start again from now. The allocator first gives back the pages
// freed since (the 300-fish block before leaves some 15 MB of free heap that it keeps otherwise), so
// the peak is the 100-fish level's own, not what a larger field left behind.
void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Bench {
    rt::Application& app;
    AutoPilot pilot;
    double markMs = 0;  // end of the frame's game work, before drawing

    PassSceneView& scene() { return *ViewManager::passSceneView; }

    // One display frame, the pilot steering first; the game part and the whole, in ms.
    std::pair<double, double> frame() {
        if (scene().levelRunning() && FrameManager::running()) pilot.steer(scene());
        const double start = nowMs();
        app.stepFrame();
        return {markMs - start, nowMs() - start};
    }

    // Holds the level open for as long as the bench needs it: nothing wins, nothing times out.
    void keepOpen() {
        auto& pass = *scene().passVO;
        pass.config->totalScore = 1 << 30;
        pass.startTime = FrameManager::curTime();
    }

    // The field made to hold `n` fish: extras of the level's ordinary kinds, or the newest taken away.
    void topUp(size_t n) {
        auto& fish = scene().monsterArray->proxyArray;
        const auto& kinds = scene().passVO->monsterConfigVoArray;
        const auto& config = ModelManager::configProxy();
        size_t k = 0;
        while (fish.size() < n && !kinds.empty()) {
            const auto& row = kinds[k++ % kinds.size()];
            if (row->isGroup != 0 || row->level > 3) continue;
            auto vo = config->buildMonsterVO(row->displayID);
            vo->curX = int32_t(rt::random() * PassVO::passWidth);
            vo->curY = int32_t(rt::random() * PassVO::passHeight);
            scene().createMonsterView(vo);
        }
        while (fish.size() > n) {
            auto last = fish.back();
            fish.pop_back();
            last->removeSelf();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string scratch = (fs::temp_directory_path() / "bench-level-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 1;
    rt::AppOptions options;
    options.headless = true;
    options.dataDir = scratch;
    fs::path beside = fs::absolute(argv[0]).parent_path().parent_path() / "app";
    if (!std::getenv("KELPAVOR_APP_DIR") && fs::is_directory(beside)) options.appDir = beside.string();
    rt::Random::seed(10);
    LaunchOptions::current.level = LEVEL;

    int rc = 0;
    {
        rt::Application app(options);
        std::string error;
        if (!app.start(error)) {
            std::fprintf(stderr, "level bench: %s\n", error.c_str());
            return 1;
        }
        auto game = std::make_shared<KelpavorMain>();
        rt::stage().addChild(game);
        Bench b{app};
        // The mark sits at the end of the Later phase, before the Render phase draws.
        rt::FrameHooks::add(rt::FramePhase::Later, [&b] { b.markMs = nowMs(); });

        for (int i = 0; i < 3000 && !(ViewManager::passSceneView && ViewManager::passSceneView->levelRunning()); ++i)
            app.stepFrame();
        if (!ViewManager::passSceneView || !ViewManager::passSceneView->levelRunning()) {
            std::fprintf(stderr, "level bench: level %d never started\n", LEVEL);
            return 1;
        }
        if (std::getenv("LEVEL_BENCH_TRACE")) std::fprintf(stderr, "level started: rss %.1f MB\n", statusMb("VmRSS"));
        // The role files load and bake in the first frames; measure after.
        for (int i = 0; i < 150; ++i) b.keepOpen(), b.frame();

        if (std::getenv("LEVEL_BENCH_TRACE")) std::fprintf(stderr, "settled: rss %.1f MB\n", statusMb("VmRSS"));
        std::map<int, std::vector<double>> gameMs, displayMs;
        double peak100 = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            for (int n : SIZES) {
                if (n == 100) resetPeak();
                b.topUp(n);
                for (int i = 0; i < SETTLE_FRAMES; ++i) b.keepOpen(), b.frame();
                for (int i = 0; i < FRAMES_PER_BLOCK; ++i) {
                    b.keepOpen();
                    b.topUp(n);
                    auto [g, d] = b.frame();
                    gameMs[n].push_back(g);
                    displayMs[n].push_back(d);
                }
                if (n == 100) peak100 = std::max(peak100, statusMb("VmHWM"));
            }
        }
        for (int n : SIZES) {
            const double g = median(gameMs[n]), d = median(displayMs[n]);
            std::printf("game_frame_ms_%d: %.2f\ngame_frame_share_%d: %.1f %%\n", n, g, n, 100 * g / FRAME_MS);
            std::printf("display_frame_ms_%d: %.2f\ndisplay_frame_share_%d: %.1f %%\n", n, d, n, 100 * d / FRAME_MS);
        }
        std::printf("peak_rss_mb: %.1f\n", peak100);

        // Ten levels, one after another, each played a while by the pilot and left as the HUD's exit leaves.
        double first = 0, last = 0;
        for (size_t i = 0; i < std::size(LEVELS); ++i) {
            auto& scene = b.scene();
            if (scene.levelRunning()) scene.endGame();
            scene.removeSelf();
            b.pilot.release();
            for (int f = 0; f < 5; ++f) app.stepFrame();
            scene.sceneBD = PassSceneView::seaBackground(LEVELS[i]);
            scene.createScene(LEVELS[i]);
            for (int f = 0; f < FRAMES_PER_LEVEL && scene.levelRunning(); ++f) b.frame();
            if (scene.levelRunning()) scene.endGame();
            scene.removeSelf();
            b.pilot.release();
            for (int f = 0; f < 5; ++f) app.stepFrame();
            const double rss = statusMb("VmRSS");
            if (std::getenv("LEVEL_BENCH_TRACE")) std::fprintf(stderr, "level %d: rss %.1f MB\n", LEVELS[i], rss);
            if (i == 0) first = rss;
            last = rss;
        }
        std::printf("rss_growth_10_levels_mb: %.1f\n", last - first);

        rt::stage().removeChildren();
        ViewManager::releaseAll();
        AIManager::releaseAll();
    }
    fs::remove_all(scratch);
    return rc;
}
