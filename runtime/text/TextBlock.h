#pragma once
// The text of a field with its formats, and its box, laid out by Pango: everything a TextField shows
// and measures, without the display tree. Sizes are in the field's own pixels.
//
// The box holds the text inside a 2 px gutter on each side: an auto-sized box is its text plus 4 px
// in each direction. With word wrap the text wraps at the box's width less the gutter, and auto size
// changes only the height.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/TextFormat.h"

typedef struct _cairo cairo_t;

namespace rt {

enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

class TextBlock {
public:
    static constexpr double GUTTER = 2;

    TextBlock();
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // Plain text: paragraphs separated by "\r" ("\n" and "\r\n" read as "\r"), in the default format.
    std::string text() const;
    void setText(std::string_view plain);
    // HTML over the default format (see HtmlText.h). The getter gives back what was last set.
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string_view html);
    size_t length() const { return chars_.size(); }

    // The format of text set from now on; the fields a format leaves unset keep their value.
    CharFormat defaultTextFormat() const { return default_; }
    void setDefaultTextFormat(const TextFormat& f) { default_ = f.applyTo(default_); }
    // Applies to the characters held now, [begin, end); begin -1 means all, end -1 one character.
    // Alignment applies to every paragraph the range touches.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    // The fields every character of the range shares (default format when there is no text).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the first character; setting it colours all the text and the default format.
    uint32_t textColor() const;
    void setTextColor(uint32_t rgb);

    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Kept for callers; breaks show in every field, so it changes no layout.
    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }

    // The box. With auto size, the size follows the text; a width set with auto size and no word
    // wrap is replaced at the next layout.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    // How far the box's left edge moved at the last auto size (centre and right keep their anchor);
    // the field adds it to its x and the value is cleared.
    double takeAutoSizeShift();

    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // Draws the box's contents through cr's current transform, clipped to the box.
    void draw(cairo_t* cr) const;
    // Moves whenever what draw() shows changes.
    uint64_t version() const { return version_; }

private:
    struct Layout;
    void changed();
    void ensureLayout() const;
    std::vector<size_t> paragraphStarts() const;
    uint16_t formatIndex(const CharFormat& f);
    void compactFormats();

    std::u32string chars_;
    std::vector<uint16_t> charFormat_;   // index into formats_, one per character
    std::vector<CharFormat> formats_;
    CharFormat default_;
    std::string html_;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false, multiline_ = false;
    mutable double width_ = 100, height_ = 100;  // an auto-sized box follows its layout
    mutable double shift_ = 0;
    uint64_t version_ = 1;
    mutable std::unique_ptr<Layout> layout_;
};

}  // namespace rt
