/*
 * Pins down how field values change kind. The free functions toInt32, toUint32, textToNumber and
 * numberToText are tested over tables of inputs, then FieldValue is asked for the same kinds of
 * result from null, text, number and boolean. Loose equality comes last, where a number may match
 * its text but null and blank text do not match 0.
 */
#include "tool/util/FieldValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The fraction is cut, the rest is taken modulo 2^32, and toInt32 reads those 32 bits as signed:
// 2147483648 gives -2147483648, and 4294967297.5 gives 1. NaN and the infinities give 0, and so
// does the largest double, being a multiple of 2^32.
TEST(ToInt32, CutsTowardZeroWrapsAndZeroesWhatIsNoNumber) {
    struct Case {
        double in;
        int32_t asInt;
        uint32_t asUint;
    };
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, 4294967294u},
        {-0.5, 0, 0},
        {-1, -1, 4294967295u},
        {2147483647, 2147483647, 2147483647u},
        {2147483648.0, -2147483648, 2147483648u},
        {4294967296.0, 0, 0},
        {4294967297.5, 1, 1},
        {-4294967297.0, -1, 4294967295u},
        {1e20, 1661992960, 1661992960u},
        {-1e20, -1661992960, 2632974336u},
        {NaN, 0, 0},
        {INF, 0, 0},
        {-INF, 0, 0},
        {std::numeric_limits<double>::max(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt32(c.in), c.asInt) << c.in;
        EXPECT_EQ(toUint32(c.in), c.asUint) << c.in;
    }
    // The value is 2^32 + 5, so the low 32 bits leave 5.
    EXPECT_EQ(toInt32(int64_t{0x1'0000'0005}), 5);
    EXPECT_EQ(toUint32(int64_t{-1}), 4294967295u);
}

// Spaces at the ends are ignored and blank text is 0, but otherwise the whole text must be a
// decimal number, or the result is NaN. Exponents out of range give infinity or 0 instead of NaN.
TEST(TextToNumber, ReadsDecimalsOnly) {
    struct Case {
        const char* in;
        double out;
    };
    const Case cases[] = {
        {"", 0},        {"   ", 0},       {"101", 101},     {" 2.5 ", 2.5},  {"-2.9", -2.9}, {"+7", 7},
        {".5", 0.5},    {"5.", 5},        {"1e3", 1000},    {"1E-2", 0.01},  {"-0", -0.0},  {"1e400", INF},
        {"-1e400", -INF}, {"1e-400", 0},  {"0.0001e-330", 0}, {"12000e-400", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(textToNumber(c.in), c.out) << '"' << c.in << '"';
    for (const char* bad : {"abc", "1a", "0x10", "Infinity", "nan", "1e", ".", "-", "1 2", "++1", "1e+"})
        EXPECT_TRUE(std::isnan(textToNumber(bad))) << '"' << bad << '"';
}

// Exponent form begins at 1e21 and below 0.000001, and negative zero loses its sign.
TEST(NumberToText, WritesAsTheScriptLanguageDoes) {
    struct Case {
        double in;
        const char* out;
    };
    const Case cases[] = {
        {0, "0"},           {-0.0, "0"},         {5, "5"},          {-2.5, "-2.5"},       {0.1, "0.1"},
        {1e21, "1e+21"},    {1e20, "100000000000000000000"}, {123456.789, "123456.789"}, {1e-7, "1e-7"},
        {0.000001, "0.000001"}, {1.5e-10, "1.5e-10"}, {NaN, "NaN"},   {-INF, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberToText(c.in), c.out);
}

TEST(FieldValue, ConvertsEachKindAsTheFieldsNeed) {
    EXPECT_EQ(FieldValue().toInt32(), 0);
    EXPECT_EQ(FieldValue().toText(), std::nullopt);
    EXPECT_EQ(FieldValue("").toText(), std::string());
    EXPECT_EQ(FieldValue("-2.9").toInt32(), -2);
    // Unreadable text is 0 as an integer but NaN as a number, so only toNumber shows that the text
    // was bad.
    EXPECT_EQ(FieldValue("oops").toInt32(), 0);
    EXPECT_TRUE(std::isnan(FieldValue("oops").toNumber()));
    EXPECT_EQ(FieldValue("").toNumber(), 0);
    EXPECT_EQ(FieldValue(int64_t{-1}).toUint32(), 4294967295u);
    EXPECT_EQ(FieldValue(7).toText(), std::string("7"));
    EXPECT_EQ(FieldValue(2.5).toText(), std::string("2.5"));
    EXPECT_EQ(FieldValue(true).toInt32(), 1);
    EXPECT_FALSE(FieldValue("").toBoolean());
    // Text is true as soon as it is not empty, whatever number it spells.
    EXPECT_TRUE(FieldValue("0").toBoolean());
    EXPECT_FALSE(FieldValue(NaN).toBoolean());
    EXPECT_EQ(FieldValue(Text()).isNull(), true);
}

TEST(FieldValue, LooseEqualityMatchesNumbersAndTheirTexts) {
    EXPECT_TRUE(looselyEquals(101, "101"));
    EXPECT_TRUE(looselyEquals("101.0", 101));
    EXPECT_TRUE(looselyEquals(2.5, " 2.5"));
    EXPECT_TRUE(looselyEquals(3, 3.0));
    EXPECT_TRUE(looselyEquals("a", "a"));
    EXPECT_TRUE(looselyEquals(nullptr, Text()));
    EXPECT_FALSE(looselyEquals("101", "101.0"));  // two texts compare as texts
    // Blank text does not equal 0, although textToNumber reads it as 0.
    EXPECT_FALSE(looselyEquals("", 0));
    EXPECT_FALSE(looselyEquals(" ", 0));
    EXPECT_FALSE(looselyEquals(nullptr, 0));
    EXPECT_FALSE(looselyEquals(NaN, NaN));
    EXPECT_FALSE(looselyEquals("x", 0));
}

}  // namespace
