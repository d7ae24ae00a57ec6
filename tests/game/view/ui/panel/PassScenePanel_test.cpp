// The in-level HUD on the pack's skin: time and warning, the magic bar, purchases, hearts and the
// lose-heart sequence, flights, the boss level, and its screens (screens/hud-*.png).
#include "view/ui/panel/passScene/PassScenePanel.h"

#include "game/view/ui/panel/HudFixture.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/Tween.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/component/PicNumView.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"
#include "view/ui/panel/set/SetPanel.h"
#include "view/ui/MainUI.h"
#include "tool/manager/PopManager.h"

namespace {

// Each test gets a new panel on a new clip, while the panel is also reachable through ViewManager
// as it is in the game. The relive event is only counted here, so a test can tell a missing relive
// from a doubled one.
struct Hud : HudFixture {
    std::shared_ptr<PassScenePanel> hud;
    int relives = 0;

    void SetUp() override {
        HudFixture::SetUp();
        auto clip = SymbolSource::makeClip("passScenePanel_mc");
        ASSERT_TRUE(clip);
        stage().addChild(clip);
        hud = std::make_shared<PassScenePanel>(clip);
        hud->setStore(store);
        ViewManager::passScenePanel = hud;
        hud->addEventListener(PassScenePanelEvent::USER_RELIVE, nullptr, &relives, [this](rt::Event&) { ++relives; });
    }
    void TearDown() override {
        // ViewManager holds static pointers, which outlive a test. They are cleared before the
        // base fixture ends, otherwise the panel and the user view would live on into the next
        // test.
        ViewManager::passScenePanel.reset();
        ViewManager::userView.reset();
        hud.reset();
        HudFixture::TearDown();
    }
    // Starts a level, and serves as the reset between levels when called again. Type 1 is the boss
    // level, type 0 a common one. Hearts, slots and counters are filled here, so the user's data
    // must be set before the call.
    void start(int type = 0, const std::string& skills = "101/201/301") {
        hud->setSkills(skills);
        hud->setPassVO(level(type), skills);
    }
    std::vector<int> slotIDs() const {
        std::vector<int> ids;
        // Slots that are hidden or hold no magic are skipped, so the result is the bar as the
        // player sees it, in slot order.
        for (auto& s : hud->slots())
            if (s->mc->visible() && s->skillVO) ids.push_back(s->skillVO->displayID);
        return ids;
    }
    // The digits a counter shows, as a number.
    static int shown(const PicNumView& v) {
        // Frame 10 carries the digit 0, hence the remainder: frames 1, 2 and 10 are read as 1,
        // then 12, then 120. With no digit visible the result is 0.
        int n = 0;
        for (auto& item : v.items())
            if (item->visible()) n = n * 10 + item->currentFrame() % 10;
        return n;
    }
};

TEST_F(Hud, TheTimeTextInMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "剩余：0  分  0  秒"}, {59, "剩余：0  分  59  秒"}, {60, "剩余：1  分  0  秒"},
                 {125, "剩余：2  分  5  秒"}, {659, "剩余：10  分  59  秒"}};
    for (auto& c : cases) {
        hud->setTime(c.seconds);
        EXPECT_EQ(hud->timeText()->text(), c.text) << c.seconds;
    }
    // The longest fits its field.
    EXPECT_LE(hud->timeText()->textWidth(), hud->timeText()->width());
}

