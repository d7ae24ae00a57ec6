/*
 * Turns a small HTML subset into runs of code points that share one format. Parser::run() walks
 * the text once: readEntity() decodes character references, tagEnd() and readTag() cut out tags,
 * and the rest is copied as text. Opening tags push a changed copy of the current format on a
 * stack and closing tags pop it, so the top of the stack formats whatever is appended. Text that
 * ends inside a tag or entity is cut there without showing the fragment, so a string can be
 * revealed a character at a time.
 */
#include "runtime/text/HtmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/text/Utf8.h"

namespace rt {
namespace {

// These tests are plain ASCII: unlike the ctype functions they ignore the locale and accept the
// negative char values that UTF-8 bytes can have.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

struct Attribute {
    std::string name, value;
};

struct Tag {
    std::string name;  // lower case, without the slash
    bool closing = false;
    std::vector<Attribute> attributes;
    // When an attribute is repeated, the first one counts.
    const std::string* find(std::string_view key) const {
        for (const auto& a : attributes)
            if (a.name == key) return &a.value;
        return nullptr;
    }
};

// The inside of <...>, without the angle brackets.
Tag readTag(std::string_view body) {
    Tag tag;
    size_t i = 0, n = body.size();
    if (i < n && body[i] == '/') tag.closing = true, ++i;
    size_t start = i;
    while (i < n && !isSpace(body[i]) && body[i] != '/') ++i;
    tag.name = lowered(body.substr(start, i - start));
    while (i < n) {
        while (i < n && (isSpace(body[i]) || body[i] == '/')) ++i;
        start = i;
        while (i < n && !isSpace(body[i]) && body[i] != '=' && body[i] != '/') ++i;
        // No name here, at the end or at a stray '=', ends the reading; otherwise the loop would
        // not advance.
        if (i == start) break;
        Attribute a{lowered(body.substr(start, i - start)), {}};
        while (i < n && isSpace(body[i])) ++i;
        if (i < n && body[i] == '=') {
            ++i;
            while (i < n && isSpace(body[i])) ++i;
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                start = i;
                while (i < n && body[i] != q) ++i;
                a.value = std::string(body.substr(start, i - start));
                if (i < n) ++i;
            } else {
                start = i;
                while (i < n && !isSpace(body[i])) ++i;
                a.value = std::string(body.substr(start, i - start));
            }
        }
        tag.attributes.push_back(std::move(a));
    }
    return tag;
}

// Where the tag that opens at html[lt] ends (the index past '>'), or npos when the text ends first.
size_t tagEnd(std::string_view html, size_t lt) {
    if (html.substr(lt, 4) == "<!--") {
        size_t e = html.find("-->", lt + 4);
        return e == std::string_view::npos ? e : e + 3;
    }
    char quote = 0;
    for (size_t i = lt + 1; i < html.size(); ++i) {
        char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a quote that opens an attribute value counts; an apostrophe in a word does not.
            size_t j = i;
            while (j > lt && isSpace(html[j - 1])) --j;
            if (html[j - 1] == '=') quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::optional<uint32_t> parseColor(std::string_view v) {
    while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
    if (!v.empty() && v[0] == '#') v.remove_prefix(1);
    else if (v.size() > 2 && v[0] == '0' && lower(v[1]) == 'x') v.remove_prefix(2);
    if (v.size() != 6 && v.size() != 3) return std::nullopt;
    uint32_t rgb = 0;
    for (char c : v) {
        int d = isDigit(c) ? c - '0' : (lower(c) >= 'a' && lower(c) <= 'f') ? lower(c) - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        rgb = rgb << 4 | uint32_t(d);
    }
    // Each digit is copied into both halves of its byte: f80 is read as 0xF80, giving 0xFF0000,
    // 0x8800 and 0x00, together 0xFF8800.
    if (v.size() == 3)  // #rgb is #rrggbb
        rgb = ((rgb & 0xF00) << 12 | (rgb & 0xF00) << 8) | ((rgb & 0xF0) << 8 | (rgb & 0xF0) << 4) |
              ((rgb & 0xF) << 4 | (rgb & 0xF));
    return rgb;
}

// "20", "20px", or relative to the size around it: "+2", "-2".
std::optional<double> parseSize(std::string_view v, double around) {
    // strtod needs a terminated string, which a view does not promise. It stops at the first
    // character that is not part of the number, so a unit such as px is ignored.
    std::string s(v);
    const char* p = s.c_str();
    while (isSpace(*p)) ++p;
    bool relative = *p == '+' || *p == '-';
    char* end = nullptr;
    double d = std::strtod(p, &end);
    if (end == p || !std::isfinite(d)) return std::nullopt;
    // Around 12, "+2" gives 14 and "-2" gives 10, while "20" is 20 whatever surrounds it. A result
    // of zero or less is refused, not clamped.
    double size = relative ? around + d : d;
    if (!(size > 0)) return std::nullopt;
    return std::clamp(size, MIN_FONT_SIZE, MAX_FONT_SIZE);
}

std::optional<TextFormatAlign> parseAlign(std::string_view v) {
    std::string a = lowered(v);
    if (a == "left") return TextFormatAlign::LEFT;
    if (a == "center" || a == "centre") return TextFormatAlign::CENTER;
    if (a == "right") return TextFormatAlign::RIGHT;
    if (a == "justify") return TextFormatAlign::JUSTIFY;
    return std::nullopt;
}

// CutAtEnd means the text stops where an entity might still be going on, so the caller hides the
// start of it.
enum class EntityScan { Decoded, Literal, CutAtEnd };

// An entity at html[amp] ('&'). Decoded: cp holds it and len its length. Literal: the '&' is text.
EntityScan readEntity(std::string_view html, size_t amp, char32_t& cp, size_t& len) {
    constexpr size_t MAX_NAME = 10;
    size_t i = amp + 1;
    while (i < html.size() && i - amp <= MAX_NAME && (isAlpha(html[i]) || isDigit(html[i]) || html[i] == '#')) ++i;
    // Up to nine name characters before the end of the text count as a cut entity; with ten the
    // '&' is text.
    if (i >= html.size()) return i - amp <= MAX_NAME ? EntityScan::CutAtEnd : EntityScan::Literal;
    if (html[i] != ';' || i == amp + 1) return EntityScan::Literal;
    std::string name = std::string(html.substr(amp + 1, i - amp - 1));
    len = i + 1 - amp;
    if (name[0] == '#') {
        bool hex = name.size() > 1 && lower(name[1]) == 'x';
        std::string digits = name.substr(hex ? 2 : 1);
        // Eight digits fit in 32 bits in either base, so strtoul cannot overflow.
        if (digits.empty() || digits.size() > 8) return EntityScan::Literal;
        char* end = nullptr;
        unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        if (*end != 0) return EntityScan::Literal;
        // Zero, surrogates and values past the last code point become the replacement character.
        // Decimal 65 and hex x41 both give 'A'.
        cp = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? U'\uFFFD' : char32_t(v);
        return EntityScan::Decoded;
    }
    static const struct {
        const char* name;
        char32_t cp;
    } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    // Names are compared case-sensitively, unlike tag names, so LT in capitals stays text.
    for (const auto& e : named)
        if (name == e.name) {
            cp = e.cp;
            return EntityScan::Decoded;
        }
    return EntityScan::Literal;
}

class Parser {
public:
    // The base format sits at the bottom under an empty tag name. close() never removes it, so
    // current() always has an entry to return.
    explicit Parser(const CharFormat& base) { stack_.push_back({"", base}); }

    std::vector<HtmlRun> run(std::string_view html) {
        size_t i = 0;
        while (i < html.size()) {
            char c = html[i];
            if (c == '<' && i + 1 < html.size() && (isAlpha(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!' || html[i + 1] == '?')) {
                size_t end = tagEnd(html, i);
                if (end == std::string_view::npos) break;  // cut mid-tag: the rest is hidden
                // The length drops both angle brackets: for a tag of three characters end is i + 3
                // and one character is passed. Comments and declarations are skipped.
                if (html[i + 1] != '!' && html[i + 1] != '?') onTag(readTag(html.substr(i + 1, end - i - 2)));
                i = end;
            } else if (c == '<' && i + 1 == html.size()) {
                break;  // a reveal that stopped right after '<'
            } else if (c == '&') {
                char32_t cp = 0;
                size_t len = 0;
                EntityScan e = readEntity(html, i, cp, len);
                if (e == EntityScan::CutAtEnd) break;
                if (e == EntityScan::Decoded) {
                    text(cp);
                    i += len;
                } else {
                    text('&');
                    ++i;
                }
            } else if (c == '\r' || c == '\n') {
                lineBreak();
                i += (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
            } else {
                text(nextCodePoint(html, i));
            }
        }
        // Moves the result out, so a Parser serves for one call.
        return std::move(runs_);
    }

private:
    struct Open {
        std::string tag;
        CharFormat format;
    };

    const CharFormat& current() const { return stack_.back().format; }

    void text(char32_t cp) {
        // The break owed by a closed paragraph is written when text follows, so a last paragraph
        // leaves no empty line behind.
        if (pendingBreak_) {
            pendingBreak_ = false;
            lineBreak();
        }
        append(cp, current());
    }
    void lineBreak() { append(HTML_BREAK, current()); }
    void append(char32_t cp, const CharFormat& f) {
        // A new run starts only when the format changes, so tags with nothing between them leave
        // no empty run and neighbours in the list differ in format.
        if (runs_.empty() || !(runs_.back().format == f)) runs_.push_back({{}, f});
        runs_.back().text += cp;
        last_ = cp;
    }
    bool atParagraphStart() const { return runs_.empty() || last_ == HTML_BREAK; }

    void onTag(const Tag& tag) {
        if (tag.name == "br") {
            // This break stands in for the one a closed paragraph still owes, so the two do not
            // add up.
            pendingBreak_ = false;
            lineBreak();
            return;
        }
        // Tags outside this list have no effect, but the text between them is kept.
        static const char* containers[] = {"font", "b", "i", "u", "p", "textformat", "span", "a", "li"};
        if (std::find_if(std::begin(containers), std::end(containers), [&](const char* n) { return tag.name == n; }) ==
            std::end(containers))
            return;
        if (tag.closing) {
            close(tag.name);
            return;
        }
        CharFormat f = current();
        if (tag.name == "font") {
            if (auto* v = tag.find("color"))
                if (auto rgb = parseColor(*v)) f.color = *rgb;
            if (auto* v = tag.find("size"))
                if (auto s = parseSize(*v, f.size)) f.size = *s;
            if (auto* v = tag.find("face"); v && !v->empty()) f.font = *v;
        } else if (tag.name == "b") {
            f.bold = true;
        } else if (tag.name == "i") {
            f.italic = true;
        } else if (tag.name == "u") {
            f.underline = true;
        } else if (tag.name == "p") {
            // Two paragraphs a and b in a row give a, one break, b. With no break owed, a
            // paragraph opening at the start of the text or just after a break adds none.
            if (pendingBreak_ || !atParagraphStart()) {
                pendingBreak_ = false;
                lineBreak();
            }
            if (auto* v = tag.find("align"))
                if (auto a = parseAlign(*v)) f.align = *a;
        }
        stack_.push_back({tag.name, f});
    }

    // A closing tag closes its most recent opening and what opened after it; one with no opening is dropped.
    void close(const std::string& name) {
        // Searches from the top and stops above the base entry. With b and then i open, closing b
        // drops both entries, and a later closing i finds nothing and is ignored.
        for (size_t k = stack_.size(); k-- > 1;)
            if (stack_[k].tag == name) {
                stack_.resize(k);
                if (name == "p") pendingBreak_ = true;
                return;
            }
    }

    std::vector<Open> stack_;
    std::vector<HtmlRun> runs_;
    char32_t last_ = 0;
    bool pendingBreak_ = false;
};

}  // namespace

std::vector<HtmlRun> parseHtml(std::string_view html, const CharFormat& base) { return Parser(base).run(html); }

}  // namespace rt
