// A boss level played from the --level entry: the start talk, the call queue and its timing, the ball,
// hit icons and the defeat, bites for shells, the catch and the talk after it.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "core/ai/AIEvent.h"
#include "core/ai/CallMovieTip.h"
#include "core/ai/BaseCallAI.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/UserPetVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"

namespace {

using Outcome = PassSceneView::Outcome;

void click(rt::EventDispatcher& on) {
    rt::MouseEvent e(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
    on.dispatchEvent(e);
}

bool tinted(const rt::DisplayObject& d) {
    const auto& c = d.colorTransform();
    return c.redMultiplier != 1 || c.greenMultiplier != 1 || c.redOffset != 0;
}

class BossFixture : public LevelFixture {
protected:
    std::shared_ptr<BossView> boss() const { return scene->bossView; }
    const ConfigPassVO& row() const { return *scene->passVO->config; }
    ConfigPassVO& editRow() { return const_cast<ConfigPassVO&>(*scene->passVO->config); }
    rt::Object listener;  // owns the tests' own listeners

    // Enters the level and taps through the start talk: the fight is on.
    void fight(int32_t level) {
        enter(level);
        startTalk();
    }
    void startTalk() {
        auto& bubble = ViewManager::movieTalkTipView;
        ASSERT_TRUE(runUntil([&] { return bubble->waitingForClick(); }, 600)) << "no start talk";
        ASSERT_TRUE(player->searchBuffOf(BuffVO::NOT_MOVE));
        click(rt::stage());
        frame();
        ASSERT_FALSE(player->searchBuffOf(BuffVO::NOT_MOVE));
        // No drops: a bomb or a learn card would end or pause the fight under test at a moment that
        // depends on how fast the start-up ran.
        AIManager::dropAI->removeAI();
        ASSERT_TRUE(runUntil([this] { return boss()->asset() && player->asset(); }, 300));
    }
    // A hit icon of hp dropped on the boss: it strikes on the next frame.
    void strike(int32_t hp) {
        auto icon = SymbolSource::make("hitBoss_mc");
        ASSERT_TRUE(icon);
        icon->setX(boss()->x()), icon->setY(boss()->y());
        icon->setProperty("hp", hp);
        icon->setProperty("speed", 10.0);
        scene->itemLayer->addChild(icon);
        scene->hitIconArray->proxyArray.push_back(icon);
        frame();
    }
    // Beaten, shrunk, its end talk over and swimming off.
    void beat() {
        // No more fish: icons of fish eaten after the defeat would lower the HP further.
        scene->passVO->allMonsterVoArray.clear();
        strike(boss()->vo->curHP - row().bossDropCoinHP);
        ASSERT_EQ(boss()->state, BossView::FAIL);
        ASSERT_TRUE(runUntil([this] { return !boss()->searchBuffOf(BuffVO::INVINCIBLE); }, 900)) << "the end talk never ended";
    }
    // The beaten boss held on the player's mouth until it is bitten.
    void bite() {
        ASSERT_TRUE(runUntil([this] { return boss()->canEated(); }, 120))
            << boss()->searchBuffOf(BuffVO::NOT_BE_EATED) << boss()->searchBuffOf(BuffVO::INVINCIBLE) << " hp " << boss()->vo->curHP;
        const int32_t hp = boss()->vo->curHP;
        const int state = boss()->state;
        for (int i = 0; i < 30 && boss() && boss()->vo->curHP == hp && boss()->state == state; ++i) {
            auto mouth = player->mouthLocalPoint();
            ASSERT_TRUE(mouth);
            boss()->setX(mouth->x), boss()->setY(mouth->y);
            frame();
        }
        ASSERT_TRUE(!boss() || boss()->vo->curHP != hp || boss()->state != state) << "no bite";
        // Parked away, so the big player does not bite again while the test waits.
        player->stopMove();
        player->setX(PassSceneView::DIE_X);
    }
    void setCallRow(int32_t passID, int32_t callTime, std::initializer_list<int32_t ConfigPassBossAIVO::*> on) {
        auto& r = *ModelManager::configProxy()->passBossAIConfigDic.at(passID);
        r.callTime = callTime;
        for (auto f : {&ConfigPassBossAIVO::callMask, &ConfigPassBossAIVO::callBone, &ConfigPassBossAIVO::callKingFish,
                       &ConfigPassBossAIVO::callMonster, &ConfigPassBossAIVO::callBomb, &ConfigPassBossAIVO::callJellyfish,
                       &ConfigPassBossAIVO::callDorado})
            r.*f = 0;
        for (auto f : on) r.*f = 1;
    }
    void forceCall() { scene->passVO->bossCallNextTime = FrameManager::curTime() - 1; }
    std::shared_ptr<AIManager::CallAI> call(int32_t type) { return AIManager::callOf(type); }
};

TEST_F(BossFixture, TheBossWaitsForTheStartTalkAndTheQueueFollowsTheFlagsInItsOrder) {
    enter(5);
    ASSERT_TRUE(boss());
    EXPECT_EQ(boss()->state, BossView::NORMAL);
    EXPECT_EQ(boss()->vo->curHP, row().bossHP);
    EXPECT_EQ(boss()->vo->totalHP, row().bossHP);
    EXPECT_EQ(PassVO::passWidth, PassSceneView::BOSS_WIDTH);
    // Level 5 calls bombs and darts: the darts come first.
    EXPECT_EQ(scene->bossAIArray(), (std::vector<int32_t>{AIManager::CALL_BONE_AI, AIManager::CALL_BOMB_AI}));
    ASSERT_TRUE(runUntil([] { return ViewManager::movieTalkTipView->waitingForClick(); }, 600));
    screenshot("boss-start-talk");
    // No rule runs during the talk: the countdown has not begun and no fish comes.
    const std::string full = hud->timeText()->text();
    frames(60);
    EXPECT_EQ(hud->timeText()->text(), full);
    EXPECT_TRUE(fish().empty());
    startTalk();
    frames(40);
    EXPECT_FALSE(fish().empty());

    using R = ConfigPassBossAIVO;
    struct Case {
        int32_t callTime;
        std::initializer_list<int32_t R::*> flags;
        std::vector<int32_t> queue;
    };
    const Case cases[] = {
        {20000,
         {&R::callBomb, &R::callBone, &R::callJellyfish, &R::callDorado, &R::callKingFish, &R::callMonster, &R::callMask},
         {7, 2, 3, 4, 1, 5, 6}},
        {20000, {}, {}},
        {-1, {&R::callBomb, &R::callMask}, {}},
    };
    for (const Case& c : cases) {
        setCallRow(2, c.callTime, c.flags);
        next(2);
        EXPECT_EQ(scene->bossAIArray(), c.queue) << c.callTime;
    }
    // A common level after a boss level has no boss and builds no queue.
    next(7);
    EXPECT_FALSE(scene->bossView);
    EXPECT_TRUE(scene->bossAIArray().empty());
}

TEST_F(BossFixture, CallsComeAtFixedIntervalsFromSetUpWithTheBannerAndTheRedBossUntilTheWarningEnds) {
    constexpr double EVERY = 8000, FRAME = 1000.0 / 30;
    enter(2);
    setCallRow(2, int32_t(EVERY), {&ConfigPassBossAIVO::callBomb, &ConfigPassBossAIVO::callBone});
    next(2);
    const double setUp = FrameManager::curTime();
    startTalk();
    auto bone = call(AIManager::CALL_BONE_AI), bomb = call(AIManager::CALL_BOMB_AI);
    // The first call comes 8 s after set-up, the entrance and talk included.
    ASSERT_TRUE(runUntil([&] { return bone->starts() == 1; }, 400));
    EXPECT_NEAR(FrameManager::curTime() - setUp, EVERY, 3 * FRAME);
    const double first = FrameManager::curTime();
    EXPECT_EQ(boss()->vo->bossCallType, AIManager::CALL_BONE_AI);
    EXPECT_TRUE(tinted(*boss()));
    EXPECT_TRUE(boss()->searchBuffOf(BuffVO::NOT_EAT));
    ASSERT_TRUE(runUntil([this] { return scene->bossCallTip() && scene->bossCallTip()->parent(); }, 60));
    frames(20);
    screenshot("boss-call-banner");
    // The warning runs on display frames: a pause stops it by hand and the resume plays it on.
    auto movie = scene->bossCallTipMovie();
    scene->stopMovie();
    const int at = movie->curArrayIndex;
    frames(5);
    EXPECT_EQ(movie->curArrayIndex, at);
    scene->startMovie();
    frames(2);
    EXPECT_NE(movie->curArrayIndex, at);
    // The warning ends by itself: the tint goes and the call hears "bossCallEnd".
    ASSERT_TRUE(runUntil([&] { return bone->callEnds() == 1; }, 300));
    EXPECT_FALSE(tinted(*boss()));
    EXPECT_FALSE(scene->bossCallTip()->parent());
    EXPECT_FALSE(boss()->searchBuffOf(BuffVO::NOT_EAT));
    // Then one call every 3 s in the queue's order, round again.
    ASSERT_TRUE(runUntil([&] { return bomb->starts() == 1; }, 300));
    EXPECT_NEAR(FrameManager::curTime() - first, EVERY, FRAME + 1);
    ASSERT_TRUE(runUntil([&] { return bone->starts() == 2; }, 300));
    EXPECT_EQ(scene->bossAIArray(), (std::vector<int32_t>{AIManager::CALL_BOMB_AI, AIManager::CALL_BONE_AI}));
}

TEST_F(BossFixture, TheBallIsThrownOnlyWhenEveryConditionHoldsCursesOnArrivalAndADeathCancelsIt) {
    fight(5);
    auto b = boss();
    b->addBuffOfType(BuffVO::NOT_MOVE);
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    auto place = [&] {
        b->setX(700), b->setY(400);
        player->setX(450), player->setY(400);  // 250 px: inside the range of 365
        b->vo->doSkillTime = FrameManager::curTime() - b->vo->skillCD - 100;
        scene->passVO->bossCallNextTime = FrameManager::curTime() + 1e6;
    };
    struct Case {
        const char* why;
        std::function<void()> set, undo;
    };
    const Case refusals[] = {
        {"no range", [&] { b->vo->attackView = -1; }, [&] { b->vo->attackView = 365; }},
        {"player proof", [&] { player->addBuffOfType(BuffVO::INVINCIBLE); }, [&] { player->removeBuffOfType(BuffVO::INVINCIBLE); }},
        {"boss sealed", [&] { b->addBuffOfType(BaseMonster::NO_SKILL_CURSE); }, [&] { b->removeBuffOfType(BaseMonster::NO_SKILL_CURSE); }},
        {"too far", [&] { player->setX(700 - 400); }, [] {}},
        {"cooling down", [&] { b->vo->doSkillTime = FrameManager::curTime(); }, [] {}},
    };
    for (const Case& c : refusals) {
        place();
        c.set();
        player->stopMove();
        frame();
        EXPECT_FALSE(scene->bossBall()->parent()) << c.why;
        rt::Tween::killTweensOf(scene->bossBall());
        scene->bossBall()->removeFromParent();
        c.undo();
    }
    // Thrown: grown on the boss, then homing; the player made proof meanwhile is cursed all the same.
    place();
    frame();
    ASSERT_TRUE(scene->bossBall()->parent());
    EXPECT_GT(scene->bossBall()->scaleX(), 5);
    ASSERT_TRUE(runUntil([this] { return scene->bossBallGoing(); }, 60));
    player->addBuffOfType(BuffVO::INVINCIBLE);
    frames(2);
    screenshot("boss-ball-homing");
    ASSERT_TRUE(runUntil([this] { return !scene->bossBall()->parent(); }, 60));
    EXPECT_TRUE(player->searchBuffOf(304));
    // A death cancels a ball in flight.
    player->removeBuffOfType(BuffVO::INVINCIBLE);
    place();
    ASSERT_TRUE(runUntil([this] { return scene->bossBallGoing(); }, 60));
    scene->userLoseHP();
    EXPECT_FALSE(scene->bossBall()->parent());
    EXPECT_FALSE(scene->bossBallGoing());
}

TEST_F(BossFixture, EatenFishHomeAsIconsAndADefeatDuringTheBannerEndsTheCallBeforeTheCallsGo) {
    fight(2);
    // An eaten fish: its score becomes an icon that lowers the HP when it reaches the boss.
    settle();
    frames(10);  // the fish's first frame drawn
    auto prey = std::find_if(fish().begin(), fish().end(), [this](auto& m) { return m->vo->level <= player->vo->eatLevel; });
    ASSERT_NE(prey, fish().end());
    auto f = onTheMouth(*prey);
    const int32_t score = f->vo->score, hp = boss()->vo->curHP, eaten = scene->outcome().eaten;
    frame();
    ASSERT_EQ(scene->outcome().eaten, eaten + 1);
    ASSERT_EQ(scene->hitIconArray->length(), 1u);
    boss()->addBuffOfType(BuffVO::NOT_MOVE);
    frames(3);
    screenshot("boss-icons-homing");
    ASSERT_TRUE(runUntil([&] { return scene->hitIconArray->length() == 0; }, 120));
    EXPECT_EQ(boss()->vo->curHP, hp - score);
    // A call under way, its banner showing, then the blow that beats the boss.
    forceCall();
    auto bomb = call(AIManager::CALL_BOMB_AI);
    ASSERT_TRUE(runUntil([this] { return scene->bossCallTip() && scene->bossCallTip()->parent(); }, 60));
    int stateAtCallEnd = -1;
    boss()->addEventListener(MonsterViewEvent::BOSS_CALL_END, &listener, nullptr, [&](rt::Event&) { stateAtCallEnd = bomb->state; });
    strike(boss()->vo->curHP - row().bossDropCoinHP);
    EXPECT_EQ(stateAtCallEnd, BaseAI::AI_RUN);
    EXPECT_EQ(bomb->state, BaseAI::AI_REMOVE);
    EXPECT_FALSE(tinted(*boss()));
    EXPECT_EQ(boss()->state, BossView::FAIL);
    EXPECT_EQ(boss()->vo->level, 1);
    EXPECT_EQ(player->vo->eatLevel, 3);
    EXPECT_TRUE(fish().empty());
    EXPECT_NEAR(scene->passVO->endTime, FrameManager::curTime(), 40);
    EXPECT_NEAR(double(scene->outcome().defeatFrame), double(FrameManager::enterFrameTimes()), 1);
    frames(15);
    screenshot("boss-defeat");
    // The countdown stands from the defeat on.
    const std::string shown = hud->timeText()->text();
    frames(90);
    EXPECT_EQ(hud->timeText()->text(), shown);
}

TEST_F(BossFixture, BeatenDuringItsMoveToTheCallSpotTheBossKeepsNoTint) {
    fight(2);
    forceCall();
    frame();
    ASSERT_TRUE(tinted(*boss()));
    ASSERT_FALSE(scene->bossCallTip() && scene->bossCallTip()->parent());
    strike(boss()->vo->curHP - row().bossDropCoinHP);
    ASSERT_EQ(boss()->state, BossView::FAIL);
    frames(30);
    EXPECT_FALSE(tinted(*boss()));
    EXPECT_FALSE(scene->bossCallTip() && scene->bossCallTip()->parent());
    EXPECT_EQ(call(AIManager::CALL_BOMB_AI)->callEnds(), 0);
}

TEST_F(BossFixture, BitesForShellsCountDownFromTheMarkAndLateIconsLowerIt) {
    struct Case {
        int32_t mark, lateHit, shellBites;
    };
    const Case cases[] = {{3, 0, 3}, {3, 2, 1}, {0, 0, 0}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.mark << " late " << c.lateHit);
        if (first) fight(2), first = false;
        else next(2), startTalk();
        editRow().bossDropCoinHP = c.mark;
        beat();
        EXPECT_EQ(boss()->vo->curHP, c.mark);
        if (c.lateHit) strike(c.lateHit);
        for (int i = 0; i < c.shellBites; ++i) {
            bite();
            EXPECT_EQ(boss()->state, BossView::FAIL) << c.mark << " " << i;
            const auto& shells = scene->bossShells();
            EXPECT_GE(std::count_if(shells.begin(), shells.end(),
                                    [](auto& s) { return s->template propertyOr<double>("makeTime", 0) >= FrameManager::curTime() - 40; }),
                      row().bossDropCoinNum)
                << c.mark << " " << i;
            // The dash ends after 500 ms: it may be bitten again.
            frames(9);
            if (c.mark == 3 && c.lateHit == 0 && i == 0) screenshot("boss-shells-thrown");
            frames(9);
        }
        bite();
        EXPECT_EQ(boss()->state, BossView::CATCH) << c.mark;
        EXPECT_EQ(scene->outcome().shellBites, c.shellBites);
        EXPECT_FALSE(FrameManager::running());
        EXPECT_TRUE(ViewManager::catchBossPanel->visible());
        EXPECT_TRUE(scene->miniButtonLocked);
        EXPECT_TRUE(scene->bossShells().empty());
        // Leaving during the catch (the pause dialog's exit) takes the dialog down too.
        scene->endGame();
        EXPECT_FALSE(scene->miniButtonLocked);
        EXPECT_TRUE(FrameManager::running());
        EXPECT_FALSE(ViewManager::catchBossPanel->visible());
        EXPECT_FALSE(PopManager::maskOf(ViewManager::catchBossPanel->mc().get()));
    }
}

TEST_F(BossFixture, AtTheLastBiteShellsStillFallingOrFlyingToThePlayerAreLostAndThoseGoingToTheCounterCount) {
    fight(2);
    editRow().bossDropCoinHP = 1;
    beat();
    bite();
    frames(18);  // the dash is over
    ASSERT_GE(scene->bossShells().size(), 2u);
    // One shell picked up and already on its way to the counter, one on its way to the player, the rest falling.
    const int32_t coinsBefore = player->vo->coin;
    const size_t left = scene->bossShells().size();
    auto pick = [&](const std::shared_ptr<rt::DisplayObject>& shell) {
        shell->setProperty("makeTime", FrameManager::curTime() - 1000);
        shell->setX(player->x()), shell->setY(player->y());
        frame();
    };
    pick(scene->bossShells().front());
    ASSERT_TRUE(runUntil([this] { return hud->coinsFlying() == 1; }, 30));
    pick(scene->bossShells().front());
    ASSERT_EQ(hud->coinsFlying(), 1u);
    ASSERT_EQ(scene->bossShells().size(), left - 2);
    bite();
    EXPECT_EQ(boss()->state, BossView::CATCH);
    EXPECT_EQ(player->vo->coin, coinsBefore + 1);
    EXPECT_EQ(hud->coinsFlying(), 0u);
    EXPECT_TRUE(scene->bossShells().empty());
}

TEST_F(BossFixture, TheFreeCatchHoldsUpToTwoPetsAndAboveThatWithItsRate) {
    struct Case {
        size_t pets;
        double draw;
        bool caught;
    };
    fight(2);
    const double rate = boss()->vo->coinCatchRate;
    const Case cases[] = {{0, 0.99, true}, {1, 0.99, true}, {2, 0.99, true}, {3, rate - 0.01, true}, {3, rate + 0.01, false}};
    bool first = true;
    for (const Case& c : cases) {
        if (!first) next(2), startTalk();
        first = false;
        auto& pets = player->vo->petList.proxyArray;
        pets.clear();
        for (size_t i = 0; i < c.pets; ++i) {
            auto p = std::make_shared<UserPetVO>();
            p->petID = 100 + int32_t(i);
            pets.push_back(p);
        }
        editRow().bossDropCoinHP = 0;
        beat();
        bite();
        ASSERT_EQ(boss()->state, BossView::CATCH);
        rt::Random::setSource([d = c.draw] { return d; });
        click(*ViewManager::catchBossPanel->coinCatch_btn);
        EXPECT_FALSE(ViewManager::catchBossPanel->visible());
        ASSERT_TRUE(runUntil([this] { return scene->netResult() != -1; }, 60));
        EXPECT_EQ(scene->netResult() == 1, c.caught) << c.pets << " " << c.draw;
        rt::Random::seed(7);
    }
}

TEST_F(BossFixture, TheGoldCatchNeedsThePriceAndTheAfterCatchTalkBringsTheNextBossThenTheWin) {
    fight(5);
    editRow().bossDropCoinHP = 0;
    beat();
    // No end talk plays again during the catch.
    int talks = 0;
    boss()->addEventListener(MonsterViewEvent::BOSS_TALK_END, &listener, nullptr, [&](rt::Event&) { ++talks; });
    bite();
    ASSERT_EQ(boss()->state, BossView::CATCH);
    EXPECT_EQ(boss()->vo->curHP, -1);
    frames(20);
    EXPECT_GE(boss()->hpBarFill->width(), 0);
    EXPECT_LT(boss()->hpBarFill->width(), 1);
    // One short of the price: refused, the choice stays up.
    auto& panel = ViewManager::catchBossPanel;
    const int32_t price = int32_t(boss()->vo->moneyCatchNum);
    player->vo->money = price - 1;
    click(*panel->moneyCatch_btn);
    EXPECT_TRUE(panel->visible());
    ASSERT_FALSE(Alert::items().empty());
    Alert::items().back()->action1();
    // The price exactly: the net with the bait comes down, and the gold goes as it lands, with the pet.
    player->vo->money = price;
    rt::Random::setSource([] { return 0.0; });
    click(*panel->moneyCatch_btn);
    EXPECT_EQ(player->vo->money, price);
    EXPECT_FALSE(panel->visible());
    frames(15);
    screenshot("boss-gold-catch-net");
    ASSERT_TRUE(runUntil([this] { return scene->netResult() == 1; }, 60));
    EXPECT_EQ(player->vo->money, 0);
    EXPECT_EQ(player->vo->petList.length(), 1u);
    rt::Random::seed(7);
    // The next boss comes in carrying the guide, and waits for a tap.
    ASSERT_TRUE(runUntil([this] { return scene->waitingAfterCatchTap(); }, 90));
    ASSERT_TRUE(scene->npcBoss());
    EXPECT_EQ(scene->npcBoss()->vo->displayID, 8);
    EXPECT_EQ(scene->npcClip()->parent(), scene->npcBoss().get());
    frames(40);
    screenshot("boss-next-boss-with-guide");
    EXPECT_EQ(talks, 0);
    EXPECT_EQ(scene->outcome().caught, Outcome::CAUGHT);
    EXPECT_EQ(scene->outcome().catchKind, Outcome::CATCH_MONEY);
    // Taps on the stopped scene cast nothing; the first ends the talk and the level is won.
    click(*scene);
    click(*scene);
    EXPECT_TRUE(scene->outcome().casts.empty());
    ASSERT_TRUE(runUntil([this] { return scene->outcome().result == Outcome::WON; }, 90));
    EXPECT_FALSE(scene->levelRunning());
    EXPECT_TRUE(FrameManager::running());
    EXPECT_FALSE(scene->bossView);
    EXPECT_FALSE(scene->npcBoss());
}

TEST_F(BossFixture, ABossAlreadyAPetWinsAtTheLastBiteAndADashEndingAfterLeavingDoesNothing) {
    fight(2);
    auto pet = std::make_shared<UserPetVO>();
    pet->petID = boss()->vo->displayID;
    player->vo->petList.proxyArray.push_back(pet);
    editRow().bossDropCoinHP = 1;
    beat();
    bite();
    // The dash's end falls due after the level was left: the boss it names is gone.
    auto beaten = boss();
    scene->endGame();
    scene->removeSelf();
    frames(30);
    EXPECT_EQ(beaten->vo->moveType, MonsterVO::MOVE_TO);
    // Again, bitten to the end: won at once, no catch.
    scene->sceneBD = PassSceneView::seaBackground(2);
    scene->createScene(2);
    declineStartOffer();
    startTalk();
    beat();
    bite();
    frames(20);
    bite();
    EXPECT_EQ(scene->outcome().result, Outcome::WON);
    EXPECT_EQ(scene->outcome().caught, Outcome::ALREADY_PET);
    EXPECT_FALSE(PopManager::maskOf(ViewManager::catchBossPanel->mc().get()));
}

TEST_F(BossFixture, OnTheLastBossLevelTheGuideThanksThePlayer) {
    fight(59);
    editRow().bossDropCoinHP = 0;
    beat();
    bite();
    click(*ViewManager::catchBossPanel->coinCatch_btn);
    ASSERT_TRUE(runUntil([this] { return scene->waitingAfterCatchTap(); }, 120));
    EXPECT_FALSE(scene->npcBoss());
    EXPECT_EQ(scene->npcClip()->parent(), scene->itemLayer.get());
    frames(40);
    screenshot("boss-level59-thanks");
    click(*scene);
    EXPECT_EQ(scene->npcClip()->scaleX(), -1);
    ASSERT_TRUE(runUntil([this] { return scene->outcome().result == Outcome::WON; }, 90));
}

}  // namespace
