/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by code points. The
 * decoding loops all step through nextCodePoint(), which moves forward by at least one byte per
 * call, so they end on any input. The markup count goes through parseHtml() instead.
 */
#include "runtime/text/Utf8.h"

#include "runtime/text/HtmlText.h"

namespace rt {

// pos must be less than s.size(), as the first byte is read unchecked.
char32_t nextCodePoint(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // A sequence cut off by the end gives up only its first byte: a final 0xE2 0x82 reads as two
    // U+FFFD.
    if (len == 0 || pos + len > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload, and each later byte adds six bits: 0xE2 0x82 0xAC
    // gives 2, 0x82, then 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are as malformed as a stray byte.
    static const char32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minFor[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Values UTF-8 cannot carry are replaced, so the output stays well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u32string toUtf32(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so this is always enough.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) out += nextCodePoint(s, pos);
    return out;
}

std::string toUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

size_t charCount(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) nextCodePoint(s, pos);
    return n;
}

std::string cutChars(std::string_view s, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < s.size(); ++i) nextCodePoint(s, pos);
    return std::string(s.substr(0, pos));
}

size_t charCountWithoutMarkup(std::string_view html) {
    size_t n = 0;
    for (const HtmlRun& run : parseHtml(html))
        for (char32_t c : run.text) n += c != HTML_BREAK;
    return n;
}

}  // namespace rt