// The end point depends on the number of digits: 9 ends at x 490, 60 to the left, while 10 and 20
// end at 430, 120 to the left. Two digits also take longer, 45 frames against 30. Each call must
// restart the clip from x 550 at full alpha, since the cases share it.
TEST_F(Hud, TheWarningGrowsAndFadesToItsEndPoint) {
    const struct {
        int seconds, frames;
        double endX;
    } cases[] = {{9, 30, 490}, {10, 45, 430}, {20, 45, 430}};
    start();
    hud->setTime(10);
    auto& clip = hud->timeNum()->mc;
    for (auto& c : cases) {
        hud->setTimeWarning(c.seconds);
        EXPECT_TRUE(clip->visible());
        EXPECT_EQ(clip->x(), 550);
        EXPECT_EQ(clip->y(), 70);
        EXPECT_EQ(clip->alpha(), 1);
        EXPECT_EQ(shown(*hud->timeNum()), c.seconds);
        frames(c.frames / 2);
        if (c.seconds == 10) screenshot("hud-time-warning-growing");
        EXPECT_GT(clip->alpha(), 0) << c.seconds;
        EXPECT_LT(clip->alpha(), 1) << c.seconds;
        // Stops just short of the end. For 45 frames the halves are 22 and 20, which makes 42, and
        // the 3 frames that follow reach 45. For 30 it is 15 and 13, then 31.
        frames(c.frames / 2 - 2);
        EXPECT_NE(clip->x(), c.endX) << c.seconds;
        frames(3);
        EXPECT_EQ(clip->x(), c.endX) << c.seconds;
        EXPECT_EQ(clip->scaleX(), 6);
        EXPECT_EQ(clip->alpha(), 0);
    }
}

// 101 and 201 lead the bar whenever they are learnt, even if the list leaves them out or names
// them later. The rest follow in list order, without duplicates, unknown ids or magics not learnt.
// There are five slots, so a sixth magic is dropped.
TEST_F(Hud, TheMagicBarOffersTheLearntMagicsOnceEachWithTheFirstTwoInFront) {
    const struct {
        const char* list;
        std::vector<int> learnt, slots;
    } cases[] = {
        {"-1", {101, 201}, {101, 201}},
        {"201/101/301", {101, 201, 301}, {101, 201, 301}},
        {"301/201", {201, 301}, {201, 301}},  // 101 not learnt: 201 takes slot 0
        {"101/201/301/103/104/105", {101, 201, 301, 103, 104, 105}, {101, 201, 301, 103, 104}},
        {"301/301/103/999", {101, 301, 103}, {101, 301, 103}},  // a duplicate, an id without a record
        {"-1", {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Level 0 means not learnt. The user is shared by the cases, so the magics of the case
        // before have to be taken away first.
        for (auto& s : user->skillList) s->level = 0;
        for (int id : c.learnt) learn(id, 1, 0);
        start(0, c.list);
        EXPECT_EQ(slotIDs(), c.slots);
        // Kept as a double because an empty bar makes n - 1 negative, which would wrap around in
        // an unsigned size. A slot is 90 wide with gaps of 20: five slots take 450 + 80 = 530, so
        // the bar starts at 247, and with none the formula gives 522.
        const double n = double(c.slots.size());
        EXPECT_EQ(hud->chooseSkillBar_mc()->x(), (1024 - 90 * n - 20 * (n - 1)) / 2);
    }
    // Two slots: a bar 200 wide, centred.
    for (auto& s : user->skillList) s->level = 0;
    learn(101, 1, 0), learn(201, 1, 0);
    start(0, "-1");
    EXPECT_EQ(hud->chooseSkillBar_mc()->x(), (1024 - 200) / 2);
}

// With cards in hand a tap goes straight to castSkill and the clock runs on, with no dialog. The
// panel does not count the card down by itself here: the test lowers num, and doSkill then redraws
// the slot from the record.
TEST_F(Hud, ATapWithCardsCastsAndDoSkillRefreshesTheSlot) {
    auto fire = learn(101, 1, 2);
    learn(201, 1, 0);
    start();
    std::vector<int> casts;
    hud->castSkill = [&](int32_t id) { casts.push_back(id); };
    tapOn(*hud->slots()[0]->mc);
    EXPECT_EQ(casts, std::vector<int>{101});
    EXPECT_TRUE(FrameManager::running());
    fire->num = 1;
    hud->doSkill(fire);
    EXPECT_EQ(hud->slots()[0]->num_txt->text(), "1");
    // A magic without a slot changes nothing.
    hud->doSkill(learn(105, 0, 4));
    EXPECT_EQ(slotIDs(), (std::vector<int>{101, 201}));
}

// With no card left a tap opens a dialog instead of casting, and which dialog depends on the
// shells: 2 cards cost 30. With 10 shells it can only be closed; with 100 it offers the purchase,
// which leaves 70 shells and 2 cards.
TEST_F(Hud, PurchaseShortBoughtAndSpentBeforeTheAnswer) {
    auto frost = learn(201, 1, 0);
    learn(101, 1, 0);
    start();
    // Short of shells: the game stays stopped until "悲剧".
    user->coin = 10;
    hud->updateCoin();
    tapOn(*hud->slots()[1]->mc);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "30贝壳可购买 2 张魔法卡，您的贝壳不足，无法购买！");
    EXPECT_EQ(Alert::items()[0]->label1, "悲剧");
    EXPECT_FALSE(FrameManager::running());
    // Frames go on being drawn while the game clock is stopped, so this shows that the dialog does
    // not let the game resume by itself.
    frames(10);
    screenshot("hud-purchase-short");
    EXPECT_FALSE(FrameManager::running());
    Alert::items()[0]->action1();
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(FrameManager::running());

    // Enough: "确定" buys (shells and cards together), "取消" changes nothing.
    user->coin = 100;
    tapOn(*hud->slots()[1]->mc);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "花费 30贝壳 购买 2 张【魔法201】魔法卡么？");
    screenshot("hud-purchase-dialog");
    Alert::items()[0]->action2();
    EXPECT_EQ(user->coin, 100);
    tapOn(*hud->slots()[1]->mc);
    Alert::items()[0]->action1();
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(store->cardBuys, 1);
    EXPECT_EQ(user->coin, 70);
    EXPECT_EQ(frost->num, 2);
    EXPECT_EQ(hud->slots()[1]->num_txt->text(), "2");
    EXPECT_EQ(shown(*hud->coinNum()), 70);

    // Spent elsewhere before "确定": the dialog closes and nothing changes.
    frost->num = 0;
    tapOn(*hud->slots()[1]->mc);
    user->coin = 20;
    Alert::items()[0]->action1();
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(store->cardBuys, 1);  // not asked
    EXPECT_EQ(user->coin, 20);
    EXPECT_EQ(frost->num, 0);
}

