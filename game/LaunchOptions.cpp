/*
 * Splits the command line in one pass: the two game flags are parsed into the options, and
 * everything else is collected in its old order for the runtime. The argument list is replaced
 * only after the whole line has parsed.
 */
#include "LaunchOptions.h"

#include <charconv>

LaunchOptions LaunchOptions::current;

namespace {
constexpr int32_t MAX_LEVEL_ID = 1'000'000;
}

// On false, args is unchanged, while out may already hold flags read before the bad one. A
// repeated flag overwrites the earlier value.
bool LaunchOptions::take(std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only names starting with "--" are split, at the first '=': "--level=12" gives "--level"
        // and "12". Other arguments go on unsplit, since args[i] is kept and not name.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name != "--level" && name != "--role") {
            rest.push_back(args[i]);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (name == "--level") {
            int32_t id = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
            // from_chars stops at the first character that is no digit, so "12a" fails on the end
            // check, "-1" on the range and an empty value on ec.
            if (ec != std::errc() || end != value.data() + value.size() || id < 0 || id > MAX_LEVEL_ID) {
                error = "--level wants a level id (a whole number from 0), not '" + value + "'";
                return false;
            }
            out.level = id;
        } else if (value == "girl" || value == "boy") {
            out.role = value == "girl" ? GIRL : BOY;
        } else {
            error = "--role wants girl or boy, not '" + value + "'";
            return false;
        }
    }
    args = std::move(rest);
    return true;
}

std::string LaunchOptions::usage() {
    return R"(
game flags:
  --level ID             enter level ID as soon as the player data is ready, as its level card would
                         (common levels; a boss level or an unknown id ends the run with a message)
  --role girl|boy        the role a save without one plays (default girl); kept by the autosave, so
                         use a scratch --data-dir
)";
}
