// The ten magics cast through the level scene's gate on a level entered from --level.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "LevelFixture.h"
#include "core/manager/ModelManager.h"
#include "core/skill/BaseSkill.h"
#include "core/skill/Skill106.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/role/BossView.h"

namespace {

class SkillFixture : public LevelFixture {
protected:
    // The magic learnt at a level with cards, its power as the player data loads it (or as given).
    std::shared_ptr<SkillVO> magic(int32_t id, int32_t level = 1, double power = std::nan("")) {
        auto s = player->vo->skillList.searchItemOf("displayID", id);
        EXPECT_TRUE(s);
        s->level = level, s->num = 5;
        s->curAttack = std::isnan(power) ? (level == 1 ? s->config->attack1 : level == 2 ? s->config->attack2 : s->config->attack3) : power;
        return s;
    }
    // Fish of the list made edible, held still at the given points (in list order).
    std::vector<std::shared_ptr<MonsterView>> placeFish(const std::vector<rt::Point>& at) {
        std::vector<std::shared_ptr<MonsterView>> out;
        for (size_t i = 0; i < at.size() && i < fish().size(); ++i) {
            auto f = fish()[i];
            f->stopMove();
            f->addBuffOfType(BuffVO::NOT_MOVE);
            f->vo->level = 1;
            f->setX(at[i].x), f->setY(at[i].y);
            out.push_back(f);
        }
        // The rest out of reach and too big.
        for (size_t i = at.size(); i < fish().size(); ++i) fish()[i]->vo->level = 9;
        return out;
    }
    bool onField(const std::shared_ptr<MonsterView>& f) const {
        return std::find(fish().begin(), fish().end(), f) != fish().end();
    }
};

TEST_F(SkillFixture, TheDashEatsTheFarFishLastFoundFirstThenTheNearOnesAndGlidesBack) {
    enter(3);
    settle();
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 4; }, 300));
    player->stopMove();
    const double px = player->x(), py = player->y();
    // A near (within 500 px), B, C, D far, in list order; power 3: C, B, A.
    auto placed = placeFish({{px + 100, py}, {px + 600, py}, {px - 600, py}, {px + 700, py + 50}});
    auto A = placed[0], B = placed[1], C = placed[2], D = placed[3];
    magic(102, 1, 3);
    const int32_t eaten = scene->outcome().eaten;
    ASSERT_TRUE(scene->userDoSkill(102));
    EXPECT_TRUE(player->searchBuffOf(BuffVO::NOT_MOVE) && player->searchBuffOf(BuffVO::NOT_BE_BOMB));
    EXPECT_FALSE(onField(C));  // the first hop eats at once
    EXPECT_TRUE(onField(B) && onField(A));
    frames(2);
    screenshot("skill_dash");
    ASSERT_TRUE(runUntil([&] { return !onField(A); }, 30));
    EXPECT_FALSE(onField(B));
    EXPECT_TRUE(onField(D));
    EXPECT_EQ(scene->outcome().eaten, eaten + 3);
    // The glide back lifts the flags at its end.
    ASSERT_TRUE(runUntil([&] { return !player->searchBuffOf(BuffVO::NOT_EAT); }, 40));
    EXPECT_FALSE(player->searchBuffOf(BuffVO::NOT_BE_EATED));
}

TEST_F(SkillFixture, ADashWithoutFishGlidesAndOneEatenMeanwhileIsNotEatenTwice) {
    enter(3);
    settle();
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 2; }, 300));
    player->stopMove();
    const double px = player->x(), py = player->y();
    auto placed = placeFish({{px + 600, py}, {px - 700, py}});
    magic(102, 1, 2);
    ASSERT_TRUE(scene->userDoSkill(102));
    // The second of the chain is eaten by something else before its hop.
    auto second = placed[0];
    ASSERT_TRUE(onField(second));
    scene->userEatMonster(second);
    const int32_t eaten = scene->outcome().eaten;
    frames(20);
    EXPECT_EQ(scene->outcome().eaten, eaten);
    // No fish at all: only the glide, and the flags but NOT_MOVE lifted at its end.
    for (auto& f : fish()) f->vo->level = 9;
    frames(20);
    auto dash = player->vo->skillList.searchItemOf("displayID", 102);
    dash->doTime = -1000;
    ASSERT_TRUE(scene->userDoSkill(102));
    ASSERT_TRUE(runUntil([&] { return !player->searchBuffOf(BuffVO::NOT_EAT); }, 60));
    EXPECT_FALSE(player->searchBuffOf(BuffVO::NOT_MOVE));
    EXPECT_FALSE(player->searchBuffOf(BuffVO::NOT_BE_BOMB));
}