// A dialog restores the clock to the state it found instead of simply starting it. Otherwise
// closing a purchase or a pause during a scripted talk would set the game running behind the talk.
TEST_F(Hud, ADialogOpenedUnderAStoppedClockLeavesItStopped) {
    learn(101, 1, 0);
    start();
    FrameManager::stop();  // a scripted talk
    tapOn(*hud->slots()[0]->mc);
    Alert::items()[0]->action2();
    EXPECT_FALSE(FrameManager::running());
    tapOn(*hud->stop_btn());
    // One item also proves that the purchase dialog closed before the pause dialog opened.
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "游戏已暂停");
    EXPECT_EQ(Alert::items()[0]->label2, "继续游戏");
    Alert::items()[0]->action2();
    EXPECT_FALSE(FrameManager::running());
    FrameManager::start();
    tapOn(*hud->stop_btn());
    EXPECT_FALSE(FrameManager::running());
    screenshot("hud-pause-dialog");
    Alert::items()[0]->action2();
    EXPECT_TRUE(FrameManager::running());
}

// The panel must return to the skin with its mask directly beneath it: the mask's child index plus
// one is the panel's. A mask placed higher would cover the panel.
TEST_F(Hud, TheSettingsAnswerShowsItsPanelMaskedOverTheStoppedGame) {
    auto skin = std::make_shared<rt::MovieClip>();
    stage().addChild(skin);
    MainUI::skin_mc = skin;
    auto clip = std::make_shared<rt::MovieClip>();
    skin->addChild(clip);
    ViewManager::setPanel = std::make_shared<SetPanel>(clip);
    // The clip is taken off again so that openSettings has to attach it itself; left in place, the
    // stage check would pass without it.
    skin->removeChild(clip);
    hud->openSettings();
    EXPECT_TRUE(clip->stage());
    EXPECT_FALSE(FrameManager::running());
    auto mask = PopManager::maskOf(clip.get());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), skin.get());
    EXPECT_EQ(skin->getChildIndex(mask.get()) + 1, skin->getChildIndex(clip.get()));
    // TearDown in this fixture does not clear the settings panel or the skin, so the test releases
    // these shared pointers itself.
    ViewManager::setPanel.reset();
    MainUI::resetForTests();
}

