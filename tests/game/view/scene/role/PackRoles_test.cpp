// The role files of the build's asset pack serve the bake as they are: five labels over forty frames,
// art right of and below each frame's origin and inside the bitmap the bake makes for it at every body
// scale, and a transparent mouth marker inside the frame's box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "runtime/assets/Library.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MovieClip.h"
#include "tool/util/RoleBuilder.h"

namespace {

constexpr int ROLE_FRAMES = 40;
const double SCALES[] = {1, 1.7, 2.4};

// The girl and the boy lie at the top of the app folder and the fish under monster. Other file
// types in that folder are skipped.
std::vector<std::filesystem::path> roleFiles() {
    std::filesystem::path app = std::string(KP_BINARY_DIR) + "/app";
    std::vector<std::filesystem::path> files = {app / "girl.kpa", app / "boy.kpa"};
    for (auto& e : std::filesystem::directory_iterator(app / "monster"))
        if (e.path().extension() == ".kpa") files.push_back(e.path());
    return files;
}

TEST(PackRoles, EveryRoleFileServesTheBakeAtEveryBodyScale) {
    auto files = roleFiles();
    // The loop below checks only what was found, so without a least count a half-empty pack would
    // pass.
    EXPECT_GE(files.size(), 56u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto lib = rt::Library::read(path.stem().string(), bytes, error);
        ASSERT_TRUE(lib) << error;
        auto mc = lib->makeRoot()->getChildByNameAs<rt::MovieClip>("mc");
        ASSERT_TRUE(mc);
        EXPECT_EQ(mc->totalFrames(), ROLE_FRAMES);
        // A set ignores the order and repeats of labels; only a missing or unknown name fails.
        std::set<std::string> labels;
        for (const auto& l : mc->labels()) labels.insert(l.name);
        EXPECT_EQ(labels, (std::set<std::string>{"move", "attack", "attacked", "turnToRight", "turnToLeft"}));

        rt::Rectangle first;
        for (int f = 1; f <= mc->totalFrames(); ++f) {
            mc->gotoAndStop(f);
            rt::Rectangle b = mc->getBounds(mc.get());
            if (f == 1) first = b;
            EXPECT_GE(b.x, 0) << "frame " << f;
            EXPECT_GE(b.y, 0) << "frame " << f;
            for (double s : SCALES) {
                // The bitmap is sized from the art's width, but the art is drawn at its offset
                // from the origin, so the margin has to cover that offset. With a margin of 10,
                // art 100 wide at scale 2.4 gets 250 px: an offset of 3 ends at 247.2 and fits,
                // while 5 ends at 252 and would be cut.
                EXPECT_LE(b.right() * s, int(b.width * s + RoleBuilder::FRAME_MARGIN)) << "frame " << f << " at " << s;
                EXPECT_LE(b.bottom() * s, int(b.height * s + RoleBuilder::FRAME_MARGIN)) << "frame " << f << " at " << s;
            }
        }
        mc->gotoAndStop(1);
        auto hit = mc->getChildByName("hit_mc");
        ASSERT_TRUE(hit);
        rt::Rectangle box = hit->getBounds(mc.get());
        EXPECT_GE(box.x, first.x);
        EXPECT_GE(box.y, first.y);
        EXPECT_LE(box.right(), first.right());
        EXPECT_LE(box.bottom(), first.bottom());
        // The marker is drawn with its origin at the middle of a bitmap one pixel larger on each
        // side, so its edges are captured too when the art is centred on that origin.
        rt::BitmapData mouth(int(box.width) + 2, int(box.height) + 2, true, 0);
        rt::drawIntoUncached(mouth, *hit, rt::Matrix{1, 0, 0, 1, box.width / 2 + 1, box.height / 2 + 1});
        // The scan stops at the first pixel whose alpha, the top eight bits, is not zero.
        bool clear = true;
        for (int y = 0; y < mouth.height() && clear; ++y)
            for (int x = 0; x < mouth.width() && clear; ++x) clear = (mouth.getPixel32(x, y) >> 24) == 0;
        EXPECT_TRUE(clear) << "hit_mc must not show";
    }
}

}  // namespace