TEST_F(SkillFixture, ClonesOfOneAndAHalfAreTwoAndLeaveTogether) {
    enter(15);
    settle();
    magic(104, 1, 1.5);
    ASSERT_TRUE(scene->userDoSkill(104));
    ASSERT_EQ(scene->copyUserArray->length(), 2u);
    for (auto& c : scene->copyUserArray->proxyArray) {
        EXPECT_DOUBLE_EQ(c->alpha(), 0.5);
        EXPECT_EQ(c->vo->level, player->vo->eatLevel);
        EXPECT_EQ(c->parent(), player->parent());
    }
    ASSERT_TRUE(runUntil([this] { return scene->copyUserArray->proxyArray.front()->asset() != nullptr; }, 200));
    frames(20);
    screenshot("skill_clones");
    player->removeBuffOfType(104);
    frame();
    EXPECT_EQ(scene->copyUserArray->length(), 0u);
}

TEST_F(SkillFixture, TheVacuumPullsFishThatTheOrdinaryTestCannotEat) {
    enter(15);
    settle();
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 2; }, 300));
    player->stopMove();
    auto power = magic(105);
    const double r = power->curAttack;
    auto placed = placeFish({{player->x() + r * 0.6, player->y()}, {player->x() + r + 200, player->y()}});
    ASSERT_TRUE(scene->userDoSkill(105));
    frame();
    // Caught: only the pull eats it (it may be in the mouth already).
    EXPECT_TRUE(!onField(placed[0]) || !placed[0]->canEated());
    EXPECT_TRUE(placed[1]->canEated());
    screenshot("skill_vacuum");
    ASSERT_TRUE(runUntil([&] { return !onField(placed[0]); }, 60));
    EXPECT_TRUE(onField(placed[1]));
}

// The bite that wins ends the level, this very cast and the lists it walks: nothing is touched after
// (the sanitizers watch).
TEST_F(SkillFixture, ABiteThatWinsByDashCloneOrPullEndsTheLevelCleanly) {
    enter(15);
    for (int32_t id : {102, 104, 105}) {
        SCOPED_TRACE(id);
        if (id != 102) next(15);
        settle();
        ASSERT_TRUE(runUntil([this] { return fish().size() >= 3; }, 300));
        player->stopMove();
        const double px = player->x(), py = player->y();
        auto power = magic(id, 1, id == 104 ? 2 : std::nan(""));
        if (id == 102) placeFish({{px + 100, py}, {px + 600, py}, {px - 600, py}});
        if (id == 105) placeFish({{px + power->curAttack * 0.6, py}});
        player->vo->curScore = scene->passVO->config->totalScore - 1;
        ASSERT_TRUE(scene->userDoSkill(id));
        if (id == 104) {
            ASSERT_EQ(scene->copyUserArray->length(), 2u);
            const auto& clones = scene->copyUserArray->proxyArray;
            placeFish({{clones[0]->x(), clones[0]->y()}, {clones[1]->x(), clones[1]->y()}});
        }
        ASSERT_TRUE(runUntil([this] { return scene->outcome().result == PassSceneView::Outcome::WON; }, 90));
        EXPECT_FALSE(scene->levelRunning());
        EXPECT_TRUE(scene->skillArray().empty());
        EXPECT_EQ(scene->copyUserArray->length(), 0u);
        EXPECT_TRUE(fish().empty());
        frames(30);
    }
}

