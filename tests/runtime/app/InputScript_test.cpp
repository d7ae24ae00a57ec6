#include "runtime/app/InputScript.h"

#include <gtest/gtest.h>

using namespace rt;
using Kind = ScriptCommand::Kind;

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
