// Pictures are judged by the size their header declares before a pixel is decoded.
#include <gtest/gtest.h>

#include "runtime/assets/AssetFixture.h"
#include "runtime/assets/Picture.h"
#include "runtime/assets/PictureSize.h"

namespace {

using kpt::pictureOf;

// CRC-32 worked out a bit at a time with the reflected polynomial PNG uses. The register starts at
// all ones and is inverted at the end, as the PNG checksum requires.
uint32_t crc32Of(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0u - (c & 1)));
    }
    return ~c;
}

// Overwrites in place, most significant byte first, so s must already reach at + bytes. 30000 is
// 0x7530 and goes into two bytes as 0x75, 0x30.
void putBe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + i] = char(v >> (8 * (bytes - 1 - i)));
}

// A real PNG whose IHDR now declares w x h, its checksum made good, so only the size is wrong.
std::string pngDeclaring(uint32_t w, uint32_t h) {
    std::string png = pictureOf(4, 4, 0xFF336699);
    putBe(png, 16, w, 4);
    putBe(png, 20, h, 4);
    // The IHDR checksum covers the four type bytes at 12 and the 13 data bytes after them, 17 in
    // all. It has to follow both size writes, or the decoder could refuse the file for its
    // checksum and not its size.
    putBe(png, 29, crc32Of(std::string_view(png).substr(12, 17)), 4);
    return png;
}

// A real JPEG whose start-of-frame now declares w x h.
std::string jpegDeclaring(uint32_t w, uint32_t h) {
    std::string jpg = pictureOf(4, 4, 0xFF336699, true);
    // Starts past the two-byte start marker; the bound keeps the last byte written, i + 8, inside
    // the string. 0xC0 is a baseline frame, 0xC2 a progressive one.
    for (size_t i = 2; i + 9 < jpg.size(); ++i)
        if (uint8_t(jpg[i]) == 0xFF && (uint8_t(jpg[i + 1]) == 0xC0 || uint8_t(jpg[i + 1]) == 0xC2)) {
            // After marker, length and precision byte, a frame header gives the height before the
            // width.
            putBe(jpg, i + 5, h, 2);
            putBe(jpg, i + 7, w, 2);
            return jpg;
        }
    ADD_FAILURE() << "no start-of-frame in the JPEG";
    return jpg;
}

TEST(Picture, TheHeaderSizeIsJudgedBeforeDecoding) {
    const int max = rt::BitmapData::MAX_SIDE;
    const struct {
        const char* name;
        std::string bytes;
        int64_t width, height;  // declared; -1: no header to read
        const char* error;      // empty: decodes
    } cases[] = {
        {"small png", pictureOf(30, 20, 0x80FF0000), 30, 20, ""},
        {"small jpeg", pictureOf(16, 8, 0xFF00FF00, true), 16, 8, ""},
        {"png at the limit", pictureOf(max, 1, 0xFFFFFFFF), max, 1, ""},
        {"png one past the limit", pngDeclaring(max + 1, 1), max + 1, 1, "too large"},
        {"png declaring 30000 x 30000", pngDeclaring(30000, 30000), 30000, 30000, "too large"},
        {"png declaring 2^31 wide", pngDeclaring(0x80000000u, 1), 0x80000000ll, 1, "too large"},
        {"png declaring 0 high", pngDeclaring(4, 0), 4, 0, "no pixels"},
        {"jpeg declaring 30000 x 30000", jpegDeclaring(30000, 30000), 30000, 30000, "too large"},
        {"jpeg one past the limit", jpegDeclaring(max + 1, 4), max + 1, 4, "too large"},
        {"png cut in its header", pictureOf(4, 4, 0xFFFFFFFF).substr(0, 20), -1, -1, "not a picture"},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), -1, -1, "not a picture"},
        {"gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), -1, -1, "not a picture"},
        {"empty", "", -1, -1, "empty"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading a size is not approving it: 30000 x 30000 comes back as declared, and only
        // decodePicture refuses it.
        auto size = rt::pictureSizeOf(c.bytes);
        if (c.width < 0) {
            EXPECT_FALSE(size);
        } else {
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
        std::string error;
        auto bmp = rt::decodePicture(c.bytes, error);
        if (*c.error == '\0') {
            ASSERT_TRUE(bmp) << error;
            EXPECT_EQ(bmp->width(), c.width);
            EXPECT_EQ(bmp->height(), c.height);
        } else {
            EXPECT_FALSE(bmp);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