// The boss branch on a common level: a boss set on the scene, the level taken for a boss level while
// the gate decides.
TEST_F(SkillFixture, DartsRingThePlayerByItsFacingAndNoMagicButSpeedOnceTheBossIsBeaten) {
    enter(3);
    settle();
    player->stopMove();
    player->addBuffOfType(BuffVO::NOT_MOVE);
    auto boss = std::make_shared<BossView>();
    auto bossVO = std::make_shared<MonsterVO>();
    bossVO->type = MonsterVO::TYPE_BOSS;
    bossVO->curHP = 100;
    boss->setMonsterVO(bossVO);
    scene->itemLayer->addChild(boss);
    scene->bossView = boss;
    ConfigPassVO& row = *scene->passVO->config;
    const int32_t type = row.type;
    const auto cast = [&](int32_t id) {
        row.type = PassSceneView::TYPE_BOSS_LEVEL;
        auto r = scene->userDoSkill(id);
        row.type = type;
        return r;
    };
    player->vo->eatLevel = 2;  // a ring of 100 px
    const int32_t hp = scene->passVO->monsterConfigVoArray.front()->score;
    const struct {
        int face;
        double scaleX;
    } cases[] = {{-1, 0.5}, {1, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        player->vo->faceDirection = c.face;
        magic(106, 1, 4)->doTime = -1000;
        const double x = player->x(), y = player->y();
        const size_t before = scene->hitIconArray->length();
        ASSERT_TRUE(cast(106));
        auto* darts = dynamic_cast<Skill106*>(scene->skillArray().back().get());
        ASSERT_TRUE(darts);
        EXPECT_EQ(darts->spreading().size(), 4u);
        ASSERT_TRUE(runUntil([&] { return darts->spreading().empty(); }, 40));
        ASSERT_EQ(scene->hitIconArray->length(), before + 4);
        std::set<long> angles;
        for (size_t i = before; i < before + 4; ++i) {
            const auto& d = scene->hitIconArray->proxyArray[i];
            EXPECT_NEAR(std::hypot(d->x() - x, d->y() - y), 100, 0.5);
            angles.insert((std::lround(std::atan2(d->y() - y, d->x() - x) * 180 / std::numbers::pi) + 360) % 360);
            EXPECT_DOUBLE_EQ(d->scaleX(), c.scaleX);
            EXPECT_DOUBLE_EQ(d->scaleY(), 0.5);
            EXPECT_EQ(d->propertyOr<int32_t>("hp", -1), hp);
            EXPECT_EQ(d->parent(), boss->parent());
        }
        EXPECT_EQ(angles, (std::set<long>{0, 90, 180, 270}));
    }
    // Beaten: every magic but the speed-up is refused.
    bossVO->curHP = row.bossDropCoinHP;
    magic(106, 1, 4)->doTime = -1000;
    magic(202);
    const int32_t refused = scene->outcome().refused;
    EXPECT_FALSE(cast(106));
    EXPECT_FALSE(cast(202));
    EXPECT_EQ(scene->outcome().refused, refused + 2);
    magic(101);
    EXPECT_TRUE(cast(101));
    for (auto& d : scene->hitIconArray->proxyArray) d->removeFromParent();
    scene->hitIconArray->proxyArray.clear();
    scene->bossView.reset();
    boss->removeSelf();
}

TEST_F(SkillFixture, CleanseByItsChanceFreezeOnceShieldAndEnlarge) {
    enter(15);
    settle();
    // Cleanse: a scripted draw under the power succeeds, one over it fails.
    player->addBuffOfType(BuffVO::NOT_EAT);
    magic(201, 1, 0.5);
    rt::Random::script({0.7});
    ASSERT_TRUE(scene->userDoSkill(201));
    EXPECT_TRUE(player->searchBuffOf(BuffVO::NOT_EAT));
    frames(20);
    rt::Random::script({0.3});
    ASSERT_TRUE(scene->userDoSkill(201));
    EXPECT_FALSE(player->searchBuffOf(BuffVO::NOT_EAT));
    rt::Random::seed(7);
    // Freeze: every fish, and a second freeze does not lengthen the first.
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 3; }, 300));
    placeFish({{player->x() + 150, player->y() - 60}, {player->x() - 160, player->y() + 80}, {player->x() + 60, player->y() + 150}});
    auto freeze = magic(301);
    ASSERT_TRUE(scene->userDoSkill(301));
    EXPECT_EQ(freeze->num, 4);
    EXPECT_FALSE(player->searchBuffOf(301));  // the player gets no buff
    ASSERT_FALSE(fish().empty());
    auto first = fish().front()->searchBuffOf(301);
    ASSERT_TRUE(first);
    const uint32_t started = first->initTime;
    frames(20);
    ASSERT_TRUE(scene->userDoSkill(301));
    EXPECT_EQ(fish().front()->searchBuffOf(301)->initTime, started);
    screenshot("skill_freeze");
    magic(202);
    ASSERT_TRUE(scene->userDoSkill(202));
    EXPECT_TRUE(player->searchBuffOf(202));
    frames(10);
    screenshot("skill_shield");
    magic(203);
    ASSERT_TRUE(scene->userDoSkill(203));
    frames(20);
    screenshot("skill_enlarge");
}

}  // namespace
