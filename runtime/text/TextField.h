#pragma once
// A text field in the display tree: plain or HTML text laid out by TextBlock, drawn as a bitmap
// rasterised at the scale it is shown at (a field scaled up stays sharp), cached, and rasterised
// again only when its content, its glows or that scale change. Glows in its filters are part of
// its raster, cut to its box.
//
// width and height are the box's, as the platform has them: setting them resizes the box, not the
// scale. An auto-sized field sizes itself after every change of its text or formats; centre and
// right auto size move x to keep their anchor. Fields never take keyboard input or selections.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/DisplayObject.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/text/GlowFilter.h"
#include "runtime/text/TextBlock.h"

namespace rt {

class TextField : public DisplayObject {
public:
    TextField() = default;

    std::string text() const { return block_.text(); }
    void setText(std::string_view plain);
    const std::string& htmlText() const { return block_.htmlText(); }
    void setHtmlText(std::string_view html);
    void appendText(std::string_view plain) { setText(text() + std::string(plain)); }
    size_t length() const { return block_.length(); }

    TextFormat defaultTextFormat() const { return TextFormat::of(block_.defaultTextFormat()); }
    void setDefaultTextFormat(const TextFormat& f) { block_.setDefaultTextFormat(f); }
    // The current text only; begin -1 is all of it (see TextBlock).
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    TextFormat getTextFormat(int begin = -1, int end = -1) const { return block_.getTextFormat(begin, end); }
    uint32_t textColor() const { return block_.textColor(); }
    void setTextColor(uint32_t rgb);

    TextFieldAutoSize autoSize() const { return block_.autoSize(); }
    void setAutoSize(TextFieldAutoSize a);
    bool wordWrap() const { return block_.wordWrap(); }
    void setWordWrap(bool on);
    bool multiline() const { return block_.multiline(); }
    void setMultiline(bool on) { block_.setMultiline(on); }

    using DisplayObject::height;
    using DisplayObject::width;
    void setWidth(double w);
    void setHeight(double h);
    double textWidth() const { return block_.textWidth(); }
    double textHeight() const { return block_.textHeight(); }
    int numLines() const { return block_.numLines(); }

    // Kept for callers: nothing is ever selectable.
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }

    // The box drawn at `scale` device pixels per field pixel, with its glows; cached per scale.
    std::shared_ptr<const BitmapData> raster(double scale) const;
    // How many times a raster was made (for tests of the cache).
    uint64_t rasterCount() const { return rasterCount_; }

    bool interactive() const override { return true; }
    Rectangle contentBounds() const override { return {0, 0, block_.width(), block_.height()}; }
    void drawContent(const DrawState& state, DrawList& out) const override;

    // The layout, for measuring without the display tree.
    const TextBlock& block() const { return block_; }

private:
    void settle();
    std::vector<GlowFilter> glows() const;

    TextBlock block_;
    bool selectable_ = true;
    mutable std::shared_ptr<BitmapData> cache_;
    mutable double cacheScale_ = 0;
    mutable uint64_t cacheVersion_ = 0;
    mutable std::vector<GlowFilter> cacheGlows_;
    mutable uint64_t rasterCount_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace rt
