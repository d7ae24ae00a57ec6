#include "runtime/assets/PictureSize.h"

namespace rt {
namespace {

uint32_t be16(std::string_view b, size_t at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }
uint32_t be32(std::string_view b, size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }

// Format notes (PNG): the 8-byte signature is followed by the IHDR chunk (length, "IHDR", width,
// height as big-endian 32-bit numbers), which must come first.
std::optional<PictureSize> pngSize(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureSize{be32(b, 16), be32(b, 20)};
}

// Format notes (JPEG): after SOI the file is a run of segments, each 0xFF, a marker byte and (except
// for the standalone markers) a 16-bit length that counts itself. The first start-of-frame segment
// (C0-CF but C4 DHT, C8 JPG and CC DAC) holds precision, height, width. Scan data (SOS) or the end
// (EOI) before it means there is no size to read.
std::optional<PictureSize> jpegSize(std::string_view b) {
    size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (uint8_t(b[pos]) != 0xFF) return std::nullopt;
        uint8_t marker = uint8_t(b[pos + 1]);
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        uint32_t length = be16(b, pos + 2);
        if (length < 2) return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > b.size() || length < 7) return std::nullopt;
            return PictureSize{be16(b, pos + 7), be16(b, pos + 5)};
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(std::string_view bytes) {
    static constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) == PNG_SIGNATURE) return pngSize(bytes);
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8) return jpegSize(bytes);
    return std::nullopt;
}

}  // namespace rt
