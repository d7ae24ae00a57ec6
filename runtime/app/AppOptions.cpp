/*
 * Reads the command line from left to right into an AppOptions. The argv overload only drops the
 * program name and hands over to the vector overload, which splits each argument into name and
 * value and walks one chain of flag names. The first fault fills `error` and ends the parse with
 * nullopt, so a half-filled result is never returned. A flag given twice keeps its last value.
 */
#include "runtime/app/AppOptions.h"

#include <charconv>

namespace rt {
namespace {
// Inclusive: this very number is still accepted.
constexpr long MAX_FRAMES = 100'000'000;
}

std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name. With nothing after it the list is empty
    // and the defaults come back.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args, error);
}

// `error` is written only on failure and is not cleared on success, so go by the returned
// optional.
std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --flag VALUE or --flag=VALUE
        std::string name = a, value;
        bool inlineValue = false;
        // rfind with position 0 tests for a leading "--". The split is at the first '=', so
        // "--script=a=b" gives the value "a=b", while "-h=1" stays whole and ends as an unknown
        // argument.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Moves the loop's own `i` past the value, so that the value is not read as a flag next.
        // The following argument is taken whatever it looks like: "--script --help" makes "--help"
        // the script's name. An inline value may be empty here; the callers check that.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // True means all is well: "--headless" passes, "--headless=1" is refused.
        auto noValue = [&]() -> bool {
            if (inlineValue) error = name + " takes no value";
            return !inlineValue;
        };

        if (name == "--help" || name == "-h") {
            if (!noValue()) return std::nullopt;
            o.help = true;
        } else if (name == "--headless") {
            if (!noValue()) return std::nullopt;
            o.headless = true;
        } else if (name == "--software-renderer") {
            if (!noValue()) return std::nullopt;
            o.softwareRenderer = true;
        } else if (name == "--frames") {
            if (!takeValue()) return std::nullopt;
            long n = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // Each test catches something else: `ec` an empty, non-numeric or overflowing value,
            // `end` trailing text such as "12x" or "1e5", and the range a negative or too large
            // number. 0 is valid and means no frame is run.
            if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > MAX_FRAMES) {
                error = "--frames wants a whole number from 0 to " + std::to_string(MAX_FRAMES) + ", not '" + value + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (name == "--screenshot" || name == "--app-dir" || name == "--data-dir" || name == "--script") {
            if (!takeValue()) return std::nullopt;
            // Catches "--app-dir=" and an empty argument alike. An empty string in these fields
            // stands for "not given", so letting it through would drop the flag without a word.
            if (value.empty()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // The last arm is the default, so a name added to the condition above without an arm
            // of its own here would land in `script`.
            std::string& slot = name == "--screenshot" ? o.screenshot
                                : name == "--app-dir"  ? o.appDir
                                : name == "--data-dir" ? o.dataDir
                                                       : o.script;
            slot = value;
        } else {
            // Shows the argument as typed, with any "=value", rather than the split name.
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string AppOptions::usage(const std::string& program) {
    // The raw string keeps its line breaks and spaces as written. Nothing ties it to the chain in
    // parse(), so a new flag has to be added in both places.
    return "usage: " + program + R"( [flags]

  --help                 this text
  --headless             no window: offscreen video (Mesa's GL through EGL), no audio device, and a
                         manual clock that moves 1/30 s per display frame, as fast as they draw;
                         runs until --frames or a scripted close or quit
  --frames N             run N display frames, then exit
  --screenshot FILE.png  after the last frame, write what the screen renderer drew (1024 x 768)
  --app-dir DIR          the application folder (data/, asset libraries, sound/, pic/)
  --data-dir DIR         the user's data folder (the player database, stores)
  --script FILE          scripted input, one command a line:
                             FRAME COMMAND [ARGUMENTS]
                         delivered at the start of display frame FRAME (the first frame is 1),
                         in file order within a frame; FRAME may be +N, N frames after the
                         command before ran; '#' starts a comment. Commands:
                             down X Y        pointer pressed at stage pixel X,Y (0,0 top-left of 1024 x 768)
                             move X Y        pointer moved
                             up X Y          pointer released
                             leave           pointer left the window
                             back            the back key (Escape; Android's back)
                             deactivate      window minimised or hidden
                             activate        window restored or shown
                             close           window closed (exiting; quits unless prevented)
                             quit            quit at once
                             screenshot FILE write a PNG of the frame before this one
                             tap PATH        press and release at the centre of PATH, instance
                                             names joined by '/' (the first one on the stage shown
                                             with all its parents)
                             wait PATH [N]   hold the later commands until PATH is so shown;
                                             give up after N frames (9000)
                         a tap on nothing or a wait given up ends the run with exit code 1,
                         naming the line; for example:  10 down 512 384   or   +30 tap start_btn
  --software-renderer    draw with SDL's software renderer instead of OpenGL
)";
}

}  // namespace rt
