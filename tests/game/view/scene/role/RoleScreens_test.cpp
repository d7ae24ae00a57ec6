// Roles on the build's asset pack, drawn into screens/roles-*.png: fish and a boss swimming both ways,
// the boss's HP bar and damage numbers, a frozen fish, bites and hits, the trail, the player's frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/PackLibrary.h"
#include "core/manager/FrameManager.h"
#include "model/vo/PassVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Random.h"
#include "runtime/device/Folders.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/ui/component/BossHpNumberView.h"

namespace {

// Each test puts role views on the stage, steps display frames until the role cache reports their
// bitmaps baked, lets the scene play a little longer and writes the stage to a PNG. Time here is
// the manual clock, which moves on only when frames() steps it, so a picture catches its motion at
// a chosen frame. The views and bake() meet in RoleBuilder's cache, which is asked by url and
// scale, so a test has to bake with the url and scale its views were given. The few EXPECT lines
// check that the scene reached the intended state; the look itself is left to the eye.
struct RoleScreens : testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Sprite> sea = std::make_shared<rt::Sprite>();

    void SetUp() override {
        rt::setClock(clock);
        rt::Folders::setAppDir(std::string(KP_BINARY_DIR) + "/app");
        rt::Stage::reset();
        rt::Tween::resetForTests();
        rt::Timers::resetForTests();
        rt::Later::resetForTests();
        rt::Symbols::resetForTests();
        FrameManager::resetForTests();
        SoundManager::resetForTests();
        SymbolSource::resetForTests();
        RoleBuilder::resetForTests();
        // A fixed seed gives the same draws in each run, so a picture can be compared with the one
        // before.
        rt::Random::seed(17);
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        auto& g = sea->graphics();
        g.beginFill(0x1C6EA4);
        g.drawRect(0, 0, 1024, 768);
        g.endFill();
        g.beginFill(0x2A88BF);
        g.drawRect(0, 0, 1024, 260);
        g.endFill();
        rt::stage().addChild(sea);
        // The level field gets the same size as the painted sea.
        PassVO::passWidth = 1024, PassVO::passHeight = 768;
        FrameManager::start();
    }
    // The clock is taken away last, once the cache, the tweens and the stage with its views have
    // been reset.
    void TearDown() override {
        RoleBuilder::resetForTests();
        FrameManager::resetForTests();
        rt::Tween::resetForTests();
        rt::Later::resetForTests();
        rt::Stage::reset();
        rt::Symbols::resetForTests();
        PassVO::resetForTests();
        rt::Random::reset();
        rt::Folders::resetForTests();
        rt::setClock(nullptr);
    }
    // The clock steps before the hooks run, so whatever a hook starts or measures sees the new
    // frame's time.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->stepFrame();
            rt::FrameHooks::runFrame();
        }
    }
    // Asking the cache for the record is also the test for being done, and frames run only while
    // it is not. FAIL() leaves this function alone: the calling test goes on, with the failure
    // recorded.
    void bake(const std::string& url, double scale = 1) {
        for (int i = 0; i < 200; ++i) {
            auto r = RoleBuilder::getBitmapData(url, scale);
            if (r && r->baked) return;
            frames();
        }
        FAIL() << url << " did not bake";
    }
    // Returns the view while its frames may still be unbaked, so a test calls bake() with the same
    // url before it relies on the drawing. V picks the view class, and a BossView is paired with
    // TYPE_BOSS by the caller.
    template <typename V = MonsterView>
    std::shared_ptr<V> fish(const std::string& url, double x, double y, int face, int type = MonsterVO::TYPE_COMMON) {
        auto f = std::make_shared<V>();
        auto vo = std::make_shared<MonsterVO>();
        vo->speed = 80, vo->type = type, vo->level = 2, vo->displayID = 1, vo->totalHP = 100, vo->curHP = 100;
        f->setMonsterVO(vo);
        f->setX(x), f->setY(y);
        // A face of -1 mirrors the body alone, not the whole view, and the VO is given the same
        // direction so that the two agree.
        f->body->setScaleX(face);
        vo->faceDirection = face;
        rt::stage().addChild(f);
        f->init(url);
        return f;
    }
    void screenshot(const std::string& name) {
        // An opaque black ground: whatever the stage leaves undrawn comes out black, not
        // transparent.
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, rt::stage());
        std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
        EXPECT_TRUE(shot.writePng(std::string(KP_BINARY_DIR) + "/screens/" + name + ".png"));
    }
};

TEST_F(RoleScreens, FishAndABossSwimBothWays) {
    const char* kinds[] = {"monster/fishClown.kpa", "monster/fishLionfish.kpa", "monster/fishShark.kpa"};
    for (int i = 0; i < 3; ++i) {
        fish(kinds[i], 160, 120 + i * 150, 1);
        fish(kinds[i], 420, 120 + i * 150, -1);
    }
    fish<BossView>("monster/bossOctopus.kpa", 760, 220, 1, MonsterVO::TYPE_BOSS);
    fish<BossView>("monster/bossOctopus.kpa", 760, 560, -1, MonsterVO::TYPE_BOSS);
    // Only the boss is waited for. The three fish must have finished within the same frames, which
    // the next line asserts instead of waiting for them.
    bake("monster/bossOctopus.kpa");
    for (auto k : kinds) ASSERT_TRUE(RoleBuilder::getBitmapData(k, 1)->baked);
    frames(5);
    screenshot("roles-swim");
}

