// The five attacking boss calls on a boss field: the hand-over and the boss's release, the darts and
// their pixel test, the ends by themselves and by removal, the swarm's parked jellyfish, the mask.
#include <cmath>
#include <numbers>

#include "BossCallFixture.h"
#include "core/ai/CallBombAI.h"
#include "core/ai/CallBoneAI.h"
#include "core/ai/CallDoradoAI.h"
#include "core/ai/CallJellyfishAI.h"
#include "core/ai/CallMaskAI.h"
#include "model/vo/UserVO.h"

namespace {

class AttackCalls : public BossCallFixture {};

// Brings a rotation of -360 or more into the range from 0 up to 360: -90 and 270 both give 270, so
// dart 3 of 4 matches either way.
double degrees(double r) { return std::fmod(r + 360, 360); }

TEST_F(AttackCalls, DartsFlyEvenlyRoundTheFirstToTheRight) {
    bossField();
    auto& bone = AIManager::callBoneAI;
    player->setX(-1000);  // out of the way
    // The steps are 360, 120 and 90 degrees. Each round begins with a removal, so that the last
    // round's darts don't count in this one.
    for (int n : {1, 3, 4}) {
        SCOPED_TRACE(n);
        bone->removeAI();
        setUp(bone, [n](ConfigPassBossAIVO& r) { r.boneNum = n, r.boneSpeed = 10; });
        bone->startAI();
        // startAI() alone throws nothing; the darts appear when the boss reports its warning over.
        warningEnds();
        ASSERT_EQ(bone->_boneArray.length(), size_t(n));
        std::vector<rt::Point> from;
        for (int k = 0; k < n; ++k) {
            auto& d = bone->_boneArray.proxyArray[k];
            EXPECT_NEAR(degrees(d->rotation()), 360.0 * k / n, 1e-9);
            EXPECT_DOUBLE_EQ(d->scaleX(), 0.5);
            EXPECT_EQ(d->x(), boss->x());
            from.push_back({d->x(), d->y()});
        }
        frame();
        for (int k = 0; k < n; ++k) {
            auto& d = bone->_boneArray.proxyArray[k];
            // A frame carries a dart boneSpeed units along its angle: (0, 10) for dart 1 of 4,
            // about (-5, 8.66) for dart 1 of 3.
            const double a = 2 * std::numbers::pi * k / n;
            EXPECT_NEAR(d->x() - from[k].x, 10 * std::cos(a), 1e-6);
            EXPECT_NEAR(d->y() - from[k].y, 10 * std::sin(a), 1e-6);
        }
    }
}

TEST_F(AttackCalls, ADartHitsOnlyWhereBothAreFullyOpaque) {
    bossField();
    player->setX(400), player->setY(400);
    player->stopBDPlay();
    auto& bone = AIManager::callBoneAI;
    // Speed 0 keeps the dart where the test puts it.
    setUp(bone, [](ConfigPassBossAIVO& r) { r.boneNum = 1, r.boneSpeed = 0; });
    bone->startAI();
    warningEnds();
    auto dart = bone->_boneArray.proxyArray.front();
    const rt::Rectangle body = player->bodyBP->getBounds(scene->itemLayer.get());
    dart->setX(body.x + body.width / 2), dart->setY(body.y + body.height / 2);
    const auto frameBitmap = player->bodyBP->bitmapData();
    // 254 goes first because it must cost no life; after a hit at 255 the next pass would begin
    // with a dead player.
    for (uint32_t alpha : {254u, 255u}) {
        SCOPED_TRACE(alpha);
        // Alpha is the top byte, so the fills are 0xFE336699 and 0xFF336699. With one alpha
        // throughout, it does not matter which pixel of the body the dart meets.
        auto solid = std::make_shared<rt::BitmapData>(frameBitmap->width(), frameBitmap->height(), true, (alpha << 24) | 0x336699);
        player->bodyBP->setBitmapData(solid);
        const int before = scene->outcome().deaths;
        frame();
        EXPECT_EQ(scene->outcome().deaths - before, alpha == 255 ? 1 : 0);
    }
}

TEST_F(AttackCalls, ADartPassingARightFacingFishAtBodyLevelOneMisses) {
    bossField();
    ASSERT_EQ(player->vo->eatLevel, 1);
    player->setX(400), player->setY(400);
    player->setDerection(-1);
    frames(10);  // the turn is over
    player->stopBDPlay();
    auto& bone = AIManager::callBoneAI;
    setUp(bone, [](ConfigPassBossAIVO& r) { r.boneNum = 4, r.boneSpeed = 0; });
    bone->startAI();
    warningEnds();
    const auto* layer = scene->itemLayer.get();
    const rt::Rectangle body = player->bodyBP->getBounds(layer);
    const rt::Rectangle view = player->getBounds(layer);
    const auto& frameBitmap = *player->bodyBP->bitmapData();
    // Just past the drawn body's right edge, inside where the frame bitmap would lie, unscaled and
    // unmirrored, at the view's top-left.
    const double x = body.x + body.width + 12, y = body.y + body.height / 2;
    // Without these two the miss would prove nothing: the dart has to be beyond the drawn body and
    // yet inside the unscaled frame bitmap, where a test against that bitmap could find a pixel.
    ASSERT_LT(x + 8, view.x + frameBitmap.width());
    ASSERT_LT(y, view.y + frameBitmap.height());
    auto& darts = bone->_boneArray.proxyArray;
    darts.front()->setX(x + 8), darts.front()->setY(y);
    // The other three wait far off, so this frame is about one dart only.
    for (size_t i = 1; i < darts.size(); ++i) darts[i]->setX(900), darts[i]->setY(100);
    frame();
    EXPECT_EQ(scene->outcome().deaths, 0);
    // All four through the middle of the fish as drawn: one life, one drawing of the body.
    for (auto& d : darts) d->setX(body.x + body.width / 2), d->setY(y);
    // Four darts now touch the body in one frame, and neither the loss of a life nor the drawing
    // of the body may be repeated for each.
    const int draws = bone->bodyDraws();
    frame();
    EXPECT_EQ(scene->outcome().deaths, 1);
    EXPECT_EQ(bone->bodyDraws() - draws, 1);
}

TEST_F(AttackCalls, TheReleasedBossHeadsForThePlayerOrWhileItIsDeadForTheCentre) {
    bossField();
    auto& bomb = AIManager::callBombAI;
    // The boss takes a player at DIE_X for dead and makes for the middle of the field, half of W
    // and H.
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead);
        bomb->removeAI();
        // With no bombs the release is all that happens, and nothing falls on the player while the
        // boss swims.
        setUp(bomb, [](ConfigPassBossAIVO& r) { r.bombNum = 0; });
        // A boss on a directed move and barred from moving; the release has to undo both.
        boss->vo->moveType = MonsterVO::MOVE_TO;
        boss->addBuffOfType(BuffVO::NOT_MOVE);
        boss->setX(700), boss->setY(300);
        player->setX(dead ? PassSceneView::DIE_X : 200), player->setY(500);
        bomb->startAI();
        warningEnds();
        EXPECT_EQ(boss->vo->moveType, MonsterVO::WANDER_TO);
        EXPECT_FALSE(boss->searchBuffOf(BuffVO::NOT_MOVE));
        // 85 of 90 frames. At a steady pace the boss would still be 500 * 5 / 90, about 28 units,
        // short of the living player in x; coming within 6 takes a move that slows towards its
        // end.
        frames(85);  // 2.8 of its 3 s
        const rt::Point target = dead ? rt::Point{512, 384} : rt::Point{200, 500};
        EXPECT_NEAR(boss->x(), target.x, 6);
        EXPECT_NEAR(boss->y(), target.y, 6);
    }
}

