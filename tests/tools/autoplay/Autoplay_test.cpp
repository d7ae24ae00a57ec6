// The autoplay tool as a person runs it: its lines, in order, the same for the same seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunAutoplay.h"

namespace {

using Played = AutoplayRun;

Played autoplay(const std::string& args) { return runAutoplay(args); }

std::vector<std::string> names(const std::string& out) {
    std::vector<std::string> n;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) n.push_back(line.substr(0, line.find(':')));
    return n;
}

TEST(Autoplay, TheSameSeedGivesTheSameLinesInTheirOrder) {
    Played a = autoplay("--level 1 --seed 5 --max-frames 300");
    Played b = autoplay("--level 1 --seed 5 --max-frames 300");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(names(a.out), (std::vector<std::string>{"level", "seed", "result", "frames", "time_ms", "score",
                                                       "total_score", "body_level", "eaten", "bites", "max_combo",
                                                       "fish_peak", "waves", "hearts", "deaths", "relives_bought",
                                                       "time_bought", "gold", "bombs", "stings", "hearts_eaten",
                                                       "clocks_eaten", "cards", "learned", "refused"}));
    EXPECT_NE(a.out.find("result: unfinished\nframes: 300\n"), std::string::npos) << a.out;
}

TEST(Autoplay, AnUnknownLevelFails) {
    EXPECT_NE(autoplay("--level 999 --max-frames 30").status, 0);
    EXPECT_NE(autoplay("--seed 3").status, 0);
    EXPECT_NE(autoplay("--level 2 --catch net").status, 0);
}

}  // namespace

namespace {

long valueOf(const std::string& out, const std::string& name) {
    const size_t at = out.find(name + ": ");
    return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + name.size() + 2, nullptr, 10);
}

// The pilot fights the boss down, bites it for shells and nets it; the gold catch when it has the gold.
TEST(Autoplay, ABossLevelIsPlayedThroughTheCatchToTheWin) {
    struct Case {
        const char* args;
        const char* catchKind;
    };
    for (const Case& c : {Case{"--level 2", "free"}, Case{"--level 5 --catch money --gold 200", "money"}}) {
        SCOPED_TRACE(c.args);
        Played p = autoplay(c.args);
        ASSERT_EQ(p.status, 0) << p.out;
        EXPECT_NE(p.out.find("result: won"), std::string::npos) << p.out;
        EXPECT_NE(p.out.find(std::string("catch: ") + c.catchKind + "\n"), std::string::npos) << p.out;
        EXPECT_NE(p.out.find("caught: "), std::string::npos);
        EXPECT_GT(valueOf(p.out, "defeat_frame"), 0);
        EXPECT_EQ(valueOf(p.out, "boss_hp"), -1) << p.out;
        EXPECT_GT(valueOf(p.out, "shell_bites"), 0);
    }
}

TEST(Autoplay, TheJoystickModeSteersByTheJoystickAlone) {
    Played a = autoplay("--level 1 --seed 5 --max-frames 600 --control-mode 3");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(names(a.out).front(), "level");
    // Fish are eaten: the joystick moved the player.
    EXPECT_GT(valueOf(a.out, "eaten"), 0) << a.out;
    EXPECT_NE(autoplay("--level 1 --control-mode 4").status, 0);
}

// Every magic of the late levels learnt, so no learn card comes.
const std::string ALL_MAGIC = " --magic 101:1:3,102:1:3,103:1:3,104:1:3,105:1:3,201:1:3,202:1:3,203:1:3";

