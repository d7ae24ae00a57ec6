/*
 * Turns outside text into a single printable log line. outsideText walks the input byte by byte,
 * copies whole multi-byte sequences, escapes what would break the line, and logOutside puts the
 * SDK's own words in front unescaped.
 */
#include "sdk/SdkLog.h"

#include "runtime/core/Log.h"

namespace sdk {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
size_t utf8Length(std::string_view text, size_t i) {
    unsigned char c = text[i];
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text counts as broken.
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

void hexEscape(std::string& out, unsigned char c) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string outsideText(std::string_view text) {
    std::string out;
    size_t i = 0;
    // The limit is tested before each piece, so no character or escape is split: at 299 bytes a
    // four-byte escape still goes in and makes 303.
    while (i < text.size() && out.size() < OUTSIDE_TEXT_MAX) {
        unsigned char c = text[i];
        if (c >= 0x80) {
            size_t n = utf8Length(text, i);
            if (n) out.append(text.substr(i, n)), i += n;
            else hexEscape(out, c), ++i;
            continue;
        }
        // Doubled so that a backslash and an n in the reply cannot be mistaken for an escaped line
        // break.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) hexEscape(out, c);
        else out += char(c);
        ++i;
    }
    if (i < text.size()) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void logOutside(std::string_view words, std::string_view outside) {
    std::string line(words);
    line += outsideText(outside);
    rt::trace(line);
}

}  // namespace sdk
