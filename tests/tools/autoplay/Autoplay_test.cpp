// The autoplay tool as a person runs it: its lines, in order, the same for the same seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Played {
    int status = -1;
    std::string out;
};

Played autoplay(const std::string& args) {
    const std::string command = std::string(KP_BINARY_DIR) + "/tools/autoplay " + args + " 2>/dev/null";
    Played r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    r.status = pclose(p);
    return r;
}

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
                                                       "fish_peak", "waves"}));
    EXPECT_NE(a.out.find("result: unfinished\nframes: 300\n"), std::string::npos) << a.out;
}

TEST(Autoplay, ABossLevelOrAnUnknownOneFails) {
    EXPECT_NE(autoplay("--level 2 --max-frames 30").status, 0);
    EXPECT_NE(autoplay("--level 999 --max-frames 30").status, 0);
    EXPECT_NE(autoplay("--seed 3").status, 0);
}

}  // namespace

namespace {

long valueOf(const std::string& out, const std::string& name) {
    const size_t at = out.find(name + ": ");
    return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + name.size() + 2, nullptr, 10);
}

TEST(Autoplay, TheJoystickModeSteersByTheJoystickAlone) {
    Played a = autoplay("--level 1 --seed 5 --max-frames 600 --control-mode 3");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(names(a.out).front(), "level");
    // Fish are eaten: the joystick moved the player.
    EXPECT_GT(valueOf(a.out, "eaten"), 0) << a.out;
    EXPECT_NE(autoplay("--level 1 --control-mode 4").status, 0);
}

}  // namespace