// Adds a user view inside a shifted field, so that the place where the tips land differs from the
// user's own coordinates. The field's offset turns (700, 500) into (500, 400); a flight that
// skipped the conversion would miss it.
struct Lives : Hud {
    std::shared_ptr<rt::Sprite> field = std::make_shared<rt::Sprite>();
    void SetUp() override {
        Hud::SetUp();
        ViewManager::userView = std::make_shared<UserView>();
        field->setX(-200), field->setY(-100);
        stage().addChild(field);
        field->addChild(ViewManager::userView);
        user->endX = 700, user->endY = 500;  // (500, 400) on the stage
        rt::Random::script({0.5});            // each tip flies 0.75 s
    }
};

// The last heart is the one lost. With 3 it leaves the list at once but stays on screen, shrinking
// from scale 2. With 1 it goes without shrinking, yet the tips and the relive still follow. With 0
// nothing happens.
TEST_F(Lives, LosingAHeartWithThreeOneAndNoLives) {
    const struct {
        int lives;
        size_t heartsAfter;
        bool shrinks, sequence;
    } cases[] = {{3, 2, true, true}, {1, 0, false, true}, {0, 0, false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.lives);
        user->currentHP = c.lives;
        start();
        ASSERT_EQ(hud->hearts().size(), size_t(c.lives));
        for (size_t i = 0; i < hud->hearts().size(); ++i) {
            EXPECT_EQ(hud->hearts()[i]->y(), 33);
            // Hearts are stacked in reverse: of three, the first has child index 2 and the last
            // has 0, so an earlier heart overlaps the one after it and all lie beneath the other
            // children.
            EXPECT_EQ(hud->mc()->getChildIndex(hud->hearts()[i].get()), int(hud->hearts().size() - 1 - i));
        }
        // Fetched before loseHP, because the heart is gone from the list afterwards while its clip
        // still has to be checked. With no lives there is no last element to read.
        auto last = c.lives ? hud->hearts().back() : nullptr;
        hud->loseHP();
        EXPECT_EQ(hud->hearts().size(), c.heartsAfter);
        if (last) {
            EXPECT_EQ(last->parent() != nullptr, c.shrinks);
            if (c.shrinks) {
                EXPECT_EQ(last->scaleX(), 2);
                frames(61);
                EXPECT_FALSE(last->parent());
            }
        }
        EXPECT_EQ(hud->loseHpTips()[0]->visible(), c.sequence);
        frames(100);
        EXPECT_EQ(relives, c.sequence ? 1 : 0);
        relives = 0;
    }
}

// Times the sequence from both sides: no relive after 2.47 s of play and exactly one after 2.67 s.
// The tips are all visible from the first frame but pop up in turn, so the last is still at scale
// 0 then.
TEST_F(Lives, TheReliveComesAt2point6SecondsFrozenWhileStopped) {
    start();
    hud->loseHP();
    frames(1);
    for (auto& tip : hud->loseHpTips()) EXPECT_TRUE(tip->visible());
    EXPECT_EQ(hud->loseHpTips()[7]->scaleX(), 0);
    frames(30);  // 1 s: the first tips have popped
    EXPECT_EQ(hud->loseHpTips()[0]->scaleX(), 1);
    screenshot("hud-lose-heart-popped");
    // Stopped mid-sequence: nothing moves, no relive.
    FrameManager::stop();
    const double held = hud->loseHpTips()[6]->scaleX();
    // 200 frames are more than 6 s, far beyond the 2.6 s of the whole sequence. They do not count
    // as play, and the sequence goes on from where it stood.
    frames(200);
    EXPECT_EQ(hud->loseHpTips()[6]->scaleX(), held);
    EXPECT_EQ(relives, 0);
    FrameManager::start();
    frames(24);  // 1.8 s of play: flying
    screenshot("hud-lose-heart-flying");
    frames(20);  // 2.47 s
    EXPECT_EQ(relives, 0);
    EXPECT_NEAR(hud->loseHpTips()[3]->x(), 500, 1);
    EXPECT_NEAR(hud->loseHpTips()[3]->y(), 400, 1);
    frames(6);  // 2.67 s
    EXPECT_EQ(relives, 1);
    for (auto& tip : hud->loseHpTips()) EXPECT_FALSE(tip->visible());
}

