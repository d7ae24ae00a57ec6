// Kelpavor: the game's entry point. The application view runs the start-up chain from its making.
#include <cstdio>
#include <memory>

#include "KelpavorMain.h"
#include "LaunchOptions.h"
#include "core/ai/AIManager.h"
#include "core/manager/ViewManager.h"
#include "runtime/app/Application.h"
#include "runtime/display/Stage.h"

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
    rt::Application app(*options);
    if (!app.start(error)) {
        std::fprintf(stderr, "kelpavor: %s\n", error.c_str());
        if (!options->headless) std::fprintf(stderr, "(with no display, --headless runs without a window)\n");
        return 1;
    }
    auto game = std::make_shared<KelpavorMain>();
    rt::stage().addChild(game);
    int rc = app.run();
    // The views go before the runtime they stand on.
    rt::stage().removeChildren();
    ViewManager::releaseAll();
    AIManager::releaseAll();
    return rc != 0 ? rc : LaunchOptions::exitCode;
}
