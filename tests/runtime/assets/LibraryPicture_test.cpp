// A library's bitmaps are decoded on first use, shared while held and dropped with their last holder.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"

namespace kpt {
namespace {

const char* MANIFEST = R"({"format":1,"symbols":[{"name":"Sea","type":"bitmap","file":"sea.png"},
                                                   {"name":"Cut","type":"bitmap","file":"cut.png"}]})";

struct LibraryPictureTest : AssetTest {
    rt::SymbolPtr sea, cut;
    void SetUp() override {
        AssetTest::SetUp();
        // A picture whose header is whole and whose body is cut off after it.
        std::string cutPng = pictureOf(5, 2, 0xFF0000FF).substr(0, 33) + "no pixels here";
        std::string error;
        auto lib = rt::Library::read(
            "globalAsset", tarOf({{"library.json", MANIFEST}, {"sea.png", pictureOf(4, 3, 0xFF00FF00)}, {"cut.png", cutPng}}),
            error);
        ASSERT_TRUE(lib) << error;
        rt::Symbols::add(lib);
        sea = lib->find("Sea");
        cut = lib->find("Cut");
    }
    static std::shared_ptr<rt::Bitmap> make(const std::string& name) {
        return std::dynamic_pointer_cast<rt::Bitmap>(rt::Symbols::make(name));
    }
};

TEST_F(LibraryPictureTest, DecodedOnFirstUseSharedWhileHeldDroppedAfter) {
    EXPECT_FALSE(sea->picture->decoded());  // reading the library decodes nothing
    auto a = make("Sea"), b = make("Sea");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(sea->picture->decoded());
    EXPECT_EQ(a->bitmapData(), b->bitmapData());  // one decode for both
    EXPECT_EQ(a->bitmapData()->width(), 4);
    EXPECT_EQ(a->bitmapData()->getPixel32(3, 2), 0xFF00FF00u);

    auto own = rt::Symbols::bitmapData("Sea");
    ASSERT_TRUE(own);
    EXPECT_NE(own, a->bitmapData());
    own->setPixel32(0, 0, 0xFF123456);
    EXPECT_EQ(a->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);

    a.reset();
    EXPECT_TRUE(sea->picture->decoded());
    b.reset();
    EXPECT_FALSE(sea->picture->decoded());  // nobody holds the pixels: they are gone
    ASSERT_TRUE(rt::Symbols::bitmapData("Sea"));
    EXPECT_FALSE(sea->picture->decoded());  // a caller's own copy is not kept

    auto again = make("Sea");
    EXPECT_EQ(again->bitmapData()->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_TRUE(sea->picture->decoded());
}

TEST_F(LibraryPictureTest, ABodyThatCannotBeDecodedDrawsClearAtItsDeclaredSizeLoggedOnce) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto first = make("Cut");
    auto copy = rt::Symbols::bitmapData("Cut");
    first.reset();
    auto second = make("Cut");
    rt::setLogEcho(true);
    for (const auto& bmp : {second->bitmapData(), copy}) {
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->width(), 5);
        EXPECT_EQ(bmp->height(), 2);
        EXPECT_EQ(bmp->getPixel32(2, 1), 0u);
    }
    EXPECT_EQ(log.count("symbol Cut: the picture cannot be decoded"), 1u);
    EXPECT_TRUE(log.contains("Library globalAsset"));
}

}  // namespace
}  // namespace kpt
