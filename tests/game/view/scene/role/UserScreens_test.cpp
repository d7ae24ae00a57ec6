// The player fish on the build's asset pack: body levels, a turn, the cast burst, the hit spin, the
// next-fish tip, shields, stars, the vacuum ring, the curse clips, the red tint and the enlarged fish,
// as screens/player-*.png.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/PackLibrary.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Folders.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/role/UserView.h"

namespace {

// The tests build player fish through player(), which returns them already baked, then give them
// buffs, hits or turns, run a set number of frames and write a picture. A magic whose effect has a
// strength must be entered with learn() before its buff is added, since the effect takes its size
// from that record. The fixture keeps every fish it makes, so that TearDown can take each one off
// the stage before the role cache is reset.
const char* const PLAYER = "girl.kpa";
const char* const NEXT_FISH = "monster/fishButterfly.kpa";

struct UserScreens : standin::ToolkitTest {
    std::vector<std::shared_ptr<UserView>> fish;

    void SetUp() override {
        ToolkitTest::SetUp();
        // This has to follow the base SetUp, so that the pack's drawings are used in these
        // pictures.
        SymbolSource::resetForTests();  // the real shared symbols
        rt::Symbols::resetForTests();
        RoleBuilder::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        auto sea = std::make_shared<rt::Sprite>();
        sea->graphics().beginFill(0x1C6EA4);
        sea->graphics().drawRect(0, 0, 1024, 768);
        stage().addChild(sea);
        TextTipManager::init(rt::Stage::instance());
        FrameManager::start();
    }
    void TearDown() override {
        for (auto& f : fish) f->removeSelf();
        fish.clear();
        RoleBuilder::resetForTests();
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
    // A player fish at (x, y) at a body level, facing d (1 left, -1 right), its frames baked.
    std::shared_ptr<UserView> player(double x, double y, int level = 1, int d = -1) {
        auto vo = std::make_shared<UserVO>();
        vo->speed = 12;
        vo->userFileURL = PLAYER;
        vo->eatLevel = level;
        // The target starts at the fish's own position, so it has nowhere to swim and stays where
        // the picture wants it.
        vo->endX = int(x), vo->endY = int(y);
        auto v = std::make_shared<UserView>();
        // The view needs its VO before init and setDerection are called on it.
        v->vo = vo;
        v->init(PLAYER, level);
        v->setDerection(d);
        v->setX(x), v->setY(y);
        stage().addChild(v);
        // The first fish of a test runs the frames that the bake takes. For later ones the record
        // is ready, so the loop ends at once and no time passes for the fish already there.
        for (int i = 0; i < 300; ++i) {
            auto r = RoleBuilder::getBitmapData(PLAYER, UserView::BAKE_SCALE);
            if (r && r->baked) break;
            frames();
        }
        fish.push_back(v);
        return v;
    }
    // The meaning of power depends on the id: for 105 it is the width of the ring in pixels, for
    // 203 the scale of the fish.
    void learn(UserView& v, int id, double power) {
        auto s = std::make_shared<SkillVO>();
        s->displayID = id;
        s->curAttack = power;
        v.vo->skillList.proxyArray.push_back(s);
    }
};

TEST_F(UserScreens, BodyLevelsFacingEachWay) {
    for (int level = 1; level <= 3; ++level) {
        double x = 130 + (level - 1) * 330;
        auto left = player(x + 20, 200, level, 1);
        auto right = player(x + 20, 520, level, -1);
        // Measured on screen: level 1 is the fish the effect clips are sized for.
        if (level == 1) {
            // The bounds are taken in stage coordinates, so the scales of the view and the body
            // are included, as they are on screen.
            auto b = left->body->getBounds(&stage());
            EXPECT_NEAR(b.width, 96, 12);
            EXPECT_NEAR(b.height, 66, 12);
        }
    }
    frames(20);  // past the turn frames
    screenshot("player-body-levels");
}

TEST_F(UserScreens, ATurnAHitAndTheNextFish) {
    auto turning = player(200, 250, 2, -1);
    auto hit = player(520, 250, 2, -1);
    auto hunter = player(820, 300, 2, 1);
    // Lets the turn from being placed play out first, so that the turn and the hit started below
    // are the only ones in the picture, 4 frames in.
    frames(20);
    turning->setDerection(1);
    hit->beHit();
    hunter->showEatMonsterTip(NEXT_FISH);
    frames(4);
    screenshot("player-turn-hit-next-fish");
    EXPECT_TRUE(hunter->eatMonsterTip()->visible());
}

TEST_F(UserScreens, ACastBurstMidGrowthUnderTheMagicTip) {
    auto caster = player(512, 420, 2, -1);
    auto skill = std::make_shared<SkillVO>();
    skill->displayID = 101;
    skill->config = std::make_shared<ConfigSkillVO>();
    skill->config->skillName = std::string("加速");
    caster->doSkill(skill);
    frames(4);
    // Stops before the picture if the burst is not there, since the picture would then show
    // nothing of what it is for.
    ASSERT_TRUE(caster->castBurst());
    screenshot("player-cast-burst");
}

TEST_F(UserScreens, ShieldsStarsAndTheVacuumRing) {
    auto a = player(150, 200, 1);
    a->addBuffOfType(BuffVO::INVINCIBLE);
    auto b = player(420, 200, 2);
    b->addBuffOfType(202);
    auto c = player(760, 200, 3);
    c->addBuffOfType(BuffVO::BE_ELECTRIC);
    auto d = player(260, 560, 1);
    // Learnt before the buff is added: this ring is 200 px wide, the next fish's 320.
    learn(*d, 105, 200);
    d->addBuffOfType(105);
    auto e = player(700, 560, 1);
    learn(*e, 105, 320);
    e->addBuffOfType(105);
    frames(6);
    EXPECT_DOUBLE_EQ(e->vacuumRing()->width(), 320);
    screenshot("player-shields-stars-ring");
}

TEST_F(UserScreens, CurseClipsAtTheTopBodyLevel) {
    // 302 is left out because it has no clip of its own; it tints the fish and has its picture
    // below.
    const int curses[] = {301, 303, 304, 305, 306};
    for (int d : {1, -1}) {
        for (int i = 0; i < 5; ++i) {
            // Three to a row: the fifth fish, i = 4, stands at x = 180 + 330 = 510, y = 200 + 360
            // = 560.
            auto v = player(180 + (i % 3) * 330, 200 + (i / 3) * 360, 3, d);
            v->addBuffOfType(curses[i]);
        }
        frames(8);
        screenshot(d == 1 ? "player-curses-facing-left" : "player-curses-facing-right");
        // The second round uses the same places, so the first five must leave or they would be
        // drawn underneath.
        for (auto& f : fish) f->removeSelf();
        fish.clear();
    }
}

TEST_F(UserScreens, RedTintAndEnlarged) {
    auto red = player(260, 380, 2);
    red->addBuffOfType(302);
    auto big = player(700, 380, 1);
    learn(*big, 203, 2.2);
    big->addBuffOfType(203);
    // 20 frames are about 667 ms, longer than the 500 ms the fish takes to grow, so the scale has
    // reached its final 2.2.
    frames(20);
    EXPECT_NEAR(big->scaleX(), 2.2, 1e-9);
    screenshot("player-red-tint-enlarged");
}

}  // namespace
