/*
 * Checks how a frame script is parsed, looked up and played. The first tests feed text to
 * `InputScript::parse` and look at the commands by frame or at the error text. The later ones go
 * through `Player`, which steps frame by frame, hands the script a finder over a map of shown
 * names, and records what `take` returns until a fault is set. Expected runs are compared as
 * strings of frame number and kind, so both the order and the frame of a command count.
 */
#include "runtime/app/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace rt;
using Kind = ScriptCommand::Kind;

// Frame 3 is written after frame 10 here, so `at` has to find commands by frame number and not by
// place in the text. The two commands of frame 10 must keep file order, down before up.
TEST(InputScript, ReadsCommandsByFrame) {
    std::string error;
    auto s = InputScript::parse(R"(# a tap, then the back key
10 down 512 384.5
10 up 512 384.5   # same frame, file order
  3 move -4 7
20 back
25 deactivate
26 activate
27 screenshot shots/a.png
30 leave
31 close
32 quit
)",
                                error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands().size(), 10u);
    EXPECT_EQ(s->lastFrame(), 32);
    auto f10 = s->at(10);
    ASSERT_EQ(f10.size(), 2u);
    EXPECT_EQ(f10[0].kind, Kind::Down);
    EXPECT_EQ(f10[1].kind, Kind::Up);
    EXPECT_DOUBLE_EQ(f10[0].y, 384.5);
    EXPECT_EQ(f10[0].line, 2);
    auto f3 = s->at(3);
    ASSERT_EQ(f3.size(), 1u);
    EXPECT_DOUBLE_EQ(f3[0].x, -4);
    EXPECT_EQ(s->at(27)[0].path, "shots/a.png");
    EXPECT_TRUE(s->at(11).empty());
    const Kind kinds[] = {Kind::Back, Kind::Deactivate, Kind::Activate};
    const long frames[] = {20, 25, 26};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s->at(frames[i])[0].kind, kinds[i]);
}

TEST(InputScript, FaultsNameTheirLine) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"0 back", "line 1"},
        {"x back", "frame number"},
        {"\n\n5 jump", "line 3: unknown command 'jump'"},
        {"5", "command follows"},
        {"5 down 1", "takes 2 arguments"},
        {"5 down 1 2 3", "takes 2 arguments"},
        {"5 down one 2", "two numbers"},
        {"5 down nan 2", "two numbers"},
        {"5 down 1e300 2", "two numbers"},
        {"5 back now", "takes 0 arguments"},
        {"5 screenshot", "takes 1 argument"},
        {"+x tap a", "line 1: a frame number from 1 up, or +N"},
        {"+-2 tap a", "or +N"},
        {"5 tap", "takes 1 argument"},
        {"5 tap a b", "takes 1 argument"},
        {"5 tap a//b", "not a path"},
        {"5 wait /a", "not a path"},
        {"5 wait a 0", "from 1 up, not '0'"},
        {"5 wait a b c", "and a number of frames"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

namespace {

// Plays a script over frames 1..last against a set of shown paths that may change per frame; notes what
// ran as "FRAME kind [x,y]".
struct Player {
    InputScript script;
    std::map<std::string, Point> shown;
    std::vector<std::string> ran;
    std::string fault;
    long faultFrame = 0;

    // `before` runs ahead of `take`, so a name put into `shown` for frame f is already found on
    // frame f. The loop stops after the first fault.
    void play(long last, const std::function<void(long)>& before = nullptr) {
        ScriptFinder find = [this](const std::string& p) -> std::optional<Point> {
            auto it = shown.find(p);
            return it == shown.end() ? std::nullopt : std::optional<Point>(it->second);
        };
        for (long f = 1; f <= last && fault.empty(); ++f) {
            if (before) before(f);
            // Commands returned by the same call that sets the fault are still recorded, because
            // the fault is looked at only after this loop.
            for (const ScriptCommand& c : script.take(f, find, fault)) {
                std::string what = std::to_string(f) + " " + std::to_string(int(c.kind));
                if (c.kind == Kind::Tap) what += " " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y));
                ran.push_back(what);
            }
            if (!fault.empty()) faultFrame = f;
        }
    }
};

InputScript parsed(const char* text) {
    std::string error;
    auto s = InputScript::parse(text, error);
    EXPECT_TRUE(s) << error;
    // A failed parse is reported above and gives an empty script, so the caller never dereferences
    // an empty result.
    return s ? *s : InputScript();
}

std::string k(Kind kind) { return std::to_string(int(kind)); }

}  // namespace

// The wait is met on frame 20, and `+10` counts from there, which gives 30. `+0` stays on 30, and
// the absolute frame 4 has passed by then, so its command runs on 30 too.
TEST(InputScript, WaitsHoldLaterCommandsAndRelativeFramesCountFromTheOneBefore) {
    Player p{parsed(R"(
2 back
+3 back             # frame 5
1 wait home/start_btn
+10 tap home/start_btn
+0 back             # the same frame as the tap
4 back              # gone by: at once
)")};
    // The button shows on frame 20.
    p.play(60, [&](long f) {
        if (f == 20) p.shown["home/start_btn"] = {100, 50};
    });
    EXPECT_EQ(p.fault, "");
    EXPECT_EQ(p.ran, (std::vector<std::string>{"2 " + k(Kind::Back), "5 " + k(Kind::Back), "30 " + k(Kind::Tap) + " 100,50",
                                                "30 " + k(Kind::Back), "30 " + k(Kind::Back)}));
    EXPECT_TRUE(p.script.finished());
}

// In the first script the back of frame 4 never runs, so one command is recorded. In the second, a
// wait from frame 2 for 9 frames lasts through frame 11: shown on 11, the `+1` command runs on 12;
// shown on 12, the fault has already come on 11.
TEST(InputScript, ATapOnNothingAndAWaitGivenUpNameTheirLine) {
    Player tap{parsed("1 back\n\n3 tap home/missing_btn\n4 back\n")};
    tap.play(10);
    EXPECT_EQ(tap.fault, "script line 3: nothing shown on the stage is named 'home/missing_btn'");
    EXPECT_EQ(tap.faultFrame, 3);
    EXPECT_EQ(tap.ran.size(), 1u);

    // Shown on the wait's last frame: met. One frame later: given up.
    for (long showAt : {11L, 12L}) {
        Player w{parsed("2 wait panel 9\n+1 back\n")};
        w.play(30, [&](long f) {
            // A default point is enough, since the wait asks only whether the name is found.
            if (f == showAt) w.shown["panel"] = {};
        });
        if (showAt == 11) {
            EXPECT_EQ(w.fault, "");
            EXPECT_EQ(w.ran, (std::vector<std::string>{"12 " + k(Kind::Back)}));
        } else {
            EXPECT_EQ(w.fault, "script line 1: waited 9 frames for 'panel', which never showed");
            EXPECT_EQ(w.faultFrame, 11);
            EXPECT_TRUE(w.ran.empty());
        }
    }
}
