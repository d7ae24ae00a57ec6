#include "runtime/text/TextBlock.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/text/Fonts.h"

namespace {

using rt::TextBlock;
using rt::TextFieldAutoSize;
using rt::TextFormat;

struct Field {
    TextBlock t;
    explicit Field(double size, TextFieldAutoSize a = TextFieldAutoSize::LEFT) {
        t.setDefaultTextFormat(TextFormat("", size, 0x000000u));
        t.setAutoSize(a);
    }
};

// Pixels of a drawn block: its box at `scale`, on transparent.
struct Raster {
    cairo_surface_t* s;
    explicit Raster(const TextBlock& t, double scale = 1) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(t.width() * scale)),
                                       int(std::ceil(t.height() * scale)));
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, scale, scale);
        t.draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
    }
    ~Raster() { cairo_surface_destroy(s); }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    uint32_t at(int x, int y) const {
        auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        return row[x];
    }
    // Summed alpha of a column range: how much ink there is.
    double ink(int x0 = 0, int x1 = -1) const {
        if (x1 < 0) x1 = width();
        double sum = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = x0; x < x1; ++x) sum += (at(x, y) >> 24) / 255.0;
        return sum;
    }
};

TEST(TextBlock, LoadsTheGameFontFromItsFile) {
    EXPECT_TRUE(rt::Fonts::loaded());
    EXPECT_EQ(rt::Fonts::family(), "WenQuanYi Micro Hei");
}

TEST(TextBlock, AutoSizeIsTheTextPlusATwoPixelGutter) {
    for (double size : {12.0, 20.0, 40.0, 80.0}) {
        Field f(size);
        f.t.setText("鳍浪争霸");
        EXPECT_DOUBLE_EQ(f.t.width(), f.t.textWidth() + 4) << size;
        EXPECT_DOUBLE_EQ(f.t.height(), f.t.textHeight() + 4) << size;
        // A CJK ideograph is one em wide; a line is a little over one em high.
        EXPECT_NEAR(f.t.textWidth(), 4 * size, 0.05 * size) << size;
        EXPECT_GT(f.t.textHeight(), size);
        EXPECT_LT(f.t.textHeight(), 1.5 * size);
        EXPECT_EQ(f.t.numLines(), 1);
    }
    Field empty(20);
    empty.t.setText("");
    EXPECT_EQ(empty.t.textWidth(), 0);
    EXPECT_EQ(empty.t.textHeight(), 0);
    EXPECT_EQ(empty.t.width(), 4);
    EXPECT_EQ(empty.t.height(), 4);
}

TEST(TextBlock, MeasurementsScaleWithTheSizeAndIgnoreTheFaceName) {
    Field a(12), b(36), named(12);
    a.t.setText("Hello，鱼宝宝们想你了哦！！");
    b.t.setText("Hello，鱼宝宝们想你了哦！！");
    named.t.setHtmlText("<font face='Franklin Gothic Heavy'>Hello，鱼宝宝们想你了哦！！</font>");
    EXPECT_NEAR(b.t.textWidth(), 3 * a.t.textWidth(), 0.01 * b.t.textWidth());
    EXPECT_NEAR(b.t.textHeight(), 3 * a.t.textHeight(), 0.02 * b.t.textHeight());
    EXPECT_DOUBLE_EQ(named.t.textWidth(), a.t.textWidth());
    // Faces this machine has installed are not reached either: the measure stays the game font's.
    for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "monospace", "serif"}) {
        Field f(12);
        f.t.setHtmlText(std::string("<font face='") + face + "'>Hello，鱼宝宝们想你了哦！！</font>");
        EXPECT_DOUBLE_EQ(f.t.textWidth(), a.t.textWidth()) << face;
    }
}

