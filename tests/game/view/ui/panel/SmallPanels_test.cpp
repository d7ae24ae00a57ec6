// Settings, help, about and the gift bag on the generated skin: the mode table, the sound switch, the
// close against the game clock, the help pages' ends, and every outcome of the gift bag.
#include "tests/game/view/ui/panel/PanelFixture.h"

#include "core/manager/FrameManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/ui/panel/about/AboutPanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"
#include "view/ui/panel/help/HelpPanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/set/SetPanel.h"

namespace {

using paneltest::PanelFixture;
using V = ViewManager;

struct SmallPanels : PanelFixture {
    rt::MovieClipPtr setChild(const std::string& name) { return V::setPanel->mc()->getChildByNameAs<rt::MovieClip>(name); }
    // Opened as the home screen opens it: the panel, then its mask in the skin root.
    void openSettings() {
        V::setPanel->setVisible(true);
        PopManager::show(V::setPanel->mc(), MainUI::skin_mc.get());
    }
    std::string lastAlert() const { return Alert::items().empty() ? "" : Alert::items().back()->html; }
};

TEST_F(SmallPanels, TheModeTableAtHomeAndInALevel) {
    const struct {
        int mode;
        bool inLevel, joystick;
    } cases[] = {{1, false, false}, {2, false, false}, {3, false, false}, {0, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.inLevel ? " in a level" : " at home"));
        if (c.inLevel) MainUI::setPassMode();
        else MainUI::setMainMode();
        const int before = ConfigProxy::controlMode;
        openSettings();
        const size_t clicks = sound->count("btnClickSound"), tips = TextTipManager::_tfBpArray.length();
        tapNamed(setChild("mode" + std::to_string(c.mode) + "_btn"));
        EXPECT_EQ(ConfigProxy::controlMode, c.mode);
        EXPECT_EQ(steersByJoystick(), before == ConfigProxy::CONTROL_MODE3) << "the old mode's steering at the tap";
        EXPECT_EQ(sound->count("btnClickSound"), clicks + 1);
        EXPECT_EQ(TextTipManager::_tfBpArray.length(), tips + 1);
        for (int i = 0; i < SetPanel::MODE_COUNT; ++i)
            EXPECT_EQ(setChild("mode" + std::to_string(i) + "_btn")->currentFrameLabel(), i == c.mode ? "down" : "up");
        const auto& stick = V::aimingCirclePanel->mc();
        EXPECT_EQ(onStage(stick), c.joystick);
        if (c.joystick) {  // under the settings' mask: the settings stay on top
            auto mask = PopManager::maskOf(V::setPanel->mc().get());
            ASSERT_TRUE(mask);
            EXPECT_EQ(root->getChildIndex(stick.get()) + 1, root->getChildIndex(mask.get()));
        }
        // The steering of the old mode at the tap, of the new one at the close.
        tapNamed(setChild("close_btn"));
        EXPECT_EQ(steersByJoystick(), c.mode == ConfigProxy::CONTROL_MODE3) << "the new mode's at the close";
        EXPECT_FALSE(onStage(V::setPanel->mc()));
        EXPECT_FALSE(PopManager::maskOf(V::setPanel->mc().get()));
        frames(70);  // the tips go
    }
    MainUI::setMainMode();
    openSettings();
    screenshot("panel-settings-mode3");
}

TEST_F(SmallPanels, SoundOffStillClicksAndOnClicksAfterTheSwitch) {
    openSettings();
    std::vector<bool> switchAtClick;
    struct Watch : standin::SoundRecorder {
        std::vector<bool>* at;
        void playEffect(const std::string& s, rt::SoundClip& c, int ms, double v) override {
            at->push_back(SoundManager::canPlayAll);
            SoundRecorder::playEffect(s, c, ms, v);
        }
    };
    auto watch = std::make_shared<Watch>();
    watch->at = &switchAtClick;
    SoundManager::setBackend(watch);
    SoundManager::bgSoundURL = "sound/passMap/home.mp3";
    tapNamed(setChild("closeSound_btn"));
    EXPECT_FALSE(SoundManager::canPlayAll);
    EXPECT_EQ(setChild("closeSound_btn")->currentFrameLabel(), "down");
    EXPECT_EQ(setChild("openSound_btn")->currentFrameLabel(), "up");
    screenshot("panel-settings-sound-off");
    tapNamed(setChild("openSound_btn"));
    EXPECT_TRUE(SoundManager::canPlayAll);
    EXPECT_EQ(setChild("openSound_btn")->currentFrameLabel(), "down");
    EXPECT_EQ(SoundManager::bgSoundURL, "sound/passMap/home.mp3") << "the last track plays again";
    // The off click was played while sound was still on, the on click after the switch.
    EXPECT_EQ(switchAtClick, (std::vector<bool>{true, true}));
    EXPECT_EQ(watch->count("btnClickSound"), 2u);
}

TEST_F(SmallPanels, TheCloseRestartsTheClockOnlyIfItRanAtTheShow) {
    MainUI::setPassMode();
    // Through the HUD's own button: the settings shown, then the clock stopped.
    tapNamed(V::passScenePanel->controlMode_btn());
    ASSERT_TRUE(onStage(V::setPanel->mc()));
    EXPECT_FALSE(FrameManager::running());
    EXPECT_TRUE(PopManager::maskOf(V::setPanel->mc().get()));
    tapNamed(setChild("close_btn"));
    EXPECT_TRUE(FrameManager::running());

    // Opened while the level stood (a story, a catch): it stays stood.
    FrameManager::stop();
    tapNamed(V::passScenePanel->controlMode_btn());
    tapNamed(setChild("close_btn"));
    EXPECT_FALSE(FrameManager::running());
    EXPECT_FALSE(PopManager::maskOf(V::setPanel->mc().get()));
}

