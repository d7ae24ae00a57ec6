// autoplay's entries by a plain start: through the map into a level, a screen opened, a script of taps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunAutoplay.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

using Ran = AutoplayRun;

// Stderr is merged in, so a failed check prints it and the script faults can be searched for on
// either stream.
Ran autoplay(const std::string& args) { return runAutoplay(args, true); }

// The newline pins the end of the value: "map_sea: 1" does not match "map_sea: 13". The start is
// not pinned, so text before the name is ignored.
bool has(const Ran& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }

// The member initializer makes the folder before the constructor body runs, so create_directories
// finds it there already.
struct Scratch {
    fs::path dir = scratchDir("kp-plainstart");
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        // With the error code a failed removal is ignored; a destructor must not throw.
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the tool is given the path.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

TEST(PlainStart, TheMapLeadsIntoTheLevelItsButtonNamesAndALockedOneIsSaidSo) {
    Ran played = autoplay("--level 0 --via-map --max-frames 60");
    ASSERT_EQ(played.status, 0) << played.out;
    for (const char* line : {"level: 0", "result: unfinished", "frames: 60", "map_sea: 0", "map_current: 0", "sea_gift: 0"})
        EXPECT_TRUE(has(played, line)) << line << "\n" << played.out;

    // A locked level is a reported result, so the exit status is still 0.
    Ran locked = autoplay("--level 13 --via-map");
    ASSERT_EQ(locked.status, 0) << locked.out;
    EXPECT_TRUE(has(locked, "result: locked")) << locked.out;
    EXPECT_TRUE(has(locked, "map_sea: 1")) << "the map turned to the level's sea\n" << locked.out;
    EXPECT_TRUE(has(locked, "map_current: 0")) << locked.out;
}

TEST(PlainStart, OpenMapWritesItsScreen) {
    Scratch s;
    Ran r = autoplay("--open map --role boy --shots " + s.dir.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "open: map"));
    std::ifstream png(s.dir / "open-map.png", std::ios::binary);
    // If the file is missing, these stay zero bytes and the PNG signature check fails.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
}

TEST(PlainStart, AScriptFaultAndFramesRunningOutFailTheRun) {
    Scratch s;
    // The first script fails at its second line, which taps a clip that is not there; the second
    // never quits, so it uses up its 400 frames.
    const struct {
        const char* script;
        const char* said;
    } cases[] = {
        {"1 wait chooseRolePanel_mc/role0_mc\n+5 tap noSuchClip_mc\n+5 quit\n", "script line 2"},
        {"1 wait chooseRolePanel_mc/role0_mc\n+5 tap chooseRolePanel_mc/role0_mc\n", "ran out of frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Ran r = autoplay("--script " + s.write("walk.script", c.script) + " --max-frames 400");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
    Ran ok = autoplay("--script " + s.write("ok.script", "1 wait chooseRolePanel_mc/role0_mc\n+5 quit\n"));
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_TRUE(has(ok, "levels: 0")) << ok.out;
}

}  // namespace