TEST(TextBlock, WordWrapBreaksChineseAtTheWidthLessTheGutter) {
    Field f(20);
    f.t.setWordWrap(true);
    f.t.setWidth(250);
    f.t.setHtmlText("小鱼小鱼快快长大，吃掉比你<font color='#ff0000'>小</font>的鱼就能变大哦！一直吃下去吧");
    EXPECT_EQ(f.t.width(), 250);  // a wrapping auto-sized field keeps its width
    EXPECT_GT(f.t.numLines(), 1);
    EXPECT_LE(f.t.textWidth(), 246);
    EXPECT_GT(f.t.textWidth(), 200);  // ideographs fill the line: no waiting for a space
    EXPECT_DOUBLE_EQ(f.t.height(), f.t.textHeight() + 4);

    Field off(20);
    off.t.setHtmlText("小鱼小鱼快快长大，吃掉比你小的鱼就能变大哦！一直吃下去吧");
    EXPECT_EQ(off.t.numLines(), 1);
    EXPECT_NEAR(f.t.textHeight(), f.t.numLines() * off.t.textHeight(), 1);

    // Latin words wrap at spaces, a word longer than the line is broken.
    Field latin(20);
    latin.t.setWordWrap(true);
    latin.t.setWidth(120);
    latin.t.setText("eat the small fish averyveryverylongwordindeed");
    EXPECT_GE(latin.t.numLines(), 3);
    EXPECT_LE(latin.t.textWidth(), 116);
}

TEST(TextBlock, BreaksMakeLines) {
    Field one(16), three(16);
    one.t.setText("第一行");
    three.t.setHtmlText("第一行<br>第二行\n第三行");
    EXPECT_EQ(three.t.numLines(), 3);
    EXPECT_EQ(three.t.text(), "第一行\r第二行\r第三行");
    EXPECT_NEAR(three.t.textHeight(), 3 * one.t.textHeight(), 0.5);
    EXPECT_DOUBLE_EQ(three.t.textWidth(), one.t.textWidth());
}

TEST(TextBlock, AutoSizeKeepsItsAnchor) {
    struct Case {
        TextFieldAutoSize mode;
        double share;  // of the change in width that moves the left edge
    } cases[] = {{TextFieldAutoSize::LEFT, 0}, {TextFieldAutoSize::CENTER, 0.5}, {TextFieldAutoSize::RIGHT, 1}};
    for (const Case& c : cases) {
        Field f(20, c.mode);
        f.t.setText("短");
        f.t.takeAutoSizeShift();
        double before = f.t.width();
        f.t.setText("长一点的文字");
        double grown = f.t.width() - before;
        EXPECT_GT(grown, 0);
        EXPECT_NEAR(f.t.takeAutoSizeShift(), -c.share * grown, 1e-9);
        EXPECT_EQ(f.t.takeAutoSizeShift(), 0);  // taken once
    }
    Field none(20, TextFieldAutoSize::NONE);
    none.t.setWidth(300);
    none.t.setHeight(40);
    none.t.setText("长一点的文字长一点的文字长一点的文字长一点的文字");
    EXPECT_EQ(none.t.width(), 300);
    EXPECT_EQ(none.t.height(), 40);
    EXPECT_GT(none.t.textWidth(), 300);
}

TEST(TextBlock, FormatsApplyToTheCurrentTextOnly) {
    Field f(20);
    f.t.setText("开始游戏");
    double regular = Raster(f.t).ink();
    TextFormat bold;
    bold.bold = true;
    f.t.setTextFormat(bold);
    EXPECT_EQ(f.t.getTextFormat().bold, true);
    double emboldened = Raster(f.t).ink();
    EXPECT_GT(emboldened, regular * 1.1);  // synthetic bold from the one regular face

    f.t.setText("开始游戏");  // new text takes the default format: not bold until applied again
    EXPECT_EQ(f.t.getTextFormat().bold, false);
    EXPECT_DOUBLE_EQ(Raster(f.t).ink(), regular);

    // A range, and the fields it shares.
    f.t.setTextFormat(bold, 1, 3);
    EXPECT_EQ(f.t.getTextFormat(1, 3).bold, true);
    EXPECT_FALSE(f.t.getTextFormat(0, 4).bold.has_value());
    EXPECT_EQ(f.t.getTextFormat(0, 4).size, 20);
    EXPECT_EQ(f.t.getTextFormat(3).bold, false);
    f.t.setTextFormat(bold, 3, 99);  // an end past the text stops at the text
    f.t.setTextFormat(bold, 99, 100);
    EXPECT_EQ(f.t.getTextFormat(1, 4).bold, true);
}

