// The page's arithmetic: production on the wall clock (the bar, due, the time left as the bubble tells
// it) and the magic's numbers as the player reads them.
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "tool/util/DateTextUtil.h"
#include "view/ui/panel/petList/PetProduction.h"
#include "view/ui/panel/petList/SkillStats.h"

namespace {

constexpr int64_t T0 = 1'780'000'000'000;  // the last harvest
constexpr int64_t MIN = 60'000;

TEST(PetProduction, TheBarAndDueFollowTheWallClockWhateverTheClockOrZoneDoes) {
    struct Case {
        const char* what;
        int level;
        int offsetStored;  // the UTC offset the time was written with, minutes
        int64_t now;
        double ratio;
        bool due;
    } cases[] = {
        {"half at 30 s", 1, 480, T0 + 30'000, 0.5, false},
        {"due at 60 s", 1, 480, T0 + 60'000, 1, true},
        {"a stored second early", 1, 480, T0 + 59'999, 59.999 / 60, false},
        {"level 3 at 2 minutes", 3, 0, T0 + 2 * MIN, 2.0 / 3, false},
        {"another offset moves nothing", 2, -300, T0 + MIN, 0.5, false},
        {"set back: an empty bar", 1, 480, T0 - 5 * 3600'000, 0, false},
        {"set forward: due at once", 10, 480, T0 + 48 * 3600'000, 1, true},
        {"a level past the top counts as 10", 14, 480, T0 + 5 * MIN, 0.5, false},
        {"a level under 1 counts as 1", 0, 480, T0 + 30'000, 0.5, false},
    };
    for (const Case& c : cases) {
        auto p = PetProduction::at(DateTextUtil::format(T0, c.offsetStored), c.level, c.now);
        EXPECT_NEAR(p.ratio, c.ratio, 1e-9) << c.what;
        EXPECT_EQ(p.due, c.due) << c.what;
    }
    // Set back, the time left counts to the stored time plus the interval: hours show.
    auto back = PetProduction::at(DateTextUtil::format(T0, 480), 2, T0 - 3 * 3600'000);
    EXPECT_EQ(PetProduction::timeText(back.msLeft), "3 小时 2 分 0 秒");
}

TEST(PetProduction, AnUnreadableTimeCountsAsDueAndIsLogged) {
    rt::LogCapture log;
    for (auto t : {std::optional<std::string>("yesterday"), std::optional<std::string>()}) {
        auto p = PetProduction::at(t, 3, T0);
        EXPECT_TRUE(p.due);
        EXPECT_EQ(p.ratio, 1);
    }
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PetProduction, TheBubbleTellsWholeSecondsLeft) {
    EXPECT_EQ(PetProduction::timeText(125'700), "0 小时 2 分 5 秒");
    EXPECT_EQ(PetProduction::timeText(600'000), "0 小时 10 分 0 秒");
    EXPECT_EQ(PetProduction::timeText(999), "0 小时 0 分 0 秒");
}

TEST(SkillStats, PowersDurationsAndChancesReadAsThePlayerSeesThem) {
    EXPECT_EQ(SkillStats::power(-1), "能力：无");
    EXPECT_EQ(SkillStats::power(0.25), "能力：25%");
    EXPECT_EQ(SkillStats::power(0.29), "能力：29%");  // 28.999... without the cut's margin
    EXPECT_EQ(SkillStats::power(0.57), "能力：57%");
    EXPECT_EQ(SkillStats::power(1), "能力：100%");
    EXPECT_EQ(SkillStats::power(3), "能力：3");
    EXPECT_EQ(SkillStats::power(1.5), "能力：1.5");
    EXPECT_EQ(SkillStats::duration(2500), "持续时间：2.5秒");
    EXPECT_EQ(SkillStats::duration(-1), "持续时间：无");
    EXPECT_EQ(SkillStats::duration(8000), "持续时间：8秒");
    EXPECT_EQ(SkillStats::chance(0.3), "30 %");
    EXPECT_EQ(SkillStats::chance(0.29), "29 %");
    EXPECT_EQ(SkillStats::chance(0.12345), "12.35 %");
    EXPECT_EQ(SkillStats::chance(1), "100 %");
}

}  // namespace
