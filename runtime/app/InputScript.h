#pragma once
// Scripted input for headless runs and tests: "FRAME COMMAND [ARGUMENTS]" a line (see AppOptions::usage).
// FRAME is a display frame, or "+N": N frames after the command before ran. `tap` and `wait` name what
// they act on by its path of instance names, so a script survives changes of layout.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/gfx/Geometry.h"

namespace rt {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Leave, Back, Deactivate, Activate, Close, Quit, Screenshot, Tap, Wait };
    static constexpr long DEFAULT_WAIT = 9000;  // frames: five minutes of play

    long frame = 1;      // absolute, unless `relative`
    bool relative = false;  // frame is then the count after the command before
    Kind kind = Kind::Move;
    double x = 0, y = 0;  // for a tap, filled in when it runs
    std::string path;     // screenshot file, or the path a tap or a wait names
    long waitFrames = DEFAULT_WAIT;
    int line = 0;
};

// The stage-pixel centre of what a path names, when it is on the stage and shown with all its parents.
using ScriptFinder = std::function<std::optional<Point>(const std::string& path)>;

class InputScript {
public:
    // A fault names its line; nothing is half-read.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& file, std::string& error);

    // The commands of one frame, in file order (a script of absolute frames only).
    std::vector<ScriptCommand> at(long frame) const;
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    long lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

    // Playing it: the commands due at display frame `frame` (called once for each frame, in order), taps
    // with their point. A wait not yet met holds every later command. A tap on nothing shown, or a wait
    // that runs out, sets `fault` (naming the line) and gives nothing more.
    std::vector<ScriptCommand> take(long frame, const ScriptFinder& find, std::string& fault);
    bool finished() const { return next_ >= commands_.size(); }

private:
    // Sorted by frame (stable) when every frame is absolute and nothing waits; else in file order.
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    long lastRan_ = 0;       // the frame the command before ran
    long waitingSince_ = -1;  // the frame the current wait began
};

}  // namespace rt
