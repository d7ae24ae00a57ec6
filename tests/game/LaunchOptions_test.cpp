/*
 * Runs a table of command lines through LaunchOptions::take and checks the verdict, the parsed
 * level and role, and the arguments left over.
 */
#include "LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptions, TheGameTakesItsFlagsAndLeavesTheRuntimeTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<int32_t> level;
        int32_t role;
        // What must remain, in order: from --headless --level 7 --frames 30 only the --level pair
        // goes.
        std::vector<std::string> rest;
    } cases[] = {
        {{"--headless", "--level", "7", "--frames", "30"}, true, 7, LaunchOptions::GIRL, {"--headless", "--frames", "30"}},
        {{"--level=0", "--role", "boy"}, true, 0, LaunchOptions::BOY, {}},
        {{"--role=girl", "--data-dir", "/tmp/x"}, true, std::nullopt, LaunchOptions::GIRL, {"--data-dir", "/tmp/x"}},
        {{"--level"}, false, std::nullopt, 0, {}},
        {{"--level", "-1"}, false, std::nullopt, 0, {}},
        {{"--level", "7x"}, false, std::nullopt, 0, {}},
        {{"--role", "cat"}, false, std::nullopt, 0, {}},
    };
    for (auto& c : cases) {
        LaunchOptions o;
        std::string error;
        // take edits this vector in place, so a copy keeps c.args whole for the failure message.
        std::vector<std::string> args = c.args;
        bool ok = LaunchOptions::take(args, o, error);
        EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.args);
        if (!ok) {
            EXPECT_FALSE(error.empty());
            // After a refusal only the error text is checked; level, role and leftovers are not
            // compared.
            continue;
        }
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(o.role, c.role);
        EXPECT_EQ(args, c.rest);
    }
}

}  // namespace
