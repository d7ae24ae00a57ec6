/*
 * Holds a field's text as code points, each with an index into a shared table of distinct formats,
 * and turns them into Pango layouts when a size or a drawing is asked for. Changes to the text,
 * the formats or the box end in changed(), which drops the layout, and the measuring getters and
 * draw() rebuild it through ensureLayout(). That rebuild is const yet writes the auto-sized box
 * back to width_ and height_ and adds to shift_, so merely reading a width can change state.
 * takeAutoSizeShift() hands that movement over once.
 */
#include "runtime/text/TextBlock.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/Fonts.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf8.h"

namespace rt {

// One finished layout. The lines point into the paragraphs' Pango layouts, so both live and die
// together and the layouts must not be altered once the lines are taken.
struct TextBlock::Layout {
    struct Line {
        PangoLayoutLine* line;  // owned by its paragraph's layout
        double x = 0, baseline = 0, width = 0;  // x from the inner left edge, width of the ink-free box
        TextFormatAlign align = TextFormatAlign::LEFT;
    };
    std::vector<PangoLayout*> paragraphs;
    std::vector<Line> lines;
    double textWidth = 0, textHeight = 0;
    double boxWidth = 0, boxHeight = 0;

    ~Layout() {
        // Each entry holds the one reference that pango_layout_new() gave, and releasing it also
        // ends the life of the lines in it.
        for (PangoLayout* p : paragraphs) g_object_unref(p);
    }
};

TextBlock::TextBlock() = default;
// Defined here rather than in the header because unique_ptr needs the complete Layout to destroy
// it.
TextBlock::~TextBlock() = default;

// Only marks the layout as stale. With auto size, width_ and height_ keep the last box until the
// next ensureLayout(), which needs the old width to work out the shift.
void TextBlock::changed() {
    ++version_;
    layout_.reset();
}

// Finds or adds f by a linear search, which stays cheap while the table is short. Adding may
// compact the table and renumber every character, so an index fetched before this call can be out
// of date after it.
uint16_t TextBlock::formatIndex(const CharFormat& f) {
    for (size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i] == f) return uint16_t(i);
    if (formats_.size() >= 0xFFFF) compactFormats();
    formats_.push_back(f);
    return uint16_t(formats_.size() - 1);
}

// Drops formats no character uses any more.
void TextBlock::compactFormats() {
    std::vector<CharFormat> used;
    // Old index to new, -1 until a character uses it. With formats A, B, C and characters using C
    // then A, the table becomes C, A: 2 maps to 0, 0 maps to 1, and B is dropped.
    std::vector<int> map(formats_.size(), -1);
    for (uint16_t& k : charFormat_) {
        if (map[k] < 0) {
            map[k] = int(used.size());
            used.push_back(formats_[k]);
        }
        k = uint16_t(map[k]);
    }
    formats_ = std::move(used);
}

std::string TextBlock::text() const { return toUtf8(chars_); }

void TextBlock::setText(std::string_view plain) {
    chars_.clear();
    charFormat_.clear();
    formats_.clear();
    // The table was just emptied, so the default format gets index 0 and is shared by the whole
    // text.
    uint16_t k = formatIndex(default_);
    for (size_t i = 0; i < plain.size();) {
        char32_t c = nextCodePoint(plain, i);
        // Skips the "\n" of a "\r\n" pair, so "a\r\nb" holds three characters with one break, not
        // two.
        if (c == '\r' && i < plain.size() && plain[i] == '\n') ++i;
        chars_ += c == '\n' ? HTML_BREAK : c;
        charFormat_.push_back(k);
    }
    // Rebuilds the markup from the plain text, so htmlText() matches it: "5<6" is kept as
    // "5&lt;6".
    html_.clear();
    for (char32_t c : chars_) {
        switch (c) {
            case '<': html_ += "&lt;"; break;
            case '>': html_ += "&gt;"; break;
            case '&': html_ += "&amp;"; break;
            case HTML_BREAK: html_ += "<br>"; break;
            default: appendUtf8(html_, c);
        }
    }
    changed();
}

