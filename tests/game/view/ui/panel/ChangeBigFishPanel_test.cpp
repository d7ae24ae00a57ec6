// The transform offer on the generated skin: the two variants, use with and without cards, the
// purchase of five cards, the big fish of the player's sex, the pop-in's lock, and the mini button as
// the scene makes it. Screens go to screens/dialog-transform-*.png.
#include "game/view/ui/panel/DialogFixture.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanelEvent.h"

namespace {

// Display frames stepped after showPanel before a test taps. A tap at frame 10 is still ignored
// and one at frame 16 is taken, so a smaller number could land in the lock.
constexpr int POP_FRAMES = 16;

// The listeners append the type of every answer to `heard` in order of arrival, so one vector
// comparison checks both which answers came and in what order.
struct TransformOffer : dialogtest::DialogTest {
    std::vector<std::string> heard;
    ChangeBigFishPanel& offer() { return *ViewManager::changeBigFishPanel; }
    bool masked() { return PopManager::maskOf(offer().mc().get()) != nullptr; }
    void SetUp() override {
        DialogTest::SetUp();
        // The tips get the stage as their container before a test can raise one, which the
        // successful purchase does.
        TextTipManager::init(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(stage().shared_from_this()));
        for (const std::string* t : {&ChangeBigFishPanelEvent::FREE_USE_CHANGE_BIG,
                                     &ChangeBigFishPanelEvent::USE_CHANGE_BIG, &ChangeBigFishPanelEvent::CANCEL_CHANGE_BIG})
            offer().addEventListener(*t, nullptr, t, [this](rt::Event& e) { heard.push_back(e.type()); });
    }
    // Returns with the pop-in over and the panel ready for taps. The game clock stays stopped, so
    // what moves the panel here has to run on display frames.
    void show(bool free, int cards) {
        FrameManager::stop();  // as the scene does first
        offer().showPanel(free, cards);
        frames(POP_FRAMES);
    }
    // Answers the purchase question with its first button.
    void buy() {
        // The assert guards the index below it. A failed ASSERT leaves only this helper, so the
        // calling test still runs its own checks afterwards.
        ASSERT_EQ(Alert::items().size(), 1u);
        EXPECT_EQ(Alert::items()[0]->tip_txt->text(), ChangeBigFishPanel::BUY_QUESTION);
        answerAlert("确定");
    }
};

TEST_F(TransformOffer, TheVariantsShowTheirOwnButtonsAndCaptionsAndAlwaysTheMask) {
    show(false, 3);
    EXPECT_TRUE(masked());
    EXPECT_EQ(offer().numTip_txt->text(), "变身卡数量  X 3");
    for (auto* o : {offer().use_btn.get(), offer().cancel_btn.get(), offer().useCardTip_mc.get()}) EXPECT_TRUE(o->visible());
    EXPECT_TRUE(offer().numTip_txt->visible());
    for (auto* o : {offer().freeUse_btn.get(), offer().freeUseTip_mc.get()}) EXPECT_FALSE(o->visible());
    // Both taps go to the same showing, which works only because an answer neither closes nor
    // locks the offer.
    tapOn(offer().use_btn);
    tapOn(offer().cancel_btn);

    // Shown over the still open card variant, without closePanel between, so the switch has to
    // hide the caption and buttons that were visible a moment ago.
    show(true, 0);
    EXPECT_TRUE(masked());
    EXPECT_FALSE(offer().numTip_txt->visible());
    for (auto* o : {offer().use_btn.get(), offer().cancel_btn.get(), offer().useCardTip_mc.get()}) EXPECT_FALSE(o->visible());
    tapOn(offer().freeUse_btn);
    // The order follows the three taps. The literals also pin the string values behind the event
    // constants.
    EXPECT_EQ(heard, (std::vector<std::string>{"useChangeBig", "cancelChangeBig", "freeUseChangeBig"}));
    EXPECT_TRUE(attached(offer()));  // never closed by itself
    offer().closePanel();
    EXPECT_FALSE(attached(offer()));
    EXPECT_FALSE(masked());
}

TEST_F(TransformOffer, UseWithNoCardAsksToBuyAndCancelChangesNothing) {
    // More than the 150 that five cards cost, so the unchanged 500 at the end is due to the cancel
    // and not to a lack of gold.
    user->money = 500;
    show(false, 0);
    EXPECT_EQ(offer().numTip_txt->text(), "变身卡数量  X 0");
    tapOn(offer().use_btn);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(Alert::items().size(), 1u);
    answerAlert("取消");
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(user->money, 500);
    EXPECT_EQ(offer().cardNum(), 0);
}

// The two cases sit on either side of the price. With 150 gold the player ends with 0 gold and 5
// cards; with 149 both numbers stay as they were and a second alert says so.
TEST_F(TransformOffer, BuyingFiveCardsWith150GoldAndFailingWith149) {
    const struct {
        int money;
        bool bought;
    } cases[] = {{150, true}, {149, false}};
    seaBehind();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        // Both cases share one player and one panel, so gold, cards and heard events are set
        // afresh before the show.
        user->money = c.money;
        user->topLevelCardNum = 0;
        heard.clear();
        // Puts 876543 into the gold counter. A purchase redraws it as 0, which differs from the
        // mark, while a refused one leaves the mark standing.
        markHudMoney();
        show(false, 0);
        tapOn(offer().use_btn);
        buy();
        EXPECT_EQ(user->money, c.bought ? 0 : c.money);
        EXPECT_EQ(user->topLevelCardNum, c.bought ? 5 : 0);
        EXPECT_EQ(offer().cardNum(), c.bought ? 5 : 0);
        EXPECT_EQ(offer().numTip_txt->text(), c.bought ? "变身卡数量  X 5" : "变身卡数量  X 0");
        EXPECT_EQ(hudMoneyRedrawn(), c.bought);
        EXPECT_EQ(TextTipManager::_tfBpArray.length(), c.bought ? 1u : 0u);
        if (c.bought) {
            EXPECT_TRUE(Alert::items().empty());
            screenshot("dialog-transform-bought");
            tapOn(offer().use_btn);  // now a card is there to use
            EXPECT_EQ(heard, std::vector<std::string>{"useChangeBig"});
            EXPECT_EQ(user->topLevelCardNum, 5);  // the scene spends it
        } else {
            // Exactly one alert means the question has gone and the no-money message has taken its
            // place.
            ASSERT_EQ(Alert::items().size(), 1u);
            EXPECT_EQ(Alert::items()[0]->tip_txt->text(), ChangeBigFishPanel::NO_MONEY_TIP);
            answerAlert("悲剧");
            EXPECT_TRUE(Alert::items().empty());
        }
        EXPECT_TRUE(attached(offer()));
        frames(70);  // the tip goes
        // Clears the tip list between cases, because the second case expects a length of 0 after
        // the first one raised a tip.
        TextTipManager::resetForTests();
    }
}

