/*
 * Lays out HTML text in a temporary self-sizing field with a glow filter and draws that field into
 * a new transparent bitmap.
 */
#include "tool/util/TextUtil.h"

#include "runtime/display/DrawTree.h"
#include "runtime/text/GlowFilter.h"
#include "runtime/text/TextField.h"

std::shared_ptr<MyBitmap> TextUtil::getTextBitmap(const std::string& html, uint32_t color, int size, bool bold,
                                                  const std::string& font, bool italic) {
    rt::TextFormat format;
    format.color = color;
    format.size = size;
    format.bold = bold;
    format.italic = italic;
    if (!font.empty()) format.font = font;

    rt::TextField field;
    // Set before the text, so that the text takes this format where its HTML gives none.
    field.setDefaultTextFormat(format);
    field.setAutoSize(rt::TextFieldAutoSize::LEFT);
    field.setHtmlText(html);
    field.setFilters({std::make_shared<rt::GlowFilter>(0x000000, 1, 2, 2, 3)});

    // The size is read once text and format are in place.
    auto pixels = std::make_shared<rt::BitmapData>(int(field.width()), int(field.height()), true, 0x00000000);
    rt::drawInto(*pixels, field);
    return std::make_shared<MyBitmap>(pixels);
}
