// The sheet packer on small pictures: frames trimmed to their drawing, shelves wrapped at the width asked,
// the list's records where the pixels went.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/packgen/SpriteSheet.h"

namespace {

// A w x h picture with an opaque box of the given colour.
pack::Pixels withBox(int w, int h, int x, int y, int bw, int bh, uint32_t argb) {
    pack::Pixels p{w, h, std::vector<unsigned char>(size_t(w) * h * 4, 0)};
    for (int j = y; j < y + bh; ++j)
        for (int i = x; i < x + bw; ++i) std::memcpy(&p.argb[(size_t(j) * w + i) * 4], &argb, 4);
    return p;
}

uint32_t at(const pack::Pixels& p, int x, int y) {
    uint32_t v;
    std::memcpy(&v, &p.argb[(size_t(y) * p.width + x) * 4], 4);
    return v;
}

TEST(SpriteSheet, TrimsEachFrameAndWrapsShelvesAtTheWidth) {
    std::vector<pack::SheetFrame> frames = {
        {"A0001.png", withBox(50, 40, 10, 5, 20, 10, 0xFFFF0000)},
        {"A0002.png", withBox(50, 40, 0, 0, 30, 30, 0xFF00FF00)},
        {"A0003.png", withBox(50, 40, 49, 39, 1, 1, 0xFF0000FF)},
    };
    std::string error;
    auto sheet = pack::packSheet(frames, 56, error);
    ASSERT_TRUE(error.empty()) << error;
    const auto& list = sheet.list["frames"];
    ASSERT_EQ(list.size(), 3u);
    // 2 + 20 + 2 + 30 + 2 = 56 fits the first shelf; the third starts a second one under the taller.
    EXPECT_EQ(list[0]["frame"], (pack::Json{{"x", 2}, {"y", 2}, {"w", 20}, {"h", 10}}));
    EXPECT_EQ(list[1]["frame"], (pack::Json{{"x", 24}, {"y", 2}, {"w", 30}, {"h", 30}}));
    EXPECT_EQ(list[2]["frame"], (pack::Json{{"x", 2}, {"y", 34}, {"w", 1}, {"h", 1}}));
    EXPECT_EQ(list[0]["spriteSourceSize"], (pack::Json{{"x", 10}, {"y", 5}, {"w", 20}, {"h", 10}}));
    EXPECT_EQ(list[2]["spriteSourceSize"], (pack::Json{{"x", 49}, {"y", 39}, {"w", 1}, {"h", 1}}));
    EXPECT_EQ(list[0]["sourceSize"], (pack::Json{{"w", 50}, {"h", 40}}));
    EXPECT_EQ(sheet.list["meta"]["size"], (pack::Json{{"w", 56}, {"h", 37}}));
    EXPECT_EQ(sheet.image.width, 56);
    EXPECT_EQ(sheet.image.height, 37);
    EXPECT_EQ(at(sheet.image, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(at(sheet.image, 53, 31), 0xFF00FF00u);
    EXPECT_EQ(at(sheet.image, 2, 34), 0xFF0000FFu);
    EXPECT_EQ(at(sheet.image, 1, 1), 0u);
    EXPECT_EQ(at(sheet.image, 22, 2), 0u);  // the padding stays clear
}

TEST(SpriteSheet, AFrameWithNothingDrawnIsAnError) {
    std::string error;
    auto sheet = pack::packSheet({{"B0001.png", withBox(10, 10, 0, 0, 0, 0, 0)}}, 100, error);
    EXPECT_NE(error.find("B0001.png"), std::string::npos);
    EXPECT_TRUE(sheet.list.is_null());
}

TEST(SpriteSheet, TheChangeHashFollowsThePixels) {
    std::string error;
    auto a = pack::packSheet({{"C0001.png", withBox(10, 10, 2, 2, 3, 3, 0xFF102030)}}, 100, error);
    auto b = pack::packSheet({{"C0001.png", withBox(10, 10, 2, 2, 3, 3, 0xFF102031)}}, 100, error);
    EXPECT_NE(a.list["meta"]["smartupdate"], b.list["meta"]["smartupdate"]);
    EXPECT_EQ(a.list["meta"]["format"], "RGBA5555");
}

}  // namespace
