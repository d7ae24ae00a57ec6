#pragma once
// The size a PNG or JPEG declares in its header, read without decoding: a few bytes can declare a
// picture of gigabytes, so the size is judged before any pixel is made.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

struct PictureSize {
    int64_t width = 0, height = 0;
};

// The width and height of the PNG (IHDR) or JPEG (first start-of-frame) header; none when the bytes
// are neither or the header is cut short.
std::optional<PictureSize> pictureSizeOf(std::string_view bytes);

}  // namespace rt
