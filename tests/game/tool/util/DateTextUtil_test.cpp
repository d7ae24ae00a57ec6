/*
 * Turns epoch milliseconds into date text with an offset given in minutes, and parses such text
 * back to the instant or to nothing.
 */
#include "tool/util/DateTextUtil.h"

#include <gtest/gtest.h>

#include "runtime/core/Clock.h"

namespace {

TEST(DateTextUtil, FormatsLocalTimeWithItsOffsetAndParsesItBack) {
    // 2026-05-01T04:34:56Z
    const int64_t ms = 1777610096000;
    EXPECT_EQ(DateTextUtil::format(ms, 8 * 60), "2026-05-01T12:34:56+08:00");
    // The offset is -210 minutes: 04:34:56 less 3:30 is 01:04:56.
    EXPECT_EQ(DateTextUtil::format(ms, -(3 * 60 + 30)), "2026-05-01T01:04:56-03:30");
    EXPECT_EQ(DateTextUtil::format(ms, 0), "2026-05-01T04:34:56+00:00");
    EXPECT_EQ(DateTextUtil::parse("2026-05-01T12:34:56+08:00"), ms);
    EXPECT_EQ(DateTextUtil::parse("2026-05-01T01:04:56-03:30"), ms);
    EXPECT_EQ(DateTextUtil::parse("2026-05-01T04:34:56Z"), ms);
}

TEST(DateTextUtil, NowRoundTripsOnTheProgramClockAtANonZeroOffset) {
    auto clk = std::make_shared<rt::ManualClock>();
    clk->setUtcOffsetMinutes(8 * 60);
    clk->advance(12'345);
    rt::setClock(clk);
    const std::string text = DateTextUtil::now();
    // Date and time fill the first 19 characters, so the offset starts at index 19.
    EXPECT_EQ(text.substr(19), "+08:00");
    // The text holds whole seconds, so the milliseconds are cut before comparing, as 12345 would
    // become 12000.
    EXPECT_EQ(DateTextUtil::parse(text), clk->epochMillis() / 1000 * 1000);
    rt::setClock(nullptr);
}

TEST(DateTextUtil, RejectsWhatIsNotADateText) {
    for (const char* bad : {"", "2026-05-01", "2026-05-01 12:34:56+08:00", "2026-13-01T00:00:00Z",
                            "2026-02-29T00:00:00Z", "2026-05-01T24:00:00Z", "2026-05-01T12:34:56+8:00",
                            "2026-05-01T12:34:56+08:00x", "２０２６-05-01T12:34:56Z"})
        EXPECT_FALSE(DateTextUtil::parse(bad).has_value()) << bad;
    // 2028 is a leap year and 2026 is not.
    EXPECT_TRUE(DateTextUtil::parse("2028-02-29T00:00:00Z").has_value());
}

}  // namespace
