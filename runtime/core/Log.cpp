/*
 * Hands each log line to the live captures and, unless echo is off, to stderr, and makes outside
 * text printable. traceOutside() sends only its middle part through outsideText(), then passes the
 * joined line to trace(). The capture list and echo flag are function-local statics, so they exist
 * by their first use, even during another file's static initialization.
 */
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool& echo() {
    // The environment is read once, on first use; after that only setLogEcho() changes the flag.
    static bool on = std::getenv("KELPAVOR_QUIET") == nullptr;
    return on;
}
}  // namespace

void trace(std::string_view line) {
    for (LogCapture* c : captures()) c->lines_.emplace_back(line);
    if (echo()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

namespace {
// The length of the UTF-8 sequence at s[i], or 0 when the bytes there are not one (overlong forms,
// surrogates and values past U+10FFFF included).
size_t utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // C0 and C1 could only begin overlong pairs, and F5 upward would pass U+10FFFF, so they get 0,
    // as does a continuation byte with no lead.
    size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // The second byte settles what the lead leaves open: E0 80 would be overlong, and ED A0 begins
    // the surrogates at U+D800.
    if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
    // Likewise F0 80 would be overlong, and F4 90 would be U+110000.
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}
void appendEscape(std::string& out, unsigned char c) {
    static const char* const HEX = "0123456789abcdef";
    out += "\\x";
    out += HEX[c >> 4];
    out += HEX[c & 15];
}
}  // namespace

std::string outsideText(std::string_view outside) {
    std::string out;
    out.reserve(std::min(outside.size(), OUTSIDE_TEXT_MAX) + 16);
    size_t i = 0;
    while (i < outside.size()) {
        size_t n = utf8Length(outside, i);
        // The limit counts input bytes, not the longer escaped output. With 299 ASCII bytes and
        // then a two-byte character, 299 + 2 > 300 stops the loop before that character. A stray
        // byte has n == 0 but still uses one, hence the max.
        if (i + std::max<size_t>(n, 1) > OUTSIDE_TEXT_MAX) break;
        const auto c = static_cast<unsigned char>(outside[i]);
        if (n == 0) {
            appendEscape(out, c);  // a stray byte
            i += 1;
        } else if (n == 1) {
            // A literal backslash is doubled so that typed text such as \x1b cannot be mistaken
            // for an escaped byte.
            if (c < 0x20 || c == 0x7F) appendEscape(out, c);
            else if (c == '\\') out += "\\\\";
            else out += static_cast<char>(c);
            i += 1;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(outside[i + 1]) < 0xA0) {
            // C1 controls (U+0080-U+009F): some terminals take U+009B as the start of a sequence.
            appendEscape(out, c);
            appendEscape(out, static_cast<unsigned char>(outside[i + 1]));
            i += 2;
        } else {
            out.append(outside.substr(i, n));
            i += n;
        }
    }
    if (i < outside.size()) out += "...(" + std::to_string(outside.size() - i) + " more bytes)";
    return out;
}

void traceOutside(std::string_view ours, std::string_view outside, std::string_view after) {
    std::string line(ours);
    line += outsideText(outside);
    line += after;
    trace(line);
}

void setLogEcho(bool on) { echo() = on; }
bool logEchoes() { return echo(); }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    // Erases by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace rt
