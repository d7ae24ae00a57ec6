#include "runtime/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Characters, CountCodePointsNotBytes) {
    struct Case {
        const char* text;
        size_t chars;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"鳍浪争霸", 4},                    // three bytes each
        {"Hello，鱼宝宝们想你了哦！！", 16}, // full-width punctuation is one character too
        {"\xF0\x9F\x90\x9F fish", 6},       // four-byte emoji
        {"a\xFF" "b", 3},                   // a stray byte is one character
        {"\xE9\xB1", 2},                    // a sequence cut short: each byte alone
        {"\xC0\xAF", 2},                    // overlong '/' is not a slash
    };
    for (const Case& c : cases) EXPECT_EQ(rt::charCount(c.text), c.chars) << c.text;
}

TEST(Characters, CutNeverSplitsACharacter) {
    std::string s = "鱼a\xF0\x9F\x90\x9F宝";
    EXPECT_EQ(rt::cutChars(s, 0), "");
    EXPECT_EQ(rt::cutChars(s, 1), "鱼");
    EXPECT_EQ(rt::cutChars(s, 2), "鱼a");
    EXPECT_EQ(rt::cutChars(s, 3), "鱼a\xF0\x9F\x90\x9F");
    EXPECT_EQ(rt::cutChars(s, 4), s);
    EXPECT_EQ(rt::cutChars(s, 99), s);
    // Every cut of a Chinese text is valid UTF-8 and a whole number of characters.
    std::string talk = "恭喜领悟<font color='#ffff00'>加速</font>魔法";
    for (size_t n = 0; n <= rt::charCount(talk); ++n) {
        std::string cut = rt::cutChars(talk, n);
        EXPECT_EQ(rt::charCount(cut), n);
        EXPECT_EQ(rt::toUtf8(rt::toUtf32(cut)), cut);
    }
}

TEST(Characters, CountWithoutMarkup) {
    struct Case {
        const char* html;
        size_t chars;
    } cases[] = {
        {"恭喜领悟<font color='#ffff00'>加速</font>魔法", 8},
        {"<b>这是九个字的一句话</b>", 9},                  // stays on one line in a talk bubble
        {"<font color=\"#FF0000\">这是十个字的一句话呢</font>", 10},  // wraps
        {"本关<br><br>可使用", 5},                         // breaks are markup
        {"金币&amp;能量 &lt;3", 8},                        // an entity is one character
        {"恭喜<font colo", 2},                              // a cut tag counts nothing
        {"能量&am", 2},                                     // nor a cut entity
    };
    for (const Case& c : cases) EXPECT_EQ(rt::charCountWithoutMarkup(c.html), c.chars) << c.html;
}

}  // namespace