TEST_F(AttackCalls, ACountOfZeroEndsOnTheFirstFrameAndARemovalEndsOnceMore) {
    bossField();
    player->setX(-1000);
    struct Case {
        const char* name;
        std::shared_ptr<BaseCallAI> call;
    };
    const std::vector<Case> cases = {{"bomb", AIManager::callBombAI},
                                     {"bone", AIManager::callBoneAI},
                                     {"jellyfish", AIManager::callJellyfishAI},
                                     {"dorado", AIManager::callDoradoAI}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture counts the ends of all calls together, so each case starts from 0.
        ends = 0;
        setUp(c.call, [](ConfigPassBossAIVO& r) { r.bombNum = r.boneNum = r.jellyfishNum = r.doradoNum = 0; });
        c.call->startAI();
        frame();
        EXPECT_EQ(ends, 0);  // it waits for the warning
        warningEnds();
        frame();
        EXPECT_EQ(ends, 1);
        // A call that has ended by itself no longer listens to frames but stays in the running
        // state until it is removed. The first removal reports one more end, the second none.
        EXPECT_EQ(c.call->state, BaseAI::AI_RUN);
        EXPECT_FALSE(c.call->listeningFrame());
        c.call->removeAI();
        c.call->removeAI();
        EXPECT_EQ(ends, 2);
    }
}

