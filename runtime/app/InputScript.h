#pragma once
// Scripted input for headless runs and tests: "FRAME COMMAND [ARGUMENTS]" a line (see AppOptions::usage).
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Leave, Back, Deactivate, Activate, Close, Quit, Screenshot };
    long frame = 1;
    Kind kind = Kind::Move;
    double x = 0, y = 0;
    std::string path;  // screenshot
    int line = 0;
};

class InputScript {
public:
    // A fault names its line; nothing is half-read.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& file, std::string& error);

    // The commands of one frame, in file order.
    std::vector<ScriptCommand> at(long frame) const;
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    long lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

private:
    std::vector<ScriptCommand> commands_;  // sorted by frame, stable
};

}  // namespace rt