TEST_F(RoleScreens, TheBossAfterTwoHitsAndAFrozenFish) {
    auto boss = fish<BossView>("monster/bossCrab.kpa", 360, 400, 1, MonsterVO::TYPE_BOSS);
    auto frozen = fish("monster/fishGrouper.kpa", 820, 400, 1);
    bake("monster/bossCrab.kpa");
    bake("monster/fishGrouper.kpa");
    // The HP is lowered in the VO by hand before setHP is called, here and at the second hit: 100,
    // then 70, then 45.
    boss->vo->curHP = 70;
    rt::Random::script({0.2, 0.9, 0.9});  // 31, to the right over 1.9 s
    boss->setHP(3);
    // At 30 frames a second the 40 frames here and the 6 below make about 1.5 s, less than the
    // first number's 1.9 s flight, so both numbers are still children of the boss when they are
    // counted.
    frames(40);
    boss->vo->curHP = 45;
    rt::Random::script({0.6, 0.1, 0.1});  // 23, to the left over 1.1 s
    boss->setHP(2);
    // Goes back to seeded draws, so nothing after this depends on the scripted values.
    rt::Random::seed(17);
    auto freeze = std::make_shared<BuffVO>();
    freeze->displayID = BaseMonster::FROZEN;
    freeze->buffCdTime = 5000;
    // The start is stamped with the current game time, so the 5000 ms freeze is still on when the
    // picture is taken 6 frames later.
    freeze->initTime = uint32_t(FrameManager::curTime());
    frozen->addBuffOfVO(freeze);
    frames(6);
    // The first hit alone would leave the bar at 70 of 100, so a fill below 0.7 of the width
    // proves that the second one shows as well. It need not have reached 0.45 yet.
    EXPECT_LT(boss->hpBarFill->width(), boss->hpBarWidth() * 0.7);
    int flying = 0;
    for (auto& c : boss->children()) flying += std::dynamic_pointer_cast<BossHpNumberView>(c) != nullptr;
    EXPECT_EQ(flying, 2);
    screenshot("roles-boss-hp-frozen");
}

TEST_F(RoleScreens, ABiteAHitShakeAndATrail) {
    // The fish swim in a layer over the sea, where the trail's copies go to the bottom.
    auto layer = std::make_shared<rt::Sprite>();
    rt::stage().addChild(layer);
    auto biter = fish("monster/fishBarracuda.kpa", 200, 200, 1);
    auto hit = fish("monster/fishBarracuda.kpa", 520, 200, 1);
    auto swimmer = fish("monster/fishDorado.kpa", 900, 560, 1);
    for (auto& f : {biter, hit, swimmer}) layer->addChild(f);
    bake("monster/fishBarracuda.kpa");
    bake("monster/fishDorado.kpa");
    swimmer->setShadowGhost();
    // 700 px in 1.5 s is about 45 frames, so after 22 the fish is halfway and still laying its
    // trail.
    swimmer->moveTo(200, 560, 1.5);
    frames(22);
    // Three of the children are the fish themselves, so more than 8 means at least 6 copies in the
    // trail.
    EXPECT_GT(layer->numChildren(), 8);
    // The bite and the hit start only now, 2 frames before the picture, so that both are caught
    // under way.
    biter->eatUser();
    hit->beHit();
    frames(2);
    EXPECT_EQ(biter->animationState(), RoleAssetVO::ATTACK);
    EXPECT_EQ(hit->animationState(), RoleAssetVO::ATTACKED);
    EXPECT_GT(std::fabs(hit->bodyBP->x()), 5) << "mid-shake";
    screenshot("roles-bite-hit-trail");
}

TEST_F(RoleScreens, ThePlayersListsBakedAtOnePointSeven) {
    // Takes away the sea that SetUp added; a plain ground replaces it under the sheet.
    rt::stage().removeChildren();
    auto back = std::make_shared<rt::Sprite>();
    back->graphics().beginFill(0x15507E);
    back->graphics().drawRect(0, 0, 1024, 768);
    rt::stage().addChild(back);
    auto player = std::make_shared<BaseRole>();
    player->init("girl.kpa", 1.7);
    // The scale is part of what the cache is asked for, so 1.7 has to be the same in init, in bake
    // and in the lookup below.
    bake("girl.kpa", 1.7);
    auto rec = RoleBuilder::getBitmapData("girl.kpa", 1.7);
    ASSERT_TRUE(rec);
    // One row per list; each frame at a third of its size so forty fit.
    const double s = 0.34;
    double y = 10;
    // The loop counts from MOVE to TURN_TO_LEFT, so it relies on the states being consecutive
    // numbers with these two at the ends.
    for (int state = RoleAssetVO::MOVE; state <= RoleAssetVO::TURN_TO_LEFT; ++state) {
        const auto& list = rec->framesOf(state);
        EXPECT_FALSE(list.empty()) << state;
        double x = 10, rowH = 0;
        for (const auto& frame : list) {
            auto b = std::make_shared<rt::Bitmap>(frame);
            b->setScale(s);
            // Wraps before a frame would cross x = 1014. With frames 300 px wide each takes 102 +
            // 4 px, so nine fit and the tenth, which would end at 1066, starts a new line below
            // the tallest frame of this one.
            if (x + frame->width() * s > 1014) x = 10, y += rowH + 4, rowH = 0;
            b->setX(x), b->setY(y);
            rt::stage().addChild(b);
            x += frame->width() * s + 4;
            rowH = std::max(rowH, frame->height() * s);
        }
        y += rowH + 16;
    }
    screenshot("roles-player-sheet-1.7");
}

}  // namespace
