// The pets tab on the generated skin: tabs, arrows, dots and closing by the number of pets; the slots'
// bars and buttons on the wall clock; harvests that each wait for their own pet's answer; the bubble.
// Screens go to screens/pets-*.png.
#include "PagesFixture.h"

#include "runtime/display/Bitmap.h"
#include "view/ui/component/TalkTipView.h"

namespace {

using pages::PagesTest;

struct PetsPage : PagesTest {
    std::shared_ptr<PetContentItem> slot(int j) { return panel->slots()[size_t(j)]; }
    UserPetVO& pet(int i) { return *user().petList.proxyArray.at(size_t(i)); }
    bool onScreen(const rt::DisplayObjectPtr& o) { return o->stage() && o->visible(); }
    // The pet made due: its interval has passed.
    void makeDue(int i, int makeType) {
        pet(i).makeType = makeType;
        pet(i).makeCoinTime = ago(pet(i).level * MINUTE);
        panel->updateView();
    }
};

TEST_F(PetsPage, TabsArrowsDotsAndClosingFollowTheNumberOfPets) {
    struct Case {
        int pets;
        bool opens;   // the pet tab opens (else the alert)
        size_t dots;
        bool nextOn;
        bool pointer;  // the first-pet pointer
        bool toMap;    // closing from the pet tab goes to the level map
    } cases[] = {{0, false, 0, false, false, false}, {1, true, 1, false, true, true},
                 {4, true, 1, false, false, false}, {5, true, 2, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pets);
        load(c.pets);
        panel->showSkillPanel();
        show();
        panel->showPetPanel();
        EXPECT_EQ(panel->petTabShown(), c.opens);
        EXPECT_EQ(Alert::items().size(), c.opens ? 0u : 1u);
        if (!c.opens) {
            EXPECT_EQ(Alert::items()[0]->html, PetListPanel::NO_PETS);
            Alert::removeAlert();
        }
        EXPECT_EQ(panel->petDots().size(), c.dots);
        if (c.opens) {
            EXPECT_EQ(panel->next_btn->mouseEnabled(), c.nextOn);
            EXPECT_NEAR(panel->next_btn->alpha(), c.nextOn ? 1 : 0.3, 0.01);
            EXPECT_FALSE(panel->pre_btn->mouseEnabled());
        }
        EXPECT_EQ(ViewManager::handlerTipView->stage() != nullptr, c.pointer);
        press(panel->close_btn);
        EXPECT_FALSE(panel->mc()->stage());
        EXPECT_EQ(ViewManager::passEnterPanel->mc()->stage() != nullptr, c.toMap);
        EXPECT_EQ(ViewManager::mainPanel->mc()->stage() != nullptr, !c.toMap);
        EXPECT_FALSE(ViewManager::handlerTipView->stage());
        ViewManager::passEnterPanel->mc()->removeFromParent();
        ViewManager::mainPanel->mc()->removeFromParent();
    }
}

TEST_F(PetsPage, TheNextArrowPagesToTheFifthPetAndTheSlotsPastTheEndHide) {
    load(5);
    show();
    panel->showPetPanel();
    press(panel->next_btn);
    EXPECT_EQ(panel->curPage(), 2);
    EXPECT_EQ(slot(0)->pet(), user().petList.proxyArray[4]);
    for (int j = 1; j < 4; ++j) EXPECT_FALSE(slot(j)->mc()->visible());
    EXPECT_TRUE(panel->pre_btn->mouseEnabled());
    EXPECT_FALSE(panel->next_btn->mouseEnabled());
    frames(20);
    auto icon = [&](int d) { return panel->petDots()[size_t(d)]->getChildByName("icon_mc")->scaleX(); };
    EXPECT_EQ(icon(0), 0);
    EXPECT_EQ(icon(1), 1);
    press(panel->petDots()[0]);  // a dot pages too
    EXPECT_EQ(panel->curPage(), 1);
    // Shown again, the screen keeps the page and lights its dot.
    panel->setVisible(false);
    show();
    EXPECT_EQ(panel->curPage(), 1);
}

TEST_F(PetsPage, ASlotShowsItsBarOnTheWallClockAndItsButtonWhenDue) {
    load(4);
    show();
    panel->showPetPanel();
    auto s = slot(0);
    EXPECT_NEAR(s->production().ratio, 0.5, 1e-3);  // caught 30 s ago at level 1
    EXPECT_TRUE(s->progress_mc->visible());
    EXPECT_FALSE(s->getMoney_btn->visible());
    clock->setEpoch(clock->epochMillis() - clock->millis() + 30'000);  // the wall clock 30 s on
    frames(10);  // the slot's own refresh
    EXPECT_TRUE(s->production().due);
    EXPECT_TRUE(s->getMoney_btn->visible());
    EXPECT_FALSE(s->level_txt->visible());
    // The clock set back: an empty bar, never a negative one.
    clock->setEpoch(clock->epochMillis() - clock->millis() - 3 * 3600'000);
    frames(10);
    EXPECT_EQ(s->bar_mc->width(), 0);
    EXPECT_FALSE(s->production().due);
}

TEST_F(PetsPage, HarvestsRaiseThePetAndPayWithTheNewLevel) {
    struct Case {
        int level, makeType, makeCoinNum, newLevel, coin, money;
        const char* sound;
    } cases[] = {{3, 0, 20, 4, 80, 0, "getCoinSound"}, {9, 1, 20, 10, 0, 10, "getMoneySound"}, {10, 1, 20, 10, 0, 10, "getMoneySound"}};
    load(1);
    show();
    panel->showPetPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        pet(0).level = c.level;
        pet(0).makeCoinNum = c.makeCoinNum;
        makeDue(0, c.makeType);
        const int coin = user().coin, money = user().money;
        const size_t sounds = sound->count(c.sound);
        auto button = c.makeType == 1 ? slot(0)->getMoney_btn : slot(0)->getCoin_btn;
        ASSERT_TRUE(onScreen(button));
        press(button);  // the button and the slot under it: one harvest
        EXPECT_EQ(store->harvests, &c - cases + 1);
        frames(2);
        EXPECT_EQ(pet(0).level, c.newLevel);
        EXPECT_EQ(user().coin - coin, c.coin);
        EXPECT_EQ(user().money - money, c.money);
        EXPECT_EQ(sound->count(c.sound), sounds + 1);
        EXPECT_EQ(slot(0)->level_txt->text(), c.newLevel < 10 ? "LV " + std::to_string(c.newLevel) : "MAX");
        frames(40);
    }
}

TEST_F(PetsPage, EachSlotWaitsForItsOwnPetsAnswerEvenRepaged) {
    load(5);
    show();
    panel->showPetPanel();
    store->mode = pages::FakeStore::Mode::Defer;
    makeDue(0, 0);
    makeDue(1, 1);
    press(slot(0)->getCoin_btn);
    press(slot(1)->getMoney_btn);
    EXPECT_TRUE(slot(0)->waiting() && slot(1)->waiting());
    ASSERT_EQ(store->held.size(), 2u);
    store->held[1]();  // the second pet's answer first
    EXPECT_TRUE(slot(0)->waiting());
    EXPECT_FALSE(slot(1)->waiting());
    EXPECT_EQ(sound->count("getMoneySound"), 1u);
    EXPECT_EQ(sound->count("getCoinSound"), 0u);
    press(panel->next_btn);  // slot 0 now shows the fifth pet
    frames(20);
    store->held[0]();
    EXPECT_FALSE(slot(0)->waiting());
    EXPECT_EQ(sound->count("getCoinSound"), 1u);
    EXPECT_EQ(slot(0)->pet(), user().petList.proxyArray[4]);
    screenshot("pets-harvest-in-flight");
}

TEST_F(PetsPage, AFailedHarvestPaysNothingAndTheButtonComesBackAtTheNextRefresh) {
    load(1);
    show();
    panel->showPetPanel();
    store->mode = pages::FakeStore::Mode::Fail;
    makeDue(0, 1);
    const int money = user().money;
    press(slot(0)->getMoney_btn);
    EXPECT_EQ(user().money, money);
    EXPECT_FALSE(slot(0)->waiting());
    frames(10);
    EXPECT_TRUE(slot(0)->getMoney_btn->visible());
    EXPECT_EQ(sound->count("getMoneySound"), 0u);
}

TEST_F(PetsPage, TheBubbleTellsTheTimeLeftAndTheScreenShowsEachState) {
    load(4);
    pet(1).level = 3;
    pet(2).level = 10;
    show();
    panel->showPetPanel();
    makeDue(1, 1);  // due gold
    makeDue(3, 0);  // due shells; the first is halfway, the third at the top
    // Harvested on a whole second, and the wall clock put 2 min 5.7 s before it is due.
    const int64_t made = now() / 1000 * 1000 - 5 * MINUTE;
    pet(2).makeCoinTime = DateTextUtil::format(made, 480);
    clock->setEpoch(made + 10 * MINUTE - 125'700 - clock->millis());
    pet(0).makeCoinTime = ago(30'000);
    panel->updateView();
    press(slot(2)->mc());
    frames(8);
    auto bubble = slot(2)->talkTip();
    ASSERT_TRUE(bubble && bubble->stage());
    EXPECT_EQ(bubble->text_txt->text(), "主人，还有：0 小时 2 分 5 秒 我就会【生产】了！");
    EXPECT_EQ(slot(2)->level_txt->text(), "MAX");
    screenshot("pets-tab");
}

}  // namespace
