#pragma once
// The game binary's command line. Parsing never exits: it reports what was wrong, and the caller
// prints usage and stops.
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct AppOptions {
    bool help = false;
    bool headless = false;         // offscreen video, no audio device, a manual clock
    bool softwareRenderer = false; // skip GL (slow but right)
    std::optional<long> frames;    // step this many display frames, then exit
    std::string screenshot;        // PNG of the last frame, read back from the screen renderer
    std::string appDir, dataDir;   // handed on to the folders of the device layer
    std::string script;            // scripted input, see usage()

    // Unknown flags, missing or malformed values go to `error`; nullopt then.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::optional<AppOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage(const std::string& program = "kelpavor");
};

}  // namespace rt