// The relive is due 2.6 s after the loss, so each part waits well beyond that before checking for
// none. The third part leaves the view attached, so there it is the new start that must cancel the
// sequence.
TEST_F(Lives, NoReliveOnceTheViewIsDetachedOrTheLevelLeft) {
    // Detached before the tips fly: no flight, no relive.
    start();
    hud->loseHP();
    frames(10);
    ViewManager::userView->removeFromParent();
    frames(100);
    EXPECT_EQ(relives, 0);
    // Detached while the relive is due.
    field->addChild(ViewManager::userView);
    start();
    // The death before this never finished, so its tips were still around; starting a level has to
    // hide them.
    EXPECT_FALSE(hud->loseHpTips()[0]->visible());
    hud->loseHP();
    // At about 1.8 s the tips are in flight and the relive is still to come.
    frames(55);
    ViewManager::userView->removeFromParent();
    frames(50);
    EXPECT_EQ(relives, 0);
    // A new level while the relive is due: nothing of the old death reaches it.
    field->addChild(ViewManager::userView);
    start();
    hud->loseHP();
    frames(55);
    start();
    frames(50);
    EXPECT_EQ(relives, 0);
    for (auto& tip : hud->loseHpTips()) EXPECT_FALSE(tip->visible());
}

// A shell is added to the user's coins when it lands, not when it takes off: 5 becomes 6 after the
// flight. The time bonus flies alongside but is not counted among the flying coins.
TEST_F(Hud, FlyingShellsCreditOnArrivalAndNeverOnceRemoved) {
    start(1);
    user->coin = 5;
    hud->updateCoin();
    auto shell = SymbolSource::make("coinIcon1_mc");
    shell->setScale(0.3);
    hud->addCoin(shell, 600, 500);
    hud->addTime(300, 400);
    EXPECT_EQ(hud->coinsFlying(), 1u);
    frames(10);
    screenshot("hud-boss-level-flights");
    frames(25);
    EXPECT_EQ(user->coin, 6);
    EXPECT_EQ(shown(*hud->coinNum()), 6);
    EXPECT_FALSE(shell->parent());
    // Removed in flight: none credited, none arrives later.
    for (int i = 0; i < 3; ++i) hud->addCoin(SymbolSource::make("coinIcon1_mc"), 600, 500);
    frames(5);
    // Removing the shells must also end their flights; one left running would still add a coin on
    // landing, and the 60 frames below leave time for it.
    hud->removeAllCoinIcon();
    EXPECT_EQ(hud->coinsFlying(), 0u);
    frames(60);
    EXPECT_EQ(user->coin, 6);
}

// The boss level comes first, so no heads can be left over from a common level. Heads are indexed
// from 0: a common level starts with the first one lit, and progress level 2 lights index 1.
TEST_F(Hud, TheBossLevelHidesTheProgressAndLoadsNoHeads) {
    start(1);
    EXPECT_FALSE(hud->progress_mc()->visible());
    for (auto& loader : hud->headLoaders()) EXPECT_FALSE(loader->content());
    start(0);
    EXPECT_TRUE(hud->progress_mc()->visible());
    EXPECT_TRUE(hud->headLit(0));
    EXPECT_FALSE(hud->headLit(1));
    hud->setProgressLevel(2);
    EXPECT_TRUE(hud->headLit(1));
}

