// The two herding boss calls on a boss field: the formations, the king fish's sweep and its ends, the
// summons and its delayed end, removal, and a herding end while the vacuum pulls.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BossCallFixture.h"
#include "core/ai/CallKingFishAI.h"
#include "core/ai/CallMonsterAI.h"
#include "core/ai/HerdFormation.h"
#include "core/skill/BaseSkill.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"

namespace {

class HerdingCalls : public BossCallFixture {
protected:
    static bool locked(MonsterView& f) {
        return f.searchBuffOf(BuffVO::NOT_EAT) || f.searchBuffOf(BuffVO::NOT_DO_SKILL) || f.searchBuffOf(BuffVO::NOT_BE_EATED);
    }
    static bool tinted(const MonsterView& f) { return !(f.colorTransform() == rt::ColorTransform{}); }
    bool onField(const std::shared_ptr<MonsterView>& f) const { return std::find(fish().begin(), fish().end(), f) != fish().end(); }
};

TEST(HerdFormation, RowsAlongTheEdgesAndRings) {
    using P = std::vector<rt::Point>;
    struct Case {
        size_t n;
        P expected;
    };
    const std::vector<Case> lines = {
        {0, {}},
        {1, {{0, 100}}},
        {2, {{0, 100}, {0, 668}}},
        {7, {{0, 100}, {341, 100}, {682, 100}, {1023, 100}, {0, 668}, {512, 668}, {1024, 668}}},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.n);
        const P got = HerdFormation::lines(c.n, 1024, 100, 668);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << i;
            EXPECT_EQ(got[i].y, c.expected[i].y) << i;
        }
    }
    // Right of, below, left of and above the centre (fractions dropped, so within a pixel).
    const P ring = HerdFormation::ring(4, 768, 384, 250);
    const P round = {{1018, 384}, {768, 634}, {518, 384}, {768, 134}};
    ASSERT_EQ(ring.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ring[i].x, round[i].x, 1) << i;
        EXPECT_NEAR(ring[i].y, round[i].y, 1) << i;
    }
    EXPECT_TRUE(HerdFormation::ring(0, 768, 384, 250).empty());
}

TEST_F(HerdingCalls, TheKingFishHerdsTheFieldSweepsAcrossFromEitherSideAndFreesEveryFish) {
    bossField();
    player->setX(300), player->setY(540);
    auto& king = AIManager::callKingFishAI;
    setUp(king, [](ConfigPassBossAIVO& r) { r.kingFishSpeed = 40; });
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        ends = 0;
        auto herd = fieldOf({1, 1, 1, 2, 2, 3});
        king->startAI();
        warningEnds();
        auto giant = king->kingFish();
        ASSERT_TRUE(giant && giant->parent() == scene->itemLayer.get());
        EXPECT_EQ(giant->y(), H / 2);
        // The side was drawn at random: set the one this case sweeps from.
        giant->setDerection(side);
        giant->setX(side == 1 ? W + 200 : -200);
        EXPECT_EQ(king->_monsterViewArray1.length(), 3u);
        EXPECT_EQ(king->_monsterViewArray2.length(), 2u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(herd[i]->searchBuffOf(BuffVO::NOT_EAT) && herd[i]->searchBuffOf(BuffVO::NOT_DO_SKILL));
            EXPECT_TRUE(tinted(*herd[i]));
        }
        EXPECT_TRUE(herd[3]->searchBuffOf(BuffVO::NOT_BE_EATED) && !herd[3]->searchBuffOf(BuffVO::NOT_EAT));
        EXPECT_FALSE(locked(*herd[5]) || tinted(*herd[5]));
        frames(35);  // the herd is in place
        EXPECT_EQ(herd[0]->x(), 0); EXPECT_EQ(herd[0]->y(), 100);
        EXPECT_EQ(herd[1]->x(), 1024); EXPECT_EQ(herd[1]->y(), 100);
        EXPECT_EQ(herd[2]->x(), 0); EXPECT_EQ(herd[2]->y(), 668);
        EXPECT_NEAR(herd[3]->x(), 1018, 1); EXPECT_NEAR(herd[4]->x(), 518, 1);
        EXPECT_EQ(herd[0]->vo->faceDirection, -side);  // looking toward where the giant comes from
        // The sweep ends once it is 200 px past the far edge, not before.
        double last = giant->x();
        while (ends == 0 && giant->parent()) {
            last = giant->x();
            frame();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(side == 1 ? last >= -200 : last <= W + 200);
        EXPECT_FALSE(giant->parent());
        EXPECT_EQ(king->kingFish(), giant);  // kept for the next sweep
        EXPECT_EQ(boss->vo->moveType, MonsterVO::WANDER_TO);
        for (auto& f : herd) {
            EXPECT_FALSE(locked(*f));
            EXPECT_FALSE(tinted(*f));
            EXPECT_EQ(f->vo->moveType, MonsterVO::WANDER);
        }
        EXPECT_EQ(king->state, BaseAI::AI_RUN);
    }
    king->removeAI();
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(king->kingFish());
}

TEST_F(HerdingCalls, ASweepEndingWhileTheNextTurnWaitsLeavesThatTurnItsWarning) {
    bossField();
    player->setX(300), player->setY(540);
    auto& king = AIManager::callKingFishAI;
    setUp(king, [](ConfigPassBossAIVO& r) { r.kingFishSpeed = 400; });
    fieldOf({1});
    king->startAI();
    warningEnds();
    king->startAI();  // the next turn
    ASSERT_TRUE(runUntil([&] { return ends == 1; }, 30));
    EXPECT_TRUE(king->listeningCallEnd());
    warningEnds();
    EXPECT_TRUE(king->kingFish()->parent());
}