TEST_F(AttackCalls, ACallStartedAgainWhileItsAttackIsOutAttacksAgain) {
    bossField();
    player->setX(-1000);
    auto& bomb = AIManager::callBombAI;
    setUp(bomb, [](ConfigPassBossAIVO& r) { r.bombNum = 3, r.bombBaseSpeed = 1, r.bombFloatSpeed = 0; });
    bomb->startAI();
    warningEnds();
    ASSERT_EQ(bomb->_bombArray.length(), 3u);
    // Two things are now open at once: the first rain falls and the second turn waits for its
    // warning. The end of the one must not cancel the wait of the other.
    bomb->startAI();  // the next turn, its warning playing
    for (auto& b : bomb->_bombArray.proxyArray) b->setY(H + 60);
    frames(2);  // out, then the end on the frame after
    EXPECT_EQ(ends, 1);  // the old rain is over
    EXPECT_TRUE(bomb->listeningCallEnd());
    warningEnds();
    EXPECT_EQ(bomb->_bombArray.length(), 3u);
    frame();
    EXPECT_EQ(ends, 1);
}

TEST_F(AttackCalls, ASwarmSetUpAndNeverStartedLeavesNothing) {
    bossField();
    auto& swarm = AIManager::callJellyfishAI;
    // The set-up alone puts a jellyfish into the item layer, so it has to be cleared away even if
    // the call never starts.
    setUp(swarm);
    auto first = swarm->parked();
    ASSERT_TRUE(first && first->parent() == scene->itemLayer.get());
    EXPECT_EQ(first->x(), CallJellyfishAI::PARK_X);
    setUp(swarm);  // a new level's set-up parks a new one
    EXPECT_FALSE(first->parent());
    auto second = swarm->parked();
    swarm->removeAI();
    EXPECT_FALSE(second->parent());
    // Never started, so the removal reports no end, unlike that of the started swarm below.
    EXPECT_EQ(swarm->state, BaseAI::AI_INIT);
    EXPECT_EQ(ends, 0);
    // Started: the removal takes the parked one and the swarm, with one "aiEnd".
    setUp(swarm, [](ConfigPassBossAIVO& r) { r.jellyfishNum = 3; });
    swarm->startAI();
    warningEnds();
    // A copy of the array, which keeps the jellyfish reachable after the removal so that their
    // parents can be checked.
    auto risen = swarm->_jellyfishArray.proxyArray;
    ASSERT_EQ(risen.size(), 3u);
    swarm->removeAI();
    EXPECT_EQ(ends, 1);
    for (auto& j : risen) EXPECT_FALSE(j->parent());
    EXPECT_FALSE(swarm->parked());
}

