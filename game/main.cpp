// Kelpavor: the game's entry point. The application view runs the start-up chain from its making.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DataFolder.h"
#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "core/ai/AIManager.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/app/Application.h"
#include "runtime/device/Folders.h"
#include "runtime/display/Stage.h"
#include "tool/util/FieldTable.h"

namespace {

// A closed terminal ends the game as SIGTERM does (SDL turns that into its quit, so the player is saved).
void onHangUp(int) { ::kill(::getpid(), SIGTERM); }

// For the tests of the game binary: KELPAVOR_FAULT_AT_FRAME=N makes a game-frame handler throw a
// FieldError on game frame N, as a fault in the game's own code would.
void armFaultForTests() {
    const char* at = std::getenv("KELPAVOR_FAULT_AT_FRAME");
    if (!at || !*at) return;
    const long frame = std::strtol(at, nullptr, 10);
    static const int key = 0;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, nullptr, &key, [frame](rt::Event&) {
        if (FrameManager::enterFrameTimes() == frame) throw FieldError("a fault for the tests at game frame " + std::to_string(frame));
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!LaunchOptions::take(args, LaunchOptions::current, error)) {
        std::fprintf(stderr, "kelpavor: %s (kelpavor --help lists the flags)\n", error.c_str());
        return 2;
    }
    auto options = rt::AppOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "kelpavor: %s (kelpavor --help lists the flags)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(rt::AppOptions::usage().c_str(), stdout);
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    // The data folder is this run's alone, from before anything opens or cleans it.
    if (!options->dataDir.empty()) rt::Folders::setDataDir(options->dataDir);
    const auto dataDir = rt::Folders::dataDir();
    switch (DataFolder::lock(dataDir, error)) {
    case DataFolder::Lock::Taken:
        DataFolder::removeStaleTemporaries(dataDir, {DataCenterProxy::WORKING_NAME});
        break;
    case DataFolder::Lock::HeldByAnother:
        std::fprintf(stderr, "kelpavor: another game is running on the data folder %s; only one can use it at a time\n",
                     dataDir.c_str());
        return 3;
    case DataFolder::Lock::Unavailable:
        std::fprintf(stderr, "kelpavor: the data folder cannot be locked (%s)\n", error.c_str());
        break;
    }

    rt::Application app(*options);
    if (!app.start(error)) {
        std::fprintf(stderr, "kelpavor: %s\n", error.c_str());
        if (!options->headless) std::fprintf(stderr, "(with no display, --headless runs without a window)\n");
        return 1;
    }
    struct sigaction hangUp {};
    hangUp.sa_handler = onHangUp;
    sigemptyset(&hangUp.sa_mask);
    sigaction(SIGHUP, &hangUp, nullptr);

    auto game = std::make_shared<KelpavorMain>();
    rt::stage().addChild(game);
    armFaultForTests();
    int rc = app.run();
    // The views go before the runtime they stand on.
    rt::stage().removeChildren();
    ViewManager::releaseAll();
    AIManager::releaseAll();
    return rc != 0 ? rc : LaunchOptions::exitCode;
}
