// The level map on the built skin, art, pictures and workbook: the start sea, each button's look and
// its one armed tap, boss heads and nets, the portals with the sea gift and the adverts, the sea
// backgrounds, the close button.
#include <gtest/gtest.h>

#include "game/view/ui/panel/MapFixture.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"

namespace kpt {
namespace {

using MapPanelTest = MapTest;

// Whole-number division by thirteen, held at the last sea: 25 gives 1, 26 gives 2, and 75 would
// give 5 but stays at 4. A sea has twelve levels, so with 12 cleared the map still opens at sea 0,
// though the next level lies in sea 1.
TEST_F(MapPanelTest, TheStartSeaIsTheClearedCountOverThirteen) {
    const std::pair<int, int> cases[] = {{0, 0}, {12, 0}, {13, 1}, {24, 1}, {25, 1}, {26, 2}, {60, 4}, {75, 4}};
    for (auto [cleared, sea] : cases) {
        clear(cleared);
        map().setUserData(user);
        EXPECT_EQ(map().curSea(), sea) << cleared;
    }
}

TEST_F(MapPanelTest, AFirstRunShowsLevelOneCurrentAndTheRestLocked) {
    openMap(0);
    // Lets pictures arrive and running movements finish before the looks are checked.
    for (int i = 0; i < 30; ++i) frames();
    const auto& b = map().buttons();
    ASSERT_TRUE(b[0] && b[2]);
    EXPECT_TRUE(std::dynamic_pointer_cast<BossPassBtn>(b[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<CommonPassBtn>(b[0]));
    // The current level: marker playing, the briefing tap only.
    EXPECT_TRUE(b[0]->curTip_mc->visible());
    EXPECT_TRUE(b[0]->curTip_mc->isPlaying());
    EXPECT_TRUE(b[0]->briefingTapArmed());
    EXPECT_FALSE(b[0]->cardTapArmed());
    EXPECT_EQ(std::static_pointer_cast<CommonPassBtn>(b[0])->text_txt->text(), "1");
    // Locked buttons are shut twice over: the mouse is off, and neither of the two taps is armed.
    for (int i = 1; i < 12; ++i) {
        EXPECT_FALSE(b[i]->mc()->mouseEnabled()) << i;
        EXPECT_FALSE(b[i]->cardTapArmed() || b[i]->briefingTapArmed()) << i;
        EXPECT_FALSE(b[i]->curTip_mc->visible()) << i;
        for (const auto& star : b[i]->stars) EXPECT_FALSE(star->visible()) << i;
    }
    // Locked levels are darkened by scaling their colours: a common button to half, a boss button
    // to 0.7.
    EXPECT_DOUBLE_EQ(b[1]->bg_mc->colorTransform().redMultiplier, 0.5);
    auto boss = std::static_pointer_cast<BossPassBtn>(b[2]);
    EXPECT_DOUBLE_EQ(boss->bg_mc->colorTransform().redMultiplier, 0.7);
    EXPECT_DOUBLE_EQ(boss->headIcon_mc->colorTransform().redMultiplier, 0);  // a black silhouette
    EXPECT_FALSE(boss->net_mc->visible());
    // Sea 0: no way back; the gate onward shows sea 1; the title sea 0.
    EXPECT_FALSE(map().preSea_mc->visible());
    EXPECT_TRUE(map().nextSea_mc->visible());
    // Clip frames count from 1 and seas from 0, so the gate to sea 1 stands on frame 2 and the
    // title of sea 0 on frame 1.
    EXPECT_EQ(map().nextSea_mc->currentFrame(), 2);
    EXPECT_EQ(map().seaTip_mc->currentFrame(), 1);
    EXPECT_FALSE(map().nextSea_mc->getChildByNameAs<rt::MovieClip>("movie_mc") == nullptr);
    screenshot("map-sea0-first-run");
}

TEST_F(MapPanelTest, FiveClearedShowStarsBadgesAndACurrentBoss) {
    clear(5);
    // Gives the speeds 1, 2, 3, 1, 2, so only index 2 reaches three stars and shows the badge.
    for (int k = 0; k < 5; ++k) user->passList.proxyArray[k]->speedLevel = k % 3 + 1;
    addPet(2);
    // Done by hand because openMap would rebuild the list and lose the speeds set above.
    map().setUserData(user);
    MainUI::setEnterPassMode();
    for (int i = 0; i < 30; ++i) frames();
    const auto& b = map().buttons();
    for (int k = 0; k < 5; ++k) {
        const int speed = k % 3 + 1;
        EXPECT_TRUE(b[k]->cardTapArmed()) << k;
        EXPECT_FALSE(b[k]->briefingTapArmed()) << k;
        EXPECT_EQ(b[k]->levelTopTip_mc->visible(), speed == 3) << k;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(b[k]->stars[s]->visible(), s < speed) << k;
        EXPECT_DOUBLE_EQ(b[k]->bg_mc->colorTransform().redMultiplier, 1) << k;
    }
    auto caught = std::static_pointer_cast<BossPassBtn>(b[2]);
    // The net appears because the player owns pet 2, whose number is the same as this level's ID.
    EXPECT_TRUE(caught->net_mc->visible());
    ASSERT_TRUE(caught->head());
    EXPECT_DOUBLE_EQ(caught->head()->scaleX(), 0.6);
    // Centres the head on its holder's origin using the scaled width: a head 60 wide would stand
    // at -30.
    EXPECT_DOUBLE_EQ(caught->head()->x(), -caught->head()->width() / 2);
    // Level 6, a boss level, is the current one: its head in full colour.
    auto current = std::static_pointer_cast<BossPassBtn>(b[5]);
    EXPECT_TRUE(current->briefingTapArmed());
    EXPECT_DOUBLE_EQ(current->headIcon_mc->colorTransform().redMultiplier, 1);
    EXPECT_TRUE(current->curTip_mc->visible());
    auto locked = std::static_pointer_cast<BossPassBtn>(b[8]);
    EXPECT_DOUBLE_EQ(locked->headIcon_mc->colorTransform().redMultiplier, 0);
    screenshot("map-sea0-five-cleared");

    // The card from a cleared button, the briefing from the current one; one tap each.
    tapOn(*b[1]->enter_btn);
    EXPECT_TRUE(onScreen(card()));
    // The very record from the player's list, not a copy, since the pointers are compared.
    EXPECT_EQ(card().vo(), user->passList.proxyArray[1]);
    EXPECT_FALSE(onScreen(briefing()));
    EXPECT_EQ(sound->count("btnClickSound"), 1u);
    // Put away first, so the card cannot lie over the next button and take its tap.
    card().setVisible(false);
    tapOn(*b[5]->enter_btn);
    EXPECT_TRUE(onScreen(briefing()));
    ASSERT_TRUE(briefing().config());
    EXPECT_EQ(briefing().config()->itemID, 5);
    EXPECT_FALSE(onScreen(card()));
    // A locked button takes no tap.
    briefing().setVisible(false);
    tapOn(*b[7]->enter_btn);
    EXPECT_FALSE(onScreen(briefing()) || onScreen(card()));
}

// Heads load while the player may already have paged on. A button must end up with the head of the
// level it shows now, even when a request for another sea's level is still on its way.
TEST_F(MapPanelTest, BossHeadsComeFromTheRoleFilesBaseNameAndNeverLandLate) {
    auto boss = ModelManager::configProxy()->buildBossVO(2);
    ASSERT_TRUE(boss && boss->file);
    // Takes what lies between the last slash and the first dot after it: a path such as a/b/fish.x
    // gives "fish".
    std::string base = boss->file->substr(boss->file->rfind('/') + 1);
    base = base.substr(0, base.find('.'));
    EXPECT_EQ(BossPassBtn::headPathOf(2), "pic/monsterHead/" + base + ".png");
    // A level without a boss entry gives an empty path.
    EXPECT_EQ(BossPassBtn::headPathOf(4000), "");

    // With 24 cleared the map opens at sea 1, since 24 / 13 is 1.
    clear(24);
    user->openSea = 5;
    map().setUserData(user);  // sea 1
    MainUI::setEnterPassMode();
    // Paging back before the heads of sea 1 arrive: only sea 0's heads land.
    tapOn(*map().preSea_mc);
    ASSERT_EQ(map().curSea(), 0);
    for (int i = 0; i < 30; ++i) frames();
    auto b2 = std::static_pointer_cast<BossPassBtn>(map().buttons()[2]);
    EXPECT_EQ(b2->headUrl(), BossPassBtn::headPathOf(2));
    // A head that landed late would sit here as a second child, or in place of the right one,
    // which the pixels below tell apart.
    EXPECT_EQ(b2->headIcon_mc->numChildren(), 1);
    // The head shown is level 3's boss, pixel for pixel.
    auto own = std::make_shared<MyLoader>();
    own->goLoad(BossPassBtn::headPathOf(2));
    auto other = std::make_shared<MyLoader>();
    // ID 14 belongs to the same button one sea further on: 12 + 2. Its head was requested first,
    // so it is the one that could land late.
    other->goLoad(BossPassBtn::headPathOf(14));
    for (int i = 0; i < 30; ++i) frames();
    auto shown = std::static_pointer_cast<rt::Bitmap>(b2->head())->bitmapData();
    auto mine = std::static_pointer_cast<rt::Bitmap>(own->content())->bitmapData();
    auto theirs = std::static_pointer_cast<rt::Bitmap>(other->content())->bitmapData();
    ASSERT_TRUE(shown && mine && theirs);
    // Sizes are compared first, so the pixel loop stays inside both pictures.
    auto differs = [](const rt::BitmapData& a, const rt::BitmapData& b) {
        if (a.width() != b.width() || a.height() != b.height()) return true;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return true;
        return false;
    };
    EXPECT_FALSE(differs(*shown, *mine));
    // Shows that the two heads really differ; otherwise the match above would prove nothing.
    EXPECT_TRUE(differs(*shown, *theirs));
}

TEST_F(MapPanelTest, ACaughtBossShowsItsNetWithoutARedraw) {
    openMap(3);
    auto b2 = std::static_pointer_cast<BossPassBtn>(map().buttons()[2]);
    EXPECT_FALSE(b2->net_mc->visible());
    // The pet joins the list before the event is sent, because the event carries no pet and the
    // button has to find it in the record.
    addPet(2);
    ModelManager::dataCenterProxy()->dispatchEvent(DataCenterProxyEvent::INSERT_PET_SUCCESS);
    EXPECT_TRUE(b2->net_mc->visible());
    auto b5 = std::static_pointer_cast<BossPassBtn>(map().buttons()[5]);
    EXPECT_FALSE(b5->net_mc->visible());
}

// Completing a sea pays 50 coins at the first step beyond it. That tap only opens a box and the
// map stays; closing the box pays the gift and still does not page. Only the following tap goes
// on.
TEST_F(MapPanelTest, TheFirstStepPastACompletedSeaPaysItsGiftOnce) {
    openMap(12);
    // A starting sum other than zero shows that the gift is added: 7 + 50 gives 57.
    user->money = 7;
    ASSERT_EQ(map().curSea(), 0);
    for (const auto& b : map().buttons()) EXPECT_FALSE(b->briefingTapArmed());  // no current level here
    tapOn(*map().nextSea_mc);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(map().curSea(), 0);
    screenshot("map-sea-gift");
    auto& box = *Alert::items().back();
    ASSERT_TRUE(box.tip_txt);
    EXPECT_EQ(box.tip_txt->text(), "首次进入第 1 海域可获赠50金币！");
    // The box may put its single button in any of three places, so the visible ones are counted
    // first and that one is tapped.
    int shown = 0;
    for (const auto& b : {box.leftBtn_mc, box.middleBtn_mc, box.rightBtn_mc})
        if (b && b->visible()) ++shown;
    ASSERT_EQ(shown, 1);
    for (const auto& b : {box.leftBtn_mc, box.middleBtn_mc, box.rightBtn_mc})
        if (b && b->visible()) {
            tapOn(*b->getChildByName("bg_mc"));
            // Stops after the tap, since it has closed the box and no further button should be
            // tried.
            break;
        }
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(user->money, 57);
    // The opened sea is noted in the record, which is what keeps the gift from being paid again.
    EXPECT_EQ(user->openSea, 1);
    EXPECT_EQ(map().curSea(), 0);
    // The next tap goes on, where level 13 is current.
    tapOn(*map().nextSea_mc);
    EXPECT_TRUE(Alert::items().empty());
    ASSERT_EQ(map().curSea(), 1);
    EXPECT_TRUE(map().buttons()[0]->briefingTapArmed());
    // The first button of sea 1 has ID 1 * 12 + 0.
    EXPECT_EQ(map().buttons()[0]->passID(), 12);
}

TEST_F(MapPanelTest, NoGiftInALockedSeaOrAfterTheGiftBag) {
    // With nothing cleared, sea 0 is not complete, so the tap pages on at once to a sea where all
    // buttons are shut.
    openMap(0);
    tapOn(*map().nextSea_mc);
    EXPECT_TRUE(Alert::items().empty());
    ASSERT_EQ(map().curSea(), 1);
    for (const auto& b : map().buttons()) EXPECT_FALSE(b->mc()->mouseEnabled());
    screenshot("map-locked-sea");

    // Opening again returns the map to sea 0. This time the sea is complete, but openSea is
    // already 5, beyond sea 1, so no gift is due. It is set after opening, so the map must read it
    // at the tap.
    openMap(12);
    user->openSea = 5;
    tapOn(*map().nextSea_mc);
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(map().curSea(), 1);
}

TEST_F(MapPanelTest, AdvertsComeOnlyBackAtTheFirstSeaAndIntoTheLast) {
    openMap(0);
    std::vector<int> shows;
    for (int i = 0; i < 4; ++i) {
        // One is ready before each tap, so a count that stands still means the map did not ask for
        // it.
        readyAdvert();
        tapOn(*map().nextSea_mc);
        shows.push_back(interstitials());
    }
    EXPECT_EQ(map().curSea(), 4);
    EXPECT_FALSE(map().nextSea_mc->visible());
    for (int i = 0; i < 4; ++i) {
        readyAdvert();
        tapOn(*map().preSea_mc);
        shows.push_back(interstitials());
    }
    // Running totals over eight taps. Going to seas 1, 2 and 3 adds none, and entering sea 4 makes
    // it 1. Coming back to 3, 2 and 1 adds none, and reaching sea 0 makes it 2.
    EXPECT_EQ(shows, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(sound->count("btnClickSound"), 8u);
}

TEST_F(MapPanelTest, EachSeaHasItsBackgroundShownAndHandedToTheLevel) {
    openMap(0);
    // The picture number for each sea, in order. Seas 0 and 4 share picture 3, so the numbers do
    // not simply follow the seas.
    const int pictures[] = {3, 1, 0, 2, 3};
    for (int s = 0; s < 5; ++s) {
        ASSERT_EQ(map().curSea(), s);
        ASSERT_TRUE(map().sceneBD());
        EXPECT_EQ(map().sceneBD()->getPixel32(10, 10), SEA_COLOURS[pictures[s] % 4]) << s;
        // The same picture object is handed over for the level at each step, not only when a level
        // starts.
        EXPECT_EQ(PassStart::sceneBD(), map().sceneBD());
        // One child after each step: the old background is removed when the new one comes.
        ASSERT_EQ(map().bgPic_mc->numChildren(), 1);
        // Measured in the map's own coordinates. The plain pictures are 1500 by 1000, so exact
        // screen size proves that they are fitted.
        auto r = map().bgPic_mc->getChildAt(0)->getBounds(map().mc().get());
        EXPECT_DOUBLE_EQ(r.width, 1024);
        EXPECT_DOUBLE_EQ(r.height, 768);
        // The last sea has no gate onward, so the final round does not tap.
        if (s < 4) tapOn(*map().nextSea_mc);
    }
}

TEST_F(MapPanelTest, TheCloseButtonGoesHome) {
    openMap(4);
    // Leaves the card open over the map, so the close button has to take it away too.
    tapOn(*map().buttons()[0]->enter_btn);
    ASSERT_TRUE(onScreen(card()));
    tapOn(*map().close_btn);
    EXPECT_FALSE(onScreen(map()));
    EXPECT_FALSE(onScreen(card()));
    EXPECT_FALSE(onScreen(briefing()));
    EXPECT_TRUE(onScreen(*ViewManager::mainPanel));
}

// The prompt comes at three cleared levels, not at two, and only the first time. Opening the map a
// second time with the same count must not bring it back.
TEST_F(MapPanelTest, ThreeClearedLevelsBringThePetPromptOnceARun) {
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    auto& npc = *ViewManager::npcPanel;
    openMap(2);
    EXPECT_FALSE(onScreen(npc));  // not at two
    openMap(3);
    ASSERT_TRUE(onScreen(npc));
    EXPECT_EQ(npc.text_txt->text(), PassEnterPanel::PET_PROMPT);
    EXPECT_FALSE(npc.goon_btn->visible());
    EXPECT_TRUE(npc.sure_btn->visible() && npc.cancel_btn->visible());
    // The buttons take no tap until the pop-in is over.
    for (int i = 0; i < 30; ++i) frames();  // the box pops in
    screenshot("map-pet-prompt");
    // Cancel: the map stays, both answers unhooked.
    tapOn(*npc.cancel_btn);
    EXPECT_FALSE(onScreen(npc));
    EXPECT_TRUE(onScreen(map()));
    // Only cancel was heard, yet the listener for OK must go as well; left behind, it would react
    // to a later use of the same box.
    EXPECT_EQ(npc.listenerCount(NpcPanelEvent::NPC_SURE) + npc.listenerCount(NpcPanelEvent::NPC_CANCEL), 0u);
    // Never again this run, whatever the count.
    openMap(3);
    EXPECT_FALSE(onScreen(npc));
}

// OK closes the box, leaves the map for the home panel, and puts a pointing tip there.
TEST_F(MapPanelTest, ThePetPromptsOKGoesHomeAndPointsAtThePets) {
    ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
    auto& npc = *ViewManager::npcPanel;
    openMap(3);
    ASSERT_TRUE(onScreen(npc));
    for (int i = 0; i < 30; ++i) frames();
    tapOn(*npc.sure_btn);
    EXPECT_FALSE(onScreen(npc));
    EXPECT_FALSE(onScreen(map()));
    EXPECT_TRUE(onScreen(*ViewManager::mainPanel));
    auto tip = ViewManager::handlerTipView;
    // The tip hangs inside the home panel's clip, so the position checked below is in that panel's
    // coordinates.
    EXPECT_EQ(tip->parent(), ViewManager::mainPanel->mc().get());
    for (int i = 0; i < 10; ++i) frames();  // it slides to its place
    EXPECT_DOUBLE_EQ(tip->x(), 260);
    EXPECT_DOUBLE_EQ(tip->y(), 581);
    // Looks for the tip's words inside the text, since the field may hold more than them.
    EXPECT_NE(tip->text_txt->text().find(PassEnterPanel::PET_TIP), std::string::npos);
    EXPECT_EQ(npc.listenerCount(NpcPanelEvent::NPC_SURE) + npc.listenerCount(NpcPanelEvent::NPC_CANCEL), 0u);
    // Takes the tip off the panel before the fixture releases the registry.
    tip->removeSelf();
}

}  // namespace
}  // namespace kpt
