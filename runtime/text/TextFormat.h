#pragma once
// A text format as the game writes it: every field may be left unset, and applying a format changes
// only the fields it sets. CharFormat is what one character ends up with.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

struct CharFormat {
    std::string font = "Times New Roman";  // a name only: every face maps to the game's one font
    double size = 12;                      // pixels
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextFormatAlign align = TextFormatAlign::LEFT;  // the paragraph's, read from its first character
    double leading = 0;                             // extra pixels between lines
    bool operator==(const CharFormat&) const = default;
};

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<double> leading;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = {},
               std::optional<uint32_t> color = {}, std::optional<bool> bold = {}, std::optional<bool> italic = {},
               std::optional<bool> underline = {})
        : font(std::move(font)), size(size), color(color), bold(bold), italic(italic), underline(underline) {}

    // f with the fields this format sets.
    CharFormat applyTo(CharFormat f) const {
        if (font) f.font = *font;
        if (size) f.size = *size;
        if (color) f.color = *color & 0xFFFFFF;
        if (bold) f.bold = *bold;
        if (italic) f.italic = *italic;
        if (underline) f.underline = *underline;
        if (align) f.align = *align;
        if (leading) f.leading = *leading;
        return f;
    }
    // Every field set, as f has it.
    static TextFormat of(const CharFormat& f) {
        TextFormat t(f.font, f.size, f.color, f.bold, f.italic, f.underline);
        t.align = f.align;
        t.leading = f.leading;
        return t;
    }
};

}  // namespace rt
