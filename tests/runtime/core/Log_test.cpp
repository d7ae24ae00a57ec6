/*
 * Checks that text from outside is made printable on one line before it reaches the log: control
 * characters, backslashes and bytes that are not valid UTF-8 become visible escapes, other text
 * passes unchanged, and long text is cut.
 */
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(OutsideText, ControlsAndStrayBytesAreEscapedAndLongTextIsCut) {
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain text and Chinese", "统计 ok 42", "统计 ok 42"},
        {"terminal escape", "\x1b[31mred", "\\x1b[31mred"},
        {"NUL, tab, line breaks, DEL", "a\0b\tc\r\nd\x7f"s, "a\\x00b\\x09c\\x0d\\x0ad\\x7f"},
        {"a backslash cannot fake an escape", "\\x1b", "\\\\x1b"},
        {"C1 control", "a\xc2\x9b" "31m", "a\\xc2\\x9b31m"},
        {"not UTF-8", "a\xff\xc3(\xe9\xb1", "a\\xff\\xc3(\\xe9\\xb1"},
        {"overlong and surrogate", "\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::outsideText(c.in), c.out) << c.what;

    // Cut at a character boundary, saying how much was left out.
    std::string longText = std::string(rt::OUTSIDE_TEXT_MAX - 1, 'a') + "鱼" + "tail";
    // The fish character takes three bytes and would end two past the limit, so it is left out
    // whole: 3 + 4 for "tail" makes 7.
    EXPECT_EQ(rt::outsideText(longText), std::string(rt::OUTSIDE_TEXT_MAX - 1, 'a') + "...(7 more bytes)");
    EXPECT_EQ(rt::outsideText(std::string(rt::OUTSIDE_TEXT_MAX, 'b')), std::string(rt::OUTSIDE_TEXT_MAX, 'b'));

    rt::LogCapture log;
    rt::setLogEcho(false);
    rt::traceOutside("reply: ", "x\ny", " (end)");
    rt::setLogEcho(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "reply: x\\x0ay (end)");
}