TEST(TextBlock, ItalicSlantsTheInk) {
    Field up(40), slanted(40);
    up.t.setText("|||");
    slanted.t.setHtmlText("<i>|||</i>");
    Raster a(up.t), b(slanted.t);
    // A slant moves the top of each stroke to the right of its foot.
    auto centre = [](const Raster& r, int y0, int y1) {
        double sum = 0, wsum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < r.width(); ++x) {
                double w = (r.at(x, y) >> 24) / 255.0;
                sum += w * x, wsum += w;
            }
        return sum / wsum;
    };
    int h = a.height();
    EXPECT_NEAR(centre(a, h / 4, h / 2), centre(a, h / 2, 3 * h / 4), 0.5);
    EXPECT_GT(centre(b, h / 4, h / 2) - centre(b, h / 2, 3 * h / 4), 2);
}

TEST(TextBlock, DrawsEachSpanInItsColour) {
    Field f(30);
    f.t.setHtmlText("黑黑<font color='#FFFF00'>黄黄</font>");
    Raster r(f.t);
    int mid = int(f.t.width() / 2);
    auto strongest = [&](int x0, int x1) {
        uint32_t best = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if ((r.at(x, y) >> 24) > (best >> 24)) best = r.at(x, y);
        return best;
    };
    EXPECT_EQ(strongest(0, mid - 2), 0xFF000000u);
    EXPECT_EQ(strongest(mid + 2, r.width()), 0xFFFFFF00u);

    f.t.setTextColor(0xFF0000);  // every character, and the default for text set later
    EXPECT_EQ(f.t.textColor(), 0xFF0000u);
    Raster red(f.t);
    EXPECT_EQ(f.t.getTextFormat().color, 0xFF0000u);
    f.t.setText("新");
    EXPECT_EQ(f.t.textColor(), 0xFF0000u);
}

TEST(TextBlock, AlignmentPlacesLinesInTheBox) {
    auto inkCentre = [](const TextBlock& t) {
        Raster r(t);
        double sum = 0, wsum = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                double w = (r.at(x, y) >> 24) / 255.0;
                sum += w * x, wsum += w;
            }
        return sum / wsum;
    };
    for (auto [align, expected] : {std::pair{"left", 2 + 20.0}, {"center", 200.0}, {"right", 398 - 20.0}}) {
        Field f(20, TextFieldAutoSize::NONE);
        f.t.setWidth(400);
        f.t.setHeight(40);
        f.t.setHtmlText(std::string("<p align='") + align + "'>居中</p>");
        EXPECT_NEAR(inkCentre(f.t), expected, 3) << align;
    }
}

TEST(TextBlock, RasterAtTheShownScaleMatchesTheLayout) {
    Field f(12);
    f.t.setText("小鱼快快长大");
    Raster one(f.t, 1), four(f.t, 4);
    EXPECT_EQ(four.width(), int(std::ceil(f.t.width() * 4)));
    // The same text, drawn four times as large: sixteen times the ink, within antialiasing.
    EXPECT_NEAR(four.ink(), 16 * one.ink(), 0.1 * 16 * one.ink());
    // and sharp: most of its inked pixels are solid, unlike a stretched 12 px raster.
    int solid = 0, inked = 0;
    for (int y = 0; y < four.height(); ++y)
        for (int x = 0; x < four.width(); ++x) {
            uint32_t a = four.at(x, y) >> 24;
            inked += a > 0;
            solid += a > 240;
        }
    EXPECT_GT(double(solid) / inked, 0.4);
}

TEST(TextBlock, VersionMovesWithWhatIsShown) {
    Field f(12);
    uint64_t v = f.t.version();
    f.t.setText("a");
    EXPECT_GT(f.t.version(), v);
    v = f.t.version();
    (void)f.t.width();
    EXPECT_EQ(f.t.version(), v);  // measuring changes nothing
    f.t.setWordWrap(true);
    EXPECT_GT(f.t.version(), v);
}

}  // namespace