void TextBlock::setHtmlText(std::string_view html) {
    chars_.clear();
    charFormat_.clear();
    formats_.clear();
    // Parsing ends before html_ is touched, and the copy below is complete before it is assigned,
    // so html may be a view of html_ itself.
    for (const HtmlRun& run : parseHtml(html, default_)) {
        uint16_t k = formatIndex(run.format);
        chars_ += run.text;
        charFormat_.insert(charFormat_.end(), run.text.size(), k);
    }
    html_ = std::string(html);
    changed();
}

// The first paragraph starts at 0 even with no text, so there is at least one. "a\rb" gives 0 and
// 2, and a trailing break gives a last, empty paragraph starting at the text's length.
std::vector<size_t> TextBlock::paragraphStarts() const {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < chars_.size(); ++i)
        if (chars_[i] == HTML_BREAK) starts.push_back(i + 1);
    return starts;
}

void TextBlock::setTextFormat(const TextFormat& f, int begin, int end) {
    size_t n = chars_.size();
    size_t b = begin < 0 ? 0 : size_t(begin);
    size_t e = begin < 0 ? n : end < 0 ? b + 1 : size_t(end);
    e = std::min(e, n);
    // An empty range, or one starting past the text, leaves the version alone, so a raster cached
    // against it stays valid.
    if (b >= e) return;
    TextFormat chars = f;
    // Alignment belongs to whole paragraphs, so it is held back here and applied by the loop
    // below.
    chars.align.reset();
    for (size_t i = b; i < e; ++i) charFormat_[i] = formatIndex(chars.applyTo(formats_[charFormat_[i]]));
    if (f.align) {
        // The paragraphs that the range touches, whole.
        std::vector<size_t> starts = paragraphStarts();
        starts.push_back(n);
        for (size_t p = 0; p + 1 < starts.size(); ++p) {
            size_t ps = starts[p], pe = starts[p + 1];
            // A break belongs to the paragraph it ends. In "ab\rcd" the paragraphs are [0, 3) and
            // [3, 5): the range [2, 3) aligns only the first, and [3, 4) only the second, both
            // characters of it.
            if (pe <= b && pe != ps) continue;
            if (ps >= e) break;
            TextFormat a;
            a.align = f.align;
            for (size_t i = ps; i < pe; ++i) charFormat_[i] = formatIndex(a.applyTo(formats_[charFormat_[i]]));
        }
    }
    // The formats just replaced may have no characters left, and dropping them keeps formatIndex()
    // searches short.
    compactFormats();
    changed();
}

TextFormat TextBlock::getTextFormat(int begin, int end) const {
    size_t n = chars_.size();
    if (n == 0) return TextFormat::of(default_);
    size_t b = begin < 0 ? 0 : std::min(size_t(begin), n - 1);
    // Since b is at most n - 1, the clamp has valid bounds, and an end at or before b still reads
    // one character.
    size_t e = begin < 0 ? n : end < 0 ? b + 1 : std::clamp(size_t(end), b + 1, n);
    TextFormat out = TextFormat::of(formats_[charFormat_[b]]);
    for (size_t i = b + 1; i < e; ++i) {
        const CharFormat& c = formats_[charFormat_[i]];
        // A field that differs once is reset and then skipped by its own test, so a later
        // character cannot bring it back.
        if (out.font && *out.font != c.font) out.font.reset();
        if (out.size && *out.size != c.size) out.size.reset();
        if (out.color && *out.color != c.color) out.color.reset();
        if (out.bold && *out.bold != c.bold) out.bold.reset();
        if (out.italic && *out.italic != c.italic) out.italic.reset();
        if (out.underline && *out.underline != c.underline) out.underline.reset();
        if (out.align && *out.align != c.align) out.align.reset();
        if (out.leading && *out.leading != c.leading) out.leading.reset();
    }
    return out;
}

uint32_t TextBlock::textColor() const { return chars_.empty() ? default_.color : formats_[charFormat_[0]].color; }

