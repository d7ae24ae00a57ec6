#pragma once
// PNG and JPEG pictures decoded into bitmaps.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/assets/PictureSize.h"
#include "runtime/gfx/BitmapData.h"

namespace rt {

// The picture in `bytes`, or nullptr with the fault in `error` (not a PNG or JPEG, broken, too large).
// The size the header declares is checked against BitmapData::MAX_SIDE before anything is decoded.
BitmapDataPtr decodePicture(std::string_view bytes, std::string& error);

// The size the header of `bytes` declares, when it is a PNG or JPEG header of a size a bitmap can have;
// none with the fault in `error` otherwise. Nothing is decoded.
std::optional<PictureSize> checkPicture(std::string_view bytes, std::string& error);

// Whether a game path names a picture rather than a library (by its extension).
bool isPicturePath(std::string_view path);

}  // namespace rt
