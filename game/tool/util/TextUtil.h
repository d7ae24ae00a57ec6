#pragma once
// HTML text with a black glow drawn into a bitmap: toasts and the flying score numbers.
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/MyBitmap.h"

class TextUtil {
public:
    // A new bitmap the caller owns, the size of the self-sizing field in whole pixels; glow outside the
    // field's box is cut off. An empty font name keeps the default font.
    static std::shared_ptr<MyBitmap> getTextBitmap(const std::string& html, uint32_t color = 0x000000, int size = 12,
                                                   bool bold = false, const std::string& font = "",
                                                   bool italic = false);
};