void TextBlock::setTextColor(uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    default_ = f.applyTo(default_);
    setTextFormat(f);
    // setTextFormat() returns early when there is no text, and the new default must still count as
    // a change then.
    changed();
}

void TextBlock::setAutoSize(TextFieldAutoSize a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    changed();
}

void TextBlock::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void TextBlock::setWidth(double w) {
    if (!std::isfinite(w)) return;
    w = std::max(w, 0.0);
    // With auto size, width_ is the box from the last layout, so setting that same value again
    // does nothing.
    if (w == width_) return;
    width_ = w;
    changed();
}

void TextBlock::setHeight(double h) {
    if (!std::isfinite(h)) return;
    h = std::max(h, 0.0);
    if (h == height_) return;
    height_ = h;
    changed();
}

double TextBlock::width() const {
    ensureLayout();
    return layout_->boxWidth;
}
double TextBlock::height() const {
    ensureLayout();
    return layout_->boxHeight;
}
double TextBlock::textWidth() const {
    ensureLayout();
    return layout_->textWidth;
}
double TextBlock::textHeight() const {
    ensureLayout();
    return layout_->textHeight;
}
int TextBlock::numLines() const {
    ensureLayout();
    return int(layout_->lines.size());
}

double TextBlock::takeAutoSizeShift() {
    // Lays out first so that a pending change is included, then clears the shift so that it is not
    // applied to the field twice.
    ensureLayout();
    double s = shift_;
    shift_ = 0;
    return s;
}

namespace {

// The caller frees the result. The format's own font name is not used, and the absolute size makes
// f.size pixels rather than points.
PangoFontDescription* describe(const CharFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Fonts::family().c_str());
    pango_font_description_set_absolute_size(d, std::clamp(f.size, MIN_FONT_SIZE, MAX_FONT_SIZE) * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// start and end are byte offsets into the paragraph's UTF-8, end exclusive. The list takes
// ownership of the attribute.
void addAttr(PangoAttrList* list, PangoAttribute* a, size_t start, size_t end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    pango_attr_list_insert(list, a);
}

}  // namespace

void TextBlock::ensureLayout() const {
    if (layout_) return;
    auto lay = std::make_unique<Layout>();
    PangoContext* ctx = Fonts::context();
    bool wrap = wordWrap_;
    // Pango takes a negative width as no wrapping, so a box narrower than its gutters still wraps,
    // at 1 px.
    double wrapWidth = std::max(width_ - 2 * GUTTER, 1.0);

    // One Pango layout per paragraph, so that each keeps its own alignment.
    std::vector<size_t> starts = paragraphStarts();
    double y = 0;
    for (size_t p = 0; p < starts.size(); ++p) {
        size_t ps = starts[p];
        size_t pe = p + 1 < starts.size() ? starts[p + 1] - 1 : chars_.size();  // without its break
        // A blank paragraph takes the format of its own break. One after a trailing break, or an
        // empty text, has no character to read and takes the default.
        const CharFormat& first = ps < chars_.size() ? formats_[charFormat_[ps]] : default_;

        std::string utf8;
        PangoAttrList* attrs = pango_attr_list_new();
        size_t i = ps;
        while (i < pe) {
            uint16_t k = charFormat_[i];
            size_t from = utf8.size();
            while (i < pe && charFormat_[i] == k) appendUtf8(utf8, chars_[i++]);
            const CharFormat& f = formats_[k];
            PangoFontDescription* d = describe(f);
            addAttr(attrs, pango_attr_font_desc_new(d), from, utf8.size());  // copies d
            pango_font_description_free(d);
            // Widens 8 bits to Pango's 16 so that full stays full: 0xFF becomes 0xFFFF and 0x80
            // becomes 0x8080.
            auto ch = [&](int sh) { return guint16(((f.color >> sh) & 0xFF) * 257); };
            addAttr(attrs, pango_attr_foreground_new(ch(16), ch(8), ch(0)), from, utf8.size());
            if (f.underline) addAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, utf8.size());
        }
        PangoLayout* pl = pango_layout_new(ctx);
        PangoFontDescription* base = describe(pe > ps ? formats_[charFormat_[ps]] : first);
        pango_layout_set_font_description(pl, base);
        pango_font_description_free(base);
        pango_layout_set_text(pl, utf8.data(), int(utf8.size()));
        pango_layout_set_attributes(pl, attrs);
        pango_attr_list_unref(attrs);
        // Pango aligns everything left, and centre and right are added to line.x further down,
        // once the box's final width is known.
        pango_layout_set_alignment(pl, PANGO_ALIGN_LEFT);
        pango_layout_set_spacing(pl, int(first.leading * PANGO_SCALE));
        if (wrap) {
            pango_layout_set_width(pl, int(wrapWidth * PANGO_SCALE));
            // Breaks between words, and inside a word only when it is too long for a line.
            pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_justify(pl, first.align == TextFormatAlign::JUSTIFY);
        }
        lay->paragraphs.push_back(pl);

        PangoLayoutIter* it = pango_layout_get_iter(pl);
        // Even an empty layout has one line, so a blank paragraph adds a line and its height, and
        // numLines() is 1 for empty text.
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            Layout::Line line;
            line.line = pango_layout_iter_get_line_readonly(it);
            line.x = -double(logical.x) / PANGO_SCALE;
            line.width = double(logical.width) / PANGO_SCALE;
            line.baseline = y + double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
            line.align = first.align;
            lay->textWidth = std::max(lay->textWidth, line.width);
            lay->lines.push_back(line);
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);