TEST_F(Hud, ProgressMarksAndAZeroTotal) {
    start(0);
    const double barX = 0, full = hud->barInitWidth();
    ASSERT_GT(full, 0);
    auto mark1 = hud->progress_mc()->getChildByName("scoreIcon1_mc");
    EXPECT_NEAR(mark1->x(), barX + full / 3, 1e-9);
    hud->setProgress(150, 300);
    EXPECT_EQ(hud->barTargetWidth(), full / 2);
    // Shells aim at the bar's end as it is drawn now, plus 20, not at the width it is moving to.
    // At the first call that width is still 0; once the bar has moved, the same call gives full /
    // 2 + 20.
    EXPECT_EQ(hud->coinEndX, int32_t(hud->progress_mc()->x() + 20));  // the bar had not moved yet
    frames(10);
    hud->setProgress(150, 300);
    EXPECT_EQ(hud->coinEndX, int32_t(hud->progress_mc()->x() + full / 2 + 20));
    // A level whose total is 0: the marks at the bar's start, the bar left empty.
    hud->setPassVO(level(0, 0), "");
    EXPECT_EQ(mark1->x(), barX);
    hud->setProgress(10, 0);
    frames(10);
    EXPECT_EQ(hud->progress_mc()->getChildByName("mask_mc")->width(), 0);
}

// While the panel is off the stage updateCoin leaves the digits as they are: the counter still
// reads 120 although the user has 99. Starting the next level redraws it, so the change is late
// but not lost.
TEST_F(Hud, TheShellCounterOffTheStageWaitsForTheNextLevel) {
    start();
    EXPECT_EQ(shown(*hud->coinNum()), 120);
    EXPECT_EQ(shown(*hud->moneyNum()), 3456);
    hud->mc()->removeFromParent();
    user->coin = 99;
    hud->updateCoin();
    EXPECT_EQ(shown(*hud->coinNum()), 120);
    stage().addChild(hud->mc());
    start();
    EXPECT_EQ(shown(*hud->coinNum()), 99);
}

// Six magics are learnt for five slots, so 103 sits in slot 3 and 105 has none. The card for 103
// is counted by the end of its flight, while the one for 105 is never put on the stage and is
// counted within the call.
TEST_F(Hud, ACardFliesToItsSlotAndACardWithoutOneCountsAtOnce) {
    for (int id : {101, 201, 301, 103, 104, 105}) learn(id, 1, 1);
    start(0, "101/201/301/103/104/105");
    auto card = SymbolSource::make("skillIcon103");
    ASSERT_TRUE(card);
    // The panel finds the magic through this property on the card, so it has to be set before the
    // card is handed over.
    card->setProperty("skillID", int32_t(103));
    hud->setSkillCardPostion(card, 400, 400);
    EXPECT_TRUE(card->parent());
    frames(20);
    screenshot("hud-card-in-flight");
    frames(30);
    EXPECT_FALSE(card->parent());
    EXPECT_EQ(user->skillList.searchItemOf("displayID", 103)->num, 2);
    EXPECT_EQ(hud->slots()[3]->num_txt->text(), "2");
    auto extra = SymbolSource::make("skillIcon105");
    extra->setProperty("skillID", int32_t(105));
    hud->setSkillCardPostion(extra, 400, 400);
    EXPECT_FALSE(extra->parent());
    EXPECT_EQ(user->skillList.searchItemOf("displayID", 105)->num, 2);
}

TEST_F(Hud, ScreenOfACommonLevelHud) {
    for (int id : {101, 201, 301, 103, 104}) learn(id, 1, 3);
    user->currentHP = 10;
    start(0, "101/201/301/103/104");
    hud->setTime(135);
    hud->setProgress(140, 300);
    hud->setProgressLevel(2);
    frames(12);
    hud->setTimeWarning(8);
    frames(12);
    screenshot("hud-common-level");
    // The warning's digit stays about where it started as it grows: its middle moves little.
    const rt::Rectangle r = hud->timeNum()->items()[0]->getBounds(nullptr);
    // The clip moves left as it grows so that the digit seems to stay put. A point 12 into the
    // clip lies at 550 + 12 = 562 at scale 1, and at 490 + 12 * 6 = 562 at the end with scale 6.
    EXPECT_NEAR(r.x + r.width / 2, 562, 40);
}

}  // namespace
