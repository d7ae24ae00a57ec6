#pragma once
// A bitmap display object of the game's own.
#include <string>

#include "runtime/display/Bitmap.h"

class MyBitmap : public rt::Bitmap {
public:
    explicit MyBitmap(rt::BitmapDataPtr bitmapData = nullptr, std::string pixelSnapping = "auto", bool smoothing = false)
        : rt::Bitmap(std::move(bitmapData), std::move(pixelSnapping), smoothing) {}
};