TEST(Autoplay, AFreshSaveLearnsThroughTheMagicPageAndALateLevelIsLostToHeartsOrRelivedForGold) {
    // The learn card's button, the page's learn and close, the guide's continue: the level goes on to its end.
    Played learn = autoplay("--level 1 --seed 3 --max-frames 3000");
    ASSERT_EQ(learn.status, 0) << learn.out;
    EXPECT_NE(learn.out.find("result: won\n"), std::string::npos) << learn.out;
    EXPECT_NE(learn.out.find("learned: 101\n"), std::string::npos) << learn.out;
    // A player that never steers on a late level: bitten and bombed until no heart is left.
    Played lost = autoplay("--level 43 --seed 1 --pilot still --max-frames 12000" + ALL_MAGIC);
    ASSERT_EQ(lost.status, 0) << lost.out;
    EXPECT_NE(lost.out.find("result: no-hearts\n"), std::string::npos) << lost.out;
    EXPECT_EQ(valueOf(lost.out, "hearts"), 0);
    EXPECT_GE(valueOf(lost.out, "deaths"), 5) << lost.out;
    Played relived = autoplay("--level 43 --seed 1 --pilot still --max-frames 3000 --at-no-hearts relive" + ALL_MAGIC);
    ASSERT_EQ(relived.status, 0) << relived.out;
    EXPECT_GE(valueOf(relived.out, "relives_bought"), 1) << relived.out;
    // A novice's relives cost gold down to 0 and no lower (a win's first-time gold aside).
    const long reward = relived.out.find("reward: ") == std::string::npos ? 0 : valueOf(relived.out, "reward");
    EXPECT_GE(valueOf(relived.out, "gold") - reward, 0);
    EXPECT_LT(valueOf(relived.out, "gold") - reward, 100);
}

TEST(Autoplay, LevelFoursGiftGoesOnAndItsFirstBubbleIsLearnedOnThePage) {
    // Play goes on to the level's end (won or out of time, as the pilot fares) after each learning.
    Played a = autoplay("--level 4 --seed 2 --max-frames 9000");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_TRUE(a.out.find("result: won\n") != std::string::npos || a.out.find("result: timeout\n") != std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("learned: 201"), std::string::npos) << a.out;
}

TEST(Autoplay, UsingATransformCardWithNoneAndTooLittleGoldCancelsTheOfferAndPlays) {
    Played a = autoplay("--level 3 --seed 2 --max-frames 600 --transform use");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("result: unfinished\nframes: 600\n"), std::string::npos) << a.out;
    EXPECT_GT(valueOf(a.out, "eaten"), 0) << a.out;
    EXPECT_EQ(valueOf(a.out, "gold"), 100);
}

TEST(Autoplay, CastsGoThroughTheGateTheSpeedUpByADoubleTap) {
    Played a = autoplay("--level 7 --seed 2 --max-frames 9000 --magic 101:1:5,102:2:5,105:1:5 --cast 101,102,105 --cast-every 4");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_GE(valueOf(a.out, "casts_101"), 1) << a.out;
    EXPECT_GE(valueOf(a.out, "casts_102"), 1) << a.out;
    EXPECT_GE(valueOf(a.out, "casts_105"), 1) << a.out;
}

// The pilot takes hearts and bubbles on its way; a first level it once lost to time is won.
TEST(Autoplay, PickupsAreTakenAndTheFirstLevelIsWon) {
    Played a = autoplay("--level 6 --seed 1 --max-frames 9000" + ALL_MAGIC);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("result: won\n"), std::string::npos) << a.out;
    EXPECT_GE(valueOf(a.out, "hearts_eaten"), 1) << a.out;
    EXPECT_GT(valueOf(a.out, "cards"), 30) << a.out;  // ten magics with three cards each at the start
    Played first = autoplay("--level 0 --seed 1 --max-frames 9000");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("result: won\n"), std::string::npos) << first.out;
}

// A player that never steers on the shortest level: the time runs out, given up or bought.
// Level 0 opens with the first-level story (about 200 frames with the clock stopped) before its 140 s.
TEST(Autoplay, ALevelLostToTime) {
    Played a = autoplay("--level 0 --seed 1 --pilot still --max-frames 4700");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("result: timeout\n"), std::string::npos) << a.out;
    EXPECT_EQ(valueOf(a.out, "time_ms"), 140000);
    EXPECT_EQ(valueOf(a.out, "time_bought"), 0);
}

TEST(Autoplay, TimeBoughtAtTheTimeOut) {
    Played a = autoplay("--level 0 --seed 1 --pilot still --at-time-out buy --max-frames 4700");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("result: unfinished\n"), std::string::npos) << a.out;
    EXPECT_EQ(valueOf(a.out, "time_bought"), 1) << a.out;
    EXPECT_EQ(valueOf(a.out, "gold"), 0) << a.out;  // the shipped save's 100
    EXPECT_NE(autoplay("--level 0 --pilot wander").status, 0);
}

}  // namespace