        PangoRectangle ext;
        pango_layout_get_extents(pl, nullptr, &ext);
        // Pango puts its spacing only between the lines of one layout, so the leading between
        // paragraphs is added here, and none follows the last.
        y += double(ext.height) / PANGO_SCALE + (p + 1 < starts.size() ? first.leading : 0);
    }
    // The empty line was measured, but empty text counts as 0 by 0, which makes its auto-sized box
    // just the gutters, 4 by 4 without wrap.
    lay->textHeight = chars_.empty() ? 0 : y;
    if (chars_.empty()) lay->textWidth = 0;

    double oldWidth = width_;
    double w = width_, h = height_;
    if (autoSize_ != TextFieldAutoSize::NONE) {
        if (!wrap) w = lay->textWidth + 2 * GUTTER;
        h = lay->textHeight + 2 * GUTTER;
    }
    // A box going from 100 to 60 wide moves right by 20 to keep its centre, or by 40 to keep its
    // right edge. The shifts add up until takeAutoSizeShift() collects them.
    if (autoSize_ == TextFieldAutoSize::CENTER) shift_ += (oldWidth - w) / 2;
    else if (autoSize_ == TextFieldAutoSize::RIGHT) shift_ += oldWidth - w;
    // The box keeps its auto size, so that the next change measures its shift from here.
    width_ = w;
    height_ = h;
    lay->boxWidth = w;
    lay->boxHeight = h;

    double inner = (wrap || autoSize_ == TextFieldAutoSize::NONE) ? w - 2 * GUTTER : lay->textWidth;
    for (Layout::Line& line : lay->lines) {
        // In a box 100 wide the inner width is 96, so a line of 40 leaves 56: centred it starts at
        // 28, right-aligned at 56. A line wider than the box makes this negative and starts left
        // of the edge, where draw() clips it.
        double room = inner - line.width;
        if (line.align == TextFormatAlign::CENTER) line.x += room / 2;
        else if (line.align == TextFormatAlign::RIGHT) line.x += room;
    }
    layout_ = std::move(lay);
}

void TextBlock::draw(cairo_t* cr) const {
    ensureLayout();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, layout_->boxWidth, layout_->boxHeight);
    cairo_clip(cr);
    for (const Layout::Line& line : layout_->lines) {
        // Pango draws a line with its baseline at the current point, so y is the baseline and not
        // the line's top.
        cairo_move_to(cr, GUTTER + line.x, GUTTER + line.baseline);
        pango_cairo_show_layout_line(cr, line.line);
    }
    cairo_restore(cr);
}

}  // namespace rt