TEST_F(AttackCalls, AStingOrABiteEndsTheWalkOfThatFrame) {
    bossField();
    player->setX(400), player->setY(400);
    // Both cases run the same steps: start sets the call off and returns its creatures, contacts
    // reads the counter that a touch raises.
    struct Case {
        const char* name;
        std::function<std::vector<std::shared_ptr<MonsterView>>()> start;
        std::function<int()> contacts;
    };
    auto& swarm = AIManager::callJellyfishAI;
    auto& school = AIManager::callDoradoAI;
    const std::vector<Case> cases = {
        {"jellyfish",
         [&] {
             setUp(swarm, [](ConfigPassBossAIVO& r) { r.jellyfishNum = 2, r.jellyfishBaseSpeed = 3, r.jellyfishFloatSpeed = 0; });
             swarm->startAI();
             warningEnds();
             return swarm->_jellyfishArray.proxyArray;
         },
         [&] { return scene->outcome().stings; }},
        {"dorado",
         [&] {
             setUp(school, [](ConfigPassBossAIVO& r) { r.doradoNum = 2, r.doradoBaseSpeed = 3, r.doradoFloatSpeed = 0; });
             school->startAI();
             warningEnds();
             return school->_fishArray.proxyArray;
         },
         [&] { return scene->outcome().bites; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto items = c.start();
        ASSERT_EQ(items.size(), 2u);
        ASSERT_TRUE(runUntil([&] { return items[0]->asset() && items[1]->asset(); }, 300));
        // Makes the player visible, in place and alive again, whatever the case before did to it.
        player->setVisible(true), player->setX(400), player->setY(400);
        player->removeBuffOfType(BuffVO::IS_DIE);
        mouthToMouth(items[0]);
        // The second one is the marker: at speed 3 it would move in a frame whose walk reached it,
        // so unchanged coordinates show that the walk stopped at the first.
        items[1]->setX(600), items[1]->setY(200);
        const int before = c.contacts();
        frame();
        EXPECT_EQ(c.contacts() - before, 1);
        EXPECT_EQ(items[1]->x(), 600);
        EXPECT_EQ(items[1]->y(), 200);
    }
    EXPECT_TRUE(player->searchBuffOf(BuffVO::BE_ELECTRIC));
}

TEST_F(AttackCalls, TheMaskHoldsForItsTimeThenFadesInASecondAndLeaves) {
    bossField();
    auto& ice = AIManager::callMaskAI;
    setUp(ice, [](ConfigPassBossAIVO& r) { r.maskTime = 500; });
    ice->startAI();
    warningEnds();
    const double start = FrameManager::curTime();
    auto mask = ice->sceneMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), scene.get());
    // The last child of the scene is drawn above all its others.
    EXPECT_EQ(scene->getChildIndex(mask.get()), scene->numChildren() - 1);
    auto shards = [&] {
        int n = 0;
        for (int i = 0; i < mask->numChildren(); ++i) {
            const std::string& name = mask->getChildAt(i)->name();
            n += name != "ice" && name != "glint" ? 1 : 0;  // the clip's own children
        }
        return n;
    };
    EXPECT_EQ(shards(), CallMaskAI::SHARDS);
    frames(24);  // 0.8 s: every shard has flown
    EXPECT_EQ(shards(), 0);
    while (FrameManager::curTime() - start <= 500) {
        EXPECT_FALSE(ice->fading());
        EXPECT_DOUBLE_EQ(mask->alpha(), 1);
        frame();
    }
    frame();
    EXPECT_TRUE(ice->fading());
    ASSERT_TRUE(runUntil([&] { return !mask->parent(); }, 40));
    // 500 ms of maskTime and a second of fading make 1500; 80 ms allows for a little over two
    // frames.
    EXPECT_NEAR(FrameManager::curTime() - start, 1500, 80);
    EXPECT_EQ(mask->currentFrame(), 1);
    EXPECT_EQ(ends, 1);
    ice->removeAI();
    EXPECT_EQ(ends, 2);
}

TEST_F(AttackCalls, AfterTheLevelEndsNoCallActs) {
    bossField();
    player->setX(-1000);
    auto& bomb = AIManager::callBombAI;
    auto& bone = AIManager::callBoneAI;
    setUp(bomb, [](ConfigPassBossAIVO& r) { r.bombNum = 2, r.bombBaseSpeed = 3, r.bombFloatSpeed = 0; });
    setUp(bone, [](ConfigPassBossAIVO& r) { r.boneNum = 2; });
    bomb->startAI();
    // Sent before the bone call starts, so only the bombs are let loose and the bone call is still
    // waiting when the level ends.
    warningEnds();
    bone->startAI();
    // A rain still at work would change this by 3 in the next frame.
    const double y = bomb->_bombArray.proxyArray.front()->y();
    scene->endGame();
    frame();
    // The warning the bone call waits for comes after the level's end and must bring no darts.
    warningEnds();
    frame();
    EXPECT_EQ(bomb->_bombArray.proxyArray.front()->y(), y);
    EXPECT_EQ(bone->_boneArray.length(), 0u);
    // The level's end reports nothing for either call. Each removal then reports one end, the bone
    // call's too, since it was started although it never threw a dart.
    EXPECT_EQ(ends, 0);
    bomb->removeAI();
    bone->removeAI();
    EXPECT_EQ(ends, 2);
}

}  // namespace
