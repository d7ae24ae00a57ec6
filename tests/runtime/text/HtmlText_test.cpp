/*
 * Checks how HTML text becomes formatted runs, and that a text revealed bit by bit never shows
 * anything it must take back. The first tests parse fixed markup, then either flatten the runs to
 * plain text or look up the format of the run holding a given word. The reveal tests parse the
 * whole text once, spread it into one format per character, and compare every shorter cut with
 * that, position by position. Random markup and broken UTF-8 go through the same helpers, so the
 * parser has to cope with any input.
 */
#include "runtime/text/HtmlText.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/text/Utf8.h"

namespace {

// Joins the runs in order and drops their formats, so a test can compare the visible text with a
// UTF-8 literal.
std::string plain(const std::vector<rt::HtmlRun>& runs) {
    std::u32string s;
    for (const auto& r : runs) s += r.text;
    return rt::toUtf8(s);
}

// Parses with the default base format.
std::string plain(std::string_view html) { return plain(rt::parseHtml(html)); }

// The format of the first run holding `text`.
rt::CharFormat formatOf(const std::vector<rt::HtmlRun>& runs, std::string_view text) {
    // Runs hold UTF-32, so the search text is converted first. It must lie within a single run:
    // text split by a tag is not found. When several runs match, the first wins.
    std::u32string t = rt::toUtf32(text);
    for (const auto& r : runs)
        if (r.text.find(t) != std::u32string::npos) return r.format;
    // Not fatal: the caller gets a default format and its remaining checks still run.
    ADD_FAILURE() << "no run holds " << text;
    return {};
}

TEST(HtmlText, FontColourSizeFaceBoldItalicInEitherQuotes) {
    rt::CharFormat base;
    // An explicit base size gives the relative sizes a known start: +4 makes 16 and -2 makes 10.
    base.size = 12;
    base.color = 0x000000;
    auto runs = rt::parseHtml(
        "普通<font color='#ffff00' size=\"30\" face='Franklin Gothic Heavy'>黄<b>粗<i>斜</i></b></font>"
        "<font color=#FF6600 size=+4>橙</font><font size='-2'>小</font>末",
        base);
    EXPECT_EQ(plain(runs), "普通黄粗斜橙小末");
    EXPECT_EQ(formatOf(runs, "普通"), base);
    rt::CharFormat yellow = formatOf(runs, "黄");
    EXPECT_EQ(yellow.color, 0xFFFF00u);
    EXPECT_EQ(yellow.size, 30);
    EXPECT_EQ(yellow.font, "Franklin Gothic Heavy");
    // This run ends where the bold tag opens, so the bold must not reach back into it.
    EXPECT_FALSE(yellow.bold);
    EXPECT_TRUE(formatOf(runs, "粗").bold);
    EXPECT_FALSE(formatOf(runs, "粗").italic);
    EXPECT_TRUE(formatOf(runs, "斜").bold && formatOf(runs, "斜").italic);
    EXPECT_EQ(formatOf(runs, "斜").color, 0xFFFF00u);  // inherited through the nesting
    EXPECT_EQ(formatOf(runs, "橙").color, 0xFF6600u);
    EXPECT_EQ(formatOf(runs, "橙").size, 16);  // relative to the 12 around it
    EXPECT_EQ(formatOf(runs, "小").size, 10);
    EXPECT_EQ(formatOf(runs, "末"), base);  // everything closed again
}

TEST(HtmlText, LineBreaksAndParagraphs) {
    // Every kind of break comes out as a single '\r', and "\r\n" counts as one. Paragraphs break
    // only between pieces of text: two in a row give "a\rb", with nothing after the last.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"a\rb", "a\rb"},
        {"a\nb", "a\rb"},
        {"a\r\nb", "a\rb"},
        {"a<br>b<BR/>c<br />d", "a\rb\rc\rd"},
        {"explain<br><br><font color='#ffff00'>本关可使用魔法：无</font>", "explain\r\r本关可使用魔法：无"},
        {"<p>a</p><p>b</p>", "a\rb"},
        {"x<p align='center'>y</p>z", "x\ry\rz"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(c.html), c.text) << c.html;

    auto runs = rt::parseHtml("<p align='center'>中</p><P ALIGN=\"right\">右</P>左");
    EXPECT_EQ(formatOf(runs, "中").align, rt::TextFormatAlign::CENTER);
    EXPECT_EQ(formatOf(runs, "右").align, rt::TextFormatAlign::RIGHT);
    // Text after the closing tag returns to the base alignment.
    EXPECT_EQ(formatOf(runs, "左").align, rt::TextFormatAlign::LEFT);
}

TEST(HtmlText, EntitiesAndStrayMarkup) {
    // 40060 is 0x9C7C, so the decimal and hexadecimal forms name the same character. An entity cut
    // off at the end of the text stays hidden, because during a reveal its remaining characters
    // may still be to come.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"&lt;b&gt; &amp; &quot;x&quot; &apos;", "<b> & \"x\" '"},
        {"&#40060;&#x9C7C;", "鱼鱼"},
        {"&#0;&#x110000;", "\uFFFD\uFFFD"},   // no NUL and nothing beyond Unicode
        {"A & B", "A & B"},                   // a bare ampersand is text
        {"&nosuch; &amp", "&nosuch; "},       // an unknown entity stays as written; the cut one hides
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<unknown attr='1'>kept</unknown>", "kept"},
        {"a<!-- note -->b", "ab"},
        {"</b>x</font>", "x"},                // closing what never opened
        {"<font color='#zzzzzz' size='huge'>x</font>", "x"},
        {"<font color='a>b'>x</font>", "x"},  // a '>' inside a quoted value does not end the tag
        {"it's <b>ok</b>", "it's ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(c.html), c.text) << c.html;

    // A size of 0 is ignored and the default stays, while a huge one is limited to MAX_FONT_SIZE.
    auto runs = rt::parseHtml("<font size='0'>a</font><font size='100000'>b</font>");
    EXPECT_EQ(formatOf(runs, "a").size, rt::CharFormat{}.size);
    EXPECT_EQ(formatOf(runs, "b").size, rt::MAX_FONT_SIZE);
}

// The typewriter reveal: every cut of the HTML, by characters, shows a prefix of the whole text in
// its final formats: never a raw '<' or '&' of a cut tag or entity.
TEST(HtmlText, EveryCutOfARevealShowsAPrefix) {
    const char* texts[] = {
        "恭喜领悟<font color='#ffff00'>加速</font>魔法，<font color=\"#ffff00\">点击下方图标</font>可以施放魔法。",
        "第一行<br>第二行&amp;&lt;三&gt;<p align='center'>居中</p>末&#40060;",
        "<b><i>粗斜</i></b>A & B &nbsp;完",
    };
    for (const char* html : texts) {
        auto whole = rt::parseHtml(html);
        std::u32string all;
        // One format per character, kept in step with all. A cut may divide its runs differently
        // from the whole, so comparing run by run would not work.
        std::vector<rt::CharFormat> formats;
        for (const auto& r : whole)
            for (char32_t c : r.text) all += c, formats.push_back(r.format);
        // Counts characters, not bytes, so that no cut lands inside a multi-byte character.
        size_t n = rt::charCount(html);
        // Both ends are included, from the empty text to the whole. In the third text the cuts at
        // 0 to 6 fall within "<b><i>" and show nothing; the cut at 7 shows the first character,
        // already bold and italic.
        for (size_t k = 0; k <= n; ++k) {
            std::string cut = rt::cutChars(html, k);
            size_t i = 0;
            for (const auto& r : rt::parseHtml(cut))
                for (char32_t c : r.text) {
                    // Fatal, because the next two lines index with i. It also fails a cut that
                    // shows more text than the whole.
                    ASSERT_LT(i, all.size()) << cut;
                    EXPECT_EQ(c, all[i]) << "cut " << k << ": " << cut;
                    EXPECT_EQ(r.format, formats[i]) << "cut " << k << ": " << cut;
                    ++i;
                }
        }
        // The loop above would also pass if a cut showed too little, so the full-length cut must
        // give the complete text.
        EXPECT_EQ(rt::toUtf8(all), plain(rt::cutChars(html, n)));
    }
}

// Texts shaped from the pieces markup is made of, in random order: every cut of each is a prefix
// of the whole, as for the game's own lines.
TEST(HtmlText, RandomMarkupCutsShowPrefixes) {
    // Mixes whole tags with fragments that can join into new ones, such as "<", "font" and "
    // color=". The last two are invalid UTF-8: a byte that can never occur, and the first two
    // bytes of a three-byte character.
    const char* pieces[] = {"<", ">", "&", ";", "#", "x", "'", "\"", "=", " ", "/", "font", " color=", "size",
                            "b", "i", "p", " align=center", "br", "鱼", "a", "9", "\r", "\n", "&amp;", "&#",
                            "<br>", "</font>", "<font color='#ff0'>", "<!--", "-->", "\xFF", "\xE9\xB1"};
    // The fixed seed and plain use of rng() with % give the same texts on every run, so a failure
    // can be repeated.
    std::mt19937 rng(20261227);
    for (int round = 0; round < 300; ++round) {
        std::string html;
        int n = 1 + int(rng() % 24);
        for (int k = 0; k < n; ++k) html += pieces[rng() % std::size(pieces)];
        auto whole = rt::parseHtml(html);
        std::u32string all;
        std::vector<rt::CharFormat> formats;
        for (const auto& r : whole)
            for (char32_t c : r.text) all += c, formats.push_back(r.format);
        for (size_t k = 0; k <= rt::charCount(html); ++k) {
            std::string cut = rt::cutChars(html, k);
            size_t i = 0;
            for (const auto& r : rt::parseHtml(cut))
                for (char32_t c : r.text) {
                    ASSERT_LT(i, all.size()) << html;
                    // Fatal, unlike in the test above: the first mismatch ends the test, and its
                    // message carries the markup that caused it.
                    ASSERT_EQ(c, all[i]) << "cut " << k << " of " << html;
                    ASSERT_EQ(r.format, formats[i]) << "cut " << k << " of " << html;
                    ++i;
                }
        }
    }
}

TEST(HtmlText, MalformedBytesNeverCrash) {
    // Bad bytes inside tags vanish with the tag, and the unfinished "</" at the end stays hidden.
    // Outside tags, the cut-short pair gives two replacement characters and the lone byte after
    // "&#" gives one, with the characters around it kept as text.
    std::string junk = "<font color='\xFF\xFE'>\xE9\xB1<b\xC0>&#\xE9;</";
    EXPECT_NO_FATAL_FAILURE(rt::parseHtml(junk));
    EXPECT_EQ(plain(junk), "\uFFFD\uFFFD&#\uFFFD;");
}

}  // namespace