TEST_F(HerdingCalls, TheSummonsEndsTwoAndAHalfGameSecondsAfterTheWarningAcrossAPause) {
    bossField();
    player->setX(60), player->setY(600);
    auto& summons = AIManager::callMonsterAI;
    setUp(summons, [](ConfigPassBossAIVO& r) { r.monsterNum = 4; });
    auto herd = fieldOf({1, 1, 2, 3});
    herd[1]->vo->isGroup = 1;  // shoal fish are left alone
    summons->startAI();
    // The herding starts at once, while the warning plays.
    EXPECT_EQ(summons->_nowMonsterArray1.length(), 1u);
    EXPECT_EQ(summons->_nowMonsterArray2.length(), 1u);
    EXPECT_TRUE(locked(*herd[0]) && locked(*herd[2]));
    EXPECT_FALSE(locked(*herd[1]) || locked(*herd[3]));
    frames(35);
    EXPECT_EQ(herd[0]->x(), int(2 * W / 3) + 300);
    EXPECT_EQ(herd[2]->x(), int(2 * W / 3) + 200);
    EXPECT_EQ(herd[0]->vo->faceDirection, 1);
    warningEnds();
    const double start = FrameManager::curTime();
    const auto& summoned = summons->summoned();
    ASSERT_EQ(summoned.size(), 4u);
    for (auto& f : summoned) EXPECT_TRUE(onField(f));
    frames(20);
    FrameManager::stop();
    frames(40);  // the clock stands
    FrameManager::start();
    while (FrameManager::curTime() - start < 2100) frame();
    for (size_t i = 0; i < 4; ++i) {
        const double a = 2 * std::numbers::pi * double(i) / 4;
        EXPECT_NEAR(summoned[i]->x(), int(boss->x() + 150 * std::cos(a)), 1) << i;
        EXPECT_NEAR(summoned[i]->y(), int(boss->y() + 150 * std::sin(a)), 1) << i;
    }
    while (ends == 0) {
        ASSERT_LT(FrameManager::curTime() - start, 2600);
        frame();
    }
    EXPECT_GE(FrameManager::curTime() - start, 2500);
    for (auto& f : herd) EXPECT_FALSE(locked(*f) || tinted(*f));
    EXPECT_EQ(herd[0]->vo->moveType, MonsterVO::WANDER);
    EXPECT_EQ(herd[3]->vo->moveType, MonsterVO::WANDER_TO);  // bigger fish go for the player
    EXPECT_EQ(boss->vo->moveType, MonsterVO::WANDER_TO);
    EXPECT_EQ(summons->state, BaseAI::AI_RUN);
}

TEST_F(HerdingCalls, ARemovalBeforeTheEndFreesAtOnceAndTheStaleEndDoesNothing) {
    bossField();
    player->setX(60), player->setY(600);
    auto& summons = AIManager::callMonsterAI;
    setUp(summons, [](ConfigPassBossAIVO& r) { r.monsterNum = 2; });
    auto herd = fieldOf({1, 2});
    summons->startAI();
    warningEnds();
    const double start = FrameManager::curTime();
    frames(20);
    summons->removeAI();
    EXPECT_EQ(ends, 1);
    for (auto& f : herd) EXPECT_FALSE(locked(*f));
    // The next level's call herds again; the old end, coming due, leaves it herded.
    setUp(summons);
    summons->startAI();
    EXPECT_TRUE(locked(*herd[0]));
    while (FrameManager::curTime() - start < 2700) frame();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(locked(*herd[0]));
}

TEST_F(HerdingCalls, AHerdingEndDuringAVacuumEatsNoFishTwice) {
    bossField();
    player->setX(400), player->setY(400);
    auto vacuum = player->vo->skillList.searchItemOf("displayID", 105);
    ASSERT_TRUE(vacuum);
    auto& summons = AIManager::callMonsterAI;
    // Shoal fish are not herded, so the vacuum can catch them; the end frees them all the same.
    struct Case {
        const char* name;
        double endsAt;  // game ms after the warning
        bool byRemoval;
    };
    for (const Case& c : {Case{"its end", CallMonsterAI::END_DELAY_MS, false}, Case{"a removal", 1000, true}}) {
        SCOPED_TRACE(c.name);
        player->removeBuffOfType(105);  // the last case's vacuum catches no more
        frame();
        summons->removeAI();
        setUp(summons, [](ConfigPassBossAIVO& r) { r.monsterNum = 0; });
        auto shoal = fieldOf({1, 1, 1, 1}, 695, 400);
        for (auto& f : shoal) f->vo->isGroup = 1, f->addBuffOfType(BuffVO::NOT_MOVE);
        summons->startAI();
        warningEnds();
        const double start = FrameManager::curTime();
        // Caught on the frame before the end.
        while (FrameManager::curTime() - start < c.endsAt - 40) frame();
        vacuum->level = 1, vacuum->num = 5, vacuum->curAttack = 300;
        ASSERT_TRUE(scene->userDoSkill(105));
        frame();
        for (auto& f : shoal) {
            ASSERT_TRUE(onField(f) && !f->canEated());
            f->setX(player->x() + 2000);  // held by the pull, far enough not to be eaten yet
        }
        const int eaten = scene->outcome().eaten;
        const int endsBefore = ends;
        if (c.byRemoval) summons->removeAI();
        else frame();
        ASSERT_EQ(ends, endsBefore + 1);
        // Freed while still pulled: on the mouth, the field's own test eats them first.
        for (auto& f : shoal) {
            ASSERT_TRUE(onField(f) && f->canEated());
            onTheMouth(f);
        }
        frame();
        frames(5);
        for (auto& f : shoal) EXPECT_FALSE(onField(f));
        EXPECT_EQ(scene->outcome().eaten - eaten, int(shoal.size()));
    }
}

}  // namespace
