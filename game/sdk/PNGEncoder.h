#pragma once
// The bytes of a bitmap as a PNG file, for the shared screenshot.
#include <string>

#include "runtime/gfx/BitmapData.h"

class PNGEncoder {
public:
    // Empty when the bitmap cannot be encoded.
    static std::string encode(const rt::BitmapData& bitmap) {
        std::vector<uint8_t> png = bitmap.encodePng();
        return std::string(png.begin(), png.end());
    }
};
