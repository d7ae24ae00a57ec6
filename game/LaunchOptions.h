#pragma once
// The game's own flags, taken out of the command line before the runtime reads the rest:
//   --level ID     enter level ID straight after the player data is ready, as the level card would
//   --role ROLE    girl or boy: the role given to a save that has none yet (default girl)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    static constexpr int32_t GIRL = 0, BOY = 1;

    std::optional<int32_t> level;
    int32_t role = GIRL;

    // Removes the game's flags from `args` into `out`; false with `error` on a malformed value.
    static bool take(std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static std::string usage();

    // What this run was started with.
    static LaunchOptions current;
    // Set when the run must end in failure (an unknown or boss level asked for).
    static inline int exitCode = 0;
};
