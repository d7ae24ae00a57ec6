#pragma once
// The debug log: the platform's trace output. Every runtime and game fault report goes here,
// so tests read it back through a LogCapture instead of scraping stderr.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

void trace(std::string_view line);

// trace("a", 1, "b") writes "a 1 b", as the platform's trace joins its arguments.
template <typename... Args>
void traceAll(const Args&... args) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << args, first = false), ...);
    trace(out.str());
}

// Text from outside the game (a server's reply, workbook or database text) is written through this one
// function and never through trace() directly: it is cut to OUTSIDE_TEXT_MAX bytes (at a character
// boundary, with how much was cut) and its control characters and stray bytes are written as escapes
// ("\x1b", "\x00"; a backslash as "\\"), so a reply can neither drive the terminal nor forge lines.
// The line is `ours` followed by the escaped outside text, then `after`.
constexpr size_t OUTSIDE_TEXT_MAX = 300;
void traceOutside(std::string_view ours, std::string_view outside, std::string_view after = {});
// The escaping and cutting of traceOutside on its own.
std::string outsideText(std::string_view outside);

// While one exists, every line is also kept here; nested captures each see every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void trace(std::string_view);
    std::vector<std::string> lines_;
};

// Silences stderr echo (captures still see every line); for tests that provoke many faults.
void setLogEcho(bool on);
bool logEchoes();

}  // namespace rt
