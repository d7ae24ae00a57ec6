/*
 * Reads a script of timed input commands and plays it back frame by frame. parse() checks each
 * line in full and stops at the first fault, so a script that is returned holds only well-formed
 * commands. take() then walks the list with a cursor, next_, that moves only when a command has
 * run; an unmet wait therefore stays at the front and is tried again on the next call. Relative
 * frames count from lastRan_, the frame in which the command before actually ran.
 */
#include "runtime/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rt {
namespace {

constexpr double MAX_COORD = 100000;

// The whole word must be a number, so "12px" fails. from_chars also accepts "inf" and "nan", hence
// the finite check.
bool number(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= MAX_COORD;
}

// Overflow comes back as an error code and is refused. Negative values pass, so callers check the
// range themselves.
bool wholeNumber(const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    using Kind = ScriptCommand::Kind;
    static const struct {
        const char* name;
        Kind kind;
        int args;  // 2 = x y, 1 = a file
    } table[] = {
        {"down", Kind::Down, 2},          {"move", Kind::Move, 2},         {"up", Kind::Up, 2},
        {"leave", Kind::Leave, 0},        {"back", Kind::Back, 0},         {"deactivate", Kind::Deactivate, 0},
        {"activate", Kind::Activate, 0},  {"close", Kind::Close, 0},       {"quit", Kind::Quit, 0},
        {"screenshot", Kind::Screenshot, 1}, {"tap", Kind::Tap, 1},       {"wait", Kind::Wait, 1},
    };
    bool ordered = false;  // a wait or a relative frame: the file's order is the order of play
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream line(raw);
        std::vector<std::string> words;
        for (std::string w; line >> w;) words.push_back(w);
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = lineNo;
        c.relative = words[0][0] == '+';
        // from_chars takes no plus sign, so it is cut off first. "+5" becomes 5, while "+" alone
        // leaves an empty word and fails.
        const std::string frame = c.relative ? words[0].substr(1) : words[0];
        if (!wholeNumber(frame, c.frame) || c.frame < (c.relative ? 0 : 1))
            return fail("a frame number from 1 up, or +N, comes first, not '" + words[0] + "'");
        if (words.size() < 2) return fail("a command follows the frame number");
        auto it = std::find_if(std::begin(table), std::end(table), [&](auto& t) { return words[1] == t.name; });
        if (it == std::end(table)) return fail("unknown command '" + words[1] + "'");
        c.kind = it->kind;
        const int given = int(words.size()) - 2;
        // Only a wait may have an optional second argument. With one argument it goes on to the
        // count check below and keeps DEFAULT_WAIT.
        if (c.kind == Kind::Wait && given == 2) {
            if (!wholeNumber(words[3], c.waitFrames) || c.waitFrames < 1)
                return fail("'wait' gives up after a number of frames from 1 up, not '" + words[3] + "'");
        } else if (given != it->args) {
            return fail("'" + words[1] + "' takes " + std::to_string(it->args) + (it->args == 1 ? " argument" : " arguments") +
                        (c.kind == Kind::Wait ? " and a number of frames" : ""));
        }
        if ((c.kind == Kind::Tap || c.kind == Kind::Wait) &&
            (words[2].front() == '/' || words[2].back() == '/' || words[2].find("//") != std::string::npos))
            return fail("'" + words[2] + "' is not a path of instance names joined by '/'");
        ordered = ordered || c.relative || c.kind == Kind::Wait;
        if (it->args == 2 && (!number(words[2], c.x) || !number(words[3], c.y)))
            return fail("'" + words[1] + "' wants two numbers, x and y");
        if (it->args == 1) c.path = words[2];
        script.commands_.push_back(std::move(c));
    }
    // Sorting would part a "+N" or a wait from the command it follows, so only purely absolute
    // scripts are sorted. Stability keeps commands of one frame in the order written.
    if (!ordered)
        std::stable_sort(script.commands_.begin(), script.commands_.end(),
                         [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto s = parse(text.str(), error);
    if (!s) error = file + ": " + error;
    return s;
}

// The binary search relies on the commands being sorted by frame, which parse() ensures only for
// scripts without waits or relative frames.
std::vector<ScriptCommand> InputScript::at(long frame) const {
    auto lo = std::lower_bound(commands_.begin(), commands_.end(), frame,
                               [](const ScriptCommand& c, long f) { return c.frame < f; });
    std::vector<ScriptCommand> out;
    for (; lo != commands_.end() && lo->frame == frame; ++lo) out.push_back(*lo);
    return out;
}

// Several commands can come out of one call, since "+0" falls due in the same frame as its
// predecessor. After a fault the cursor stays put and the caller's non-empty `fault` stops further
// calls at once.
std::vector<ScriptCommand> InputScript::take(long frame, const ScriptFinder& find, std::string& fault) {
    using Kind = ScriptCommand::Kind;
    std::vector<ScriptCommand> out;
    while (next_ < commands_.size() && fault.empty()) {
        ScriptCommand c = commands_[next_];
        // With lastRan_ at 20, "+3" falls due at frame 23. Before anything has run lastRan_ is 0,
        // so a leading "+3" means frame 3.
        const long due = c.relative ? lastRan_ + c.frame : c.frame;  // an absolute frame gone by runs at once
        if (due > frame) break;
        auto failAt = [&](const std::string& why) { fault = "script line " + std::to_string(c.line) + ": " + why; };
        if (c.kind == Kind::Wait) {
            if (waitingSince_ < 0) waitingSince_ = frame;
            if (!find(c.path)) {
                // A wait of 2 frames that began at frame 15 is tried at 15, 16 and 17, and faults
                // at 17.
                if (frame - waitingSince_ >= c.waitFrames)
                    failAt("waited " + std::to_string(c.waitFrames) + " frames for '" + c.path + "', which never showed");
                break;
            }
            waitingSince_ = -1;
        } else if (c.kind == Kind::Tap) {
            // The lookup happens before the caller has received any command of this call, so a tap
            // cannot find what an earlier command of the same frame is about to show.
            std::optional<Point> p = find(c.path);
            if (!p) {
                failAt("nothing shown on the stage is named '" + c.path + "'");
                break;
            }
            c.x = p->x, c.y = p->y;
            out.push_back(c);
        } else {
            out.push_back(c);
        }
        // For a wait this is the frame in which it was met, so a following "+N" counts from there
        // and not from when the waiting began.
        lastRan_ = frame;
        ++next_;
    }
    return out;
}

}  // namespace rt