TEST_F(TransformOffer, OnlyTheBigFishOfThePlayersSexStaysAcrossShows) {
    // Copies of the pointers keep both pictures alive after the panel has detached them, so their
    // parent can still be asked for.
    auto boy = offer().boy_mc, girl = offer().girl_mc;
    user->sex = 1;
    show(false, 1);
    EXPECT_EQ(boy->parent(), offer().mc().get());
    EXPECT_EQ(girl->parent(), nullptr);
    user->sex = 0;  // a picture once gone is not brought back
    show(false, 1);
    EXPECT_EQ(boy->parent(), nullptr);
    EXPECT_EQ(girl->parent(), nullptr);
}

TEST_F(TransformOffer, NoTapDuringThePopInAndShowingAgainUndoesTheMiniButton) {
    FrameManager::stop();
    offer().showPanel(false, 2);
    // Ten of the sixteen frames: the tap falls inside the pop-in. The six frames further down
    // complete it, and the same tap then counts.
    frames(10);
    tapOn(offer().cancel_btn);
    EXPECT_TRUE(heard.empty());
    frames(6);
    tapOn(offer().cancel_btn);
    EXPECT_EQ(heard.size(), 1u);
    // The scene's mini button: the still-shown offer shrunk into the corner.
    PopManager::remove(offer().mc().get());
    // The shrunken state is set by hand after the mask has been taken off. The next showPanel must
    // bring x from 980 back to 512 and the scale from 0.15 back to 1.
    offer().mc()->setScaleX(0.15), offer().mc()->setScaleY(0.15);
    offer().mc()->setX(980), offer().mc()->setY(700);
    offer().showPanel(false, 2);
    frames(POP_FRAMES);
    EXPECT_DOUBLE_EQ(offer().mc()->x(), 512);
    EXPECT_DOUBLE_EQ(offer().mc()->scaleX(), 1);
}

TEST_F(TransformOffer, Screens) {
    seaBehind();
    user->sex = 1;
    show(false, 0);
    screenshot("dialog-transform-no-cards");
    // Closed first so that the free variant is captured from a fresh showing.
    offer().closePanel();
    show(true, 0);
    screenshot("dialog-transform-free");
    // The mini button over the field, as the scene leaves it after an answer.
    PopManager::remove(offer().mc().get());
    offer().mc()->setScaleX(0.15), offer().mc()->setScaleY(0.15);
    offer().mc()->setX(980), offer().mc()->setY(700);
    frames(1);
    screenshot("dialog-transform-mini");
}

}  // namespace
