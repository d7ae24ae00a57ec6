// What baking role frames costs on the build's asset pack: the time of a display frame that bakes one
// frame (the player at 1.7, a boss at 1) against the 33 ms of a frame, the bytes of their records, and
// what the process holds once the cache is emptied; then the same for every role file at once, and the
// libraries loaded without a bake. Prints "name: value" lines.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/MyLoader.h"
#include "core/manager/FrameManager.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/device/Folders.h"
#include "runtime/display/Stage.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/role/BaseRole.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 30;

std::shared_ptr<rt::ManualClock> manual = std::make_shared<rt::ManualClock>();

void frame() {
    manual->stepFrame();
    rt::FrameHooks::runFrame();
}

// Heap in use and the resident set, after freed memory has gone back to the system.
size_t heapBytes() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}
double rssMB() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

struct BakeCost {
    double meanMs = 0, maxMs = 0;
    int frames = 0;
    size_t recordBytes = 0;
};

// Loads and bakes one role file, timing each display frame while its bake runs.
BakeCost bakeOne(const std::string& url, double scale) {
    auto role = std::make_shared<BaseRole>();
    rt::stage().addChild(role);
    role->init(url, scale);
    for (int i = 0; i < 100 && !RoleBuilder::getBitmapData(url, scale); ++i) frame();
    BakeCost cost;
    std::vector<double> ms;
    while (RoleBuilder::bakingCount() > 0 && ms.size() < 1000) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    for (double m : ms) cost.meanMs += m / ms.size(), cost.maxMs = std::max(cost.maxMs, m);
    cost.frames = int(ms.size());
    if (auto rec = RoleBuilder::getBitmapData(url, scale)) cost.recordBytes = rec->byteSize();
    role->removeSelf(false);
    return cost;
}

std::vector<std::string> monsterFiles() {
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(rt::Folders::appDir() / "monster"))
        if (e.path().extension() == ".kpa") files.push_back("monster/" + e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main() {
    if (!std::getenv("KELPAVOR_APP_DIR"))
        rt::Folders::setAppDir(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app");
    rt::setClock(manual);
    FrameManager::start();
    frame();

    size_t heap0 = heapBytes();
    double rss0 = rssMB();
    BakeCost player = bakeOne("girl.kpa", 1.7);
    BakeCost boss = bakeOne("monster/bossOctopus.kpa", 1);
    size_t heapBaked = heapBytes();
    RoleBuilder::removeAllBitmapData();
    size_t heapAfter = heapBytes();
    std::printf("frame_budget_ms: %.1f\n", FRAME_MS);
    std::printf("player_bake_frame_ms: %.2f\n", player.meanMs);
    std::printf("player_bake_frame_max_ms: %.2f\n", player.maxMs);
    std::printf("player_bake_frames: %d\n", player.frames);
    std::printf("boss_bake_frame_ms: %.2f\n", boss.meanMs);
    std::printf("boss_bake_frame_max_ms: %.2f\n", boss.maxMs);
    std::printf("boss_bake_frames: %d\n", boss.frames);
    std::printf("player_record_bytes: %zu\n", player.recordBytes);
    std::printf("boss_record_bytes: %zu\n", boss.recordBytes);
    std::printf("heap_with_both_records_bytes: %zu\n", heapBaked - heap0);
    std::printf("held_after_remove_all_bytes: %zd\n", ssize_t(heapAfter) - ssize_t(heap0));

    // Every role file at once: the player at 1.7, every fish and boss at 1.
    std::vector<std::shared_ptr<BaseRole>> roles;
    std::vector<std::pair<std::string, double>> all = {{"girl.kpa", 1.7}};
    for (auto& f : monsterFiles()) all.emplace_back(f, 1);
    for (auto& [url, scale] : all) {
        auto r = std::make_shared<BaseRole>();
        rt::stage().addChild(r);
        r->init(url, scale);
        roles.push_back(r);
    }
    for (int i = 0; i < 20 && RoleBuilder::entryCount() < all.size(); ++i) frame();
    while (RoleBuilder::bakingCount() > 0) frame();
    size_t allBytes = 0;
    for (auto& [url, scale] : all)
        if (auto rec = RoleBuilder::getBitmapData(url, scale)) allBytes += rec->byteSize();
    double rssAll = rssMB();
    for (auto& r : roles) r->removeSelf(false);
    roles.clear();
    RoleBuilder::removeAllBitmapData();
    double rssEmptied = rssMB();
    std::printf("role_files: %zu\n", all.size());
    std::printf("all_records_mb: %.1f\n", allBytes / (1024.0 * 1024));
    std::printf("rss_start_mb: %.1f\n", rss0);
    std::printf("rss_all_baked_mb: %.1f\n", rssAll);
    std::printf("rss_after_remove_all_mb: %.1f\n", rssEmptied);
    std::printf("libraries_left_after_remove_all: %zu\n", rt::Symbols::libraries().size());

    // The libraries alone, loaded into the shared space and never baked.
    std::vector<std::shared_ptr<MyLoader>> loaders;
    for (auto& [url, scale] : all) {
        auto l = std::make_shared<MyLoader>();
        l->goLoad(url, rt::SymbolSpace::Shared);
        loaders.push_back(l);
    }
    for (int i = 0; i < 40; ++i) frame();
    double rssLoaded = rssMB();
    loaders.clear();
    for (auto& [url, scale] : all) rt::Symbols::unload(RoleBuilder::libraryOf(url));
    std::printf("rss_libraries_loaded_mb: %.1f\n", rssLoaded);
    std::printf("rss_libraries_unloaded_mb: %.1f\n", rssMB());
    return 0;
}
