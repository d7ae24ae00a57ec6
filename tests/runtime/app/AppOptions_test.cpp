/*
 * Checks the command-line parser on three sides: accepted flags land in their fields, an
 * unreadable command line gives no options but an error text, and the usage text names what can be
 * typed.
 */
#include "runtime/app/AppOptions.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(AppOptions, ReadsEveryFlag) {
    std::string error;
    auto o = AppOptions::parse({"--headless", "--frames", "30", "--screenshot=out.png", "--app-dir", "/a b",
                                "--data-dir", "/d", "--script", "s.txt", "--software-renderer"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->softwareRenderer);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->appDir, "/a b");
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_FALSE(o->help);

    auto none = AppOptions::parse(std::vector<std::string>{}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    // Unset is not the same as 0, which is a valid limit that runs no frame.
    EXPECT_FALSE(none->frames);
    EXPECT_TRUE(AppOptions::parse({"--help"}, error)->help);
}

TEST(AppOptions, RefusesWhatItCannotRead) {
    // Each row breaks one rule, such as a missing value, a negative count or a value given to a
    // switch. 99999999999999 fits a 64-bit long, so its refusal shows a tighter limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--frames", "99999999999999"},
        {"--screenshot"}, {"--screenshot="}, {"--app-dir"}, {"--headless=yes"}, {"--bogus"}, {"kelpavor"},
    };
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(AppOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(AppOptions, UsageListsTheFlagsAndTheScriptFormat) {
    std::string u = AppOptions::usage();
    for (const char* s : {"--help", "--headless", "--frames N", "--screenshot", "--app-dir", "--data-dir", "--script",
                          "down X Y", "back", "deactivate", "activate", "close"})
        EXPECT_NE(u.find(s), std::string::npos) << s;
}
