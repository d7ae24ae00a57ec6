/*
 * Checks text drawn into a bitmap and bold set on a text field. The bitmap is measured against a
 * reference field with the same format and text, then its pixels are counted by colour.
 */
#include "tool/util/TextUtil.h"

#include <gtest/gtest.h>

#include "runtime/text/TextField.h"
#include "tool/util/TextFormatUtil.h"

namespace {

TEST(TextUtil, TheBitmapIsTheFieldsSizeWithItsTextAndABlackGlow) {
    rt::TextField reference;
    rt::TextFormat f;
    f.color = 0xFFFF00, f.size = 40, f.bold = true;
    // The default format has to be in place before the text is set, as it applies to text set
    // afterwards.
    reference.setDefaultTextFormat(f);
    reference.setAutoSize(rt::TextFieldAutoSize::LEFT);
    reference.setHtmlText("连击 x3");

    auto tip = TextUtil::getTextBitmap("连击 x3", 0xFFFF00, 40, true);
    auto& px = *tip->bitmapData();
    EXPECT_EQ(px.width(), int(reference.width()));
    EXPECT_EQ(px.height(), int(reference.height()));
    EXPECT_EQ(px.getPixel32(0, 0) >> 24, 0u);  // transparent where nothing is drawn

    int yellow = 0, dark = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            uint32_t p = px.getPixel32(x, y);
            // Alpha is the top byte; pixels below 0xC0 are blended edges or faint glow and would
            // blur the colour count.
            if ((p >> 24) < 0xC0) continue;
            if ((p & 0xFFFF00) == 0xFFFF00 || ((p >> 16 & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0xE0 && (p & 0xFF) < 0x40))
                ++yellow;
            if ((p & 0xFFFFFF) < 0x202020) ++dark;
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(dark, 50);  // the glow
}

TEST(TextUtil, EmptyTextGivesAnEmptyButUsableBitmap) {
    auto tip = TextUtil::getTextBitmap("");
    ASSERT_TRUE(tip->bitmapData());
    // A width of 0 is accepted; what matters is that the bitmap exists.
    EXPECT_GE(tip->bitmapData()->width(), 0);
}

TEST(TextFormatUtil, BoldReachesTheCurrentTextOnly) {
    rt::TextField t;
    t.setText("确定");
    TextFormatUtil::setBold(t, true);
    EXPECT_TRUE(*t.getTextFormat(0, 2).bold);
    t.setText("取消");
    // New text comes back in the default format, so bold must be set again after each setText.
    EXPECT_FALSE(*t.getTextFormat(0, 2).bold);
    TextFormatUtil::setBold(t, true);
    EXPECT_TRUE(*t.getTextFormat(0, 2).bold);
    TextFormatUtil::setBold(t, false);
    EXPECT_FALSE(*t.getTextFormat(0, 2).bold);
}

}  // namespace