TEST_F(SmallPanels, HelpPagesDimOnlyAtTheEndsAndKeepTheirIndex) {
    auto& help = *V::helpPanel;
    help.setVisible(true);
    EXPECT_TRUE(PopManager::maskOf(help.mc().get())) << "it puts its own mask";
    EXPECT_EQ(help.page_txt->text(), "1 / 6");
    EXPECT_EQ(help.loader()->contentLoaderInfo()->url(), "pic/pass/pass0.kpa");
    frames(5);  // the picture loads
    screenshot("panel-help-page1");
    tapNamed(help.pre_btn);  // the first tap only dims
    EXPECT_EQ(help.index(), 0);
    EXPECT_FALSE(help.pre_btn->mouseEnabled());
    EXPECT_DOUBLE_EQ(help.pre_btn->alpha(), 0.5);
    for (int i = 0; i < 5; ++i) tapNamed(help.next_btn);
    EXPECT_TRUE(help.pre_btn->mouseEnabled());
    EXPECT_EQ(help.page_txt->text(), "6 / 6");
    EXPECT_EQ(help.text_txt->text(), HelpPanel::TEXTS[5]);
    EXPECT_EQ(help.loader()->contentLoaderInfo()->url(), "pic/pass/pass14.kpa");
    EXPECT_TRUE(help.next_btn->mouseEnabled()) << "dimmed only by a tap past the end";
    frames(5);
    screenshot("panel-help-page6");
    tapNamed(help.next_btn);
    EXPECT_EQ(help.index(), 5);
    EXPECT_FALSE(help.next_btn->mouseEnabled());
    tapNamed(help.pre_btn);
    EXPECT_TRUE(help.next_btn->mouseEnabled());
    tapNamed(help.close_btn);
    EXPECT_FALSE(onStage(help.mc()));
    EXPECT_FALSE(PopManager::maskOf(help.mc().get()));
    help.setVisible(true);
    EXPECT_EQ(help.page_txt->text(), "5 / 6");
}

TEST_F(SmallPanels, AboutClosesWithoutAMask) {
    auto& about = *V::aboutPanel;
    about.setVisible(true);
    EXPECT_FALSE(PopManager::maskOf(about.mc().get()));
    screenshot("panel-about");
    tapNamed(about.close_btn);
    EXPECT_FALSE(onStage(about.mc()));
}

TEST_F(SmallPanels, TheGiftBagClaimedTooEarlyPaidAndFailing) {
    auto& bag = *V::getGiftBagPanel;
    std::vector<int> stored;
    bool storeWorks = true;
    bag.store = [&](int cards) {
        stored.push_back(cards);
        return storeWorks;
    };
    auto tapBuy = [&] {
        tapNamed(bag.buy_btn);
        frames(1);
    };
    auto closeAlert = [&] {
        ASSERT_FALSE(Alert::items().empty());
        tapNamed(Alert::items().back()->middleBtn_mc);  // a one-button box shows its middle one
        frames(20);
    };
    user->money = 120, user->coin = 30;

    // Before the second sea: the alert, nothing changes.
    bag.setVisible(true);
    EXPECT_TRUE(PopManager::maskOf(bag.mc().get()));
    screenshot("panel-gift-bag");
    tapBuy();
    EXPECT_EQ(lastAlert(), GetGiftBagPanel::TOO_EARLY);
    EXPECT_EQ(Alert::items().back()->label1, "确定");
    screenshot("panel-gift-bag-second-sea-alert");
    closeAlert();
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(user->money, 120);

    // The store fails: nothing changes, an alert says so, the bag stays claimable.
    user->openSea = 1;
    storeWorks = false;
    tapBuy();
    EXPECT_EQ(lastAlert(), GetGiftBagPanel::FAILED);
    EXPECT_EQ(user->money, 120);
    EXPECT_EQ(user->coin, 30);
    EXPECT_EQ(user->openSea, 1);
    EXPECT_EQ(user->getGiftBagNum, 0);
    EXPECT_TRUE(onStage(bag.mc()));
    EXPECT_NE(V::mainPanel->money_txt->text(), "2120") << "nothing refreshed";
    closeAlert();

    // Paid: exact amounts, every sea, one store of 100 cards, the refreshes, the tip.
    storeWorks = true;
    const size_t tips = TextTipManager::_tfBpArray.length();
    tapBuy();
    EXPECT_EQ(user->money, 2120);
    EXPECT_EQ(user->coin, 5030);
    EXPECT_EQ(user->openSea, 5);
    EXPECT_EQ(user->getGiftBagNum, 1);
    EXPECT_EQ(stored, (std::vector<int>{100, 100}));
    EXPECT_EQ(V::mainPanel->money_txt->text(), "2120") << "the home refreshed";
    EXPECT_FALSE(onStage(bag.mc()));
    EXPECT_FALSE(PopManager::maskOf(bag.mc().get()));
    EXPECT_EQ(TextTipManager::_tfBpArray.length(), tips + 1);

    // Claimed: the once-only alert.
    bag.setVisible(true);
    tapBuy();
    EXPECT_EQ(lastAlert(), GetGiftBagPanel::CLAIMED);
    EXPECT_EQ(Alert::items().back()->label1, "好吧");
    EXPECT_EQ(stored.size(), 2u);
}

TEST_F(SmallPanels, TheGiftBagPutsNoMaskOverTheHud) {
    MainUI::setPassMode();
    V::getGiftBagPanel->setVisible(true);
    EXPECT_FALSE(PopManager::maskOf(V::getGiftBagPanel->mc().get()));
}

}  // namespace
