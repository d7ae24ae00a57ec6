// The UI shell on a skin root of eighteen panel clips: what setSkin makes and registers, the screen
// modes, and the panel base's showing, hiding, placing and dragging.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/manager/ViewManager.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Folders.h"
#include "game/view/ui/component/StandInSkin.h"
#include "runtime/display/MouseEvent.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/about/AboutPanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"
#include "view/ui/panel/help/HelpPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/set/SetPanel.h"

namespace {

// A home screen whose own show and hide are counted.
class CountingMainPanel : public MainPanel {
public:
    using MainPanel::MainPanel;
    void setVisible(bool v) override {
        (v ? shows : hides)++;
        MainPanel::setVisible(v);
    }
    int shows = 0, hides = 0;
};

// The registry's slots in the skin's order.
std::vector<std::shared_ptr<BasePanel>> registered() {
    using V = ViewManager;
    return {V::mainPanel,       V::passScenePanel, V::buffTipPanel,      V::passEnterPanel,   V::passDetailPanel,
            V::petListPanel,    V::catchBossPanel, V::chooseRolePanel,   V::setPanel,         V::aboutPanel,
            V::passExplainPanel, V::passResultPanel, V::aimingCirclePanel, V::helpPanel,      V::getGiftBagPanel,
            V::npcPanel,        V::changeBigFishPanel, V::learnSkillPanel};
}

struct MainUITest : standin::ToolkitTest {
    rt::MovieClipPtr skin = standin::clip("root");
    std::shared_ptr<MainUI> ui = std::make_shared<MainUI>();

    void SetUp() override {
        ToolkitTest::SetUp();
        stage().addChild(skin);
        for (const std::string& name : MainUI::PANEL_NAMES) {
            auto c = standin::clip(name);
            if (name != "buffTipPanel_mc") {  // the buff row has no children
                auto bg = standin::clip("bg");
                bg->graphics().beginFill(0x336699);
                bg->graphics().drawRect(0, 0, 400, 200);
                bg->graphics().endFill();
                c->addChild(bg);
                c->addChild(standin::clip("close_btn"));
            }
            skin->addChild(c);
        }
        skin->addChild(standin::clip("other_mc"));
    }
    void TearDown() override {
        ViewManager::releaseAll();
        MainUI::resetForTests();
        ToolkitTest::TearDown();
    }
    // The panel clips attached to the skin root, bottom to top.
    std::vector<std::string> attached() const {
        std::vector<std::string> names;
        for (const auto& c : skin->children())
            if (c->name() != "other_mc" && c->name() != "mask") names.push_back(c->name());
        return names;
    }
};

TEST_F(MainUITest, SetSkinMakesRegistersAndDetachesEveryPanelInTheSkinsOrder) {
    const std::vector<std::string> order = {
        "mainPanel_mc",        "passScenePanel_mc",  "buffTipPanel_mc",      "passEnterPanel_mc",
        "passDetailPanel_mc",  "petListPanel_mc",    "catchBossPanel_mc",    "chooseRolePanel_mc",
        "setPanel_mc",         "aboutPanel_mc",      "passExplainPanel_mc",  "passResultPanel_mc",
        "aimingCirclePanel_mc", "helpPanel_mc",      "getGiftBagPanel_mc",   "npcPanel_mc",
        "changeBigFishPanel_mc", "learnSkillPanel_mc"};
    std::vector<rt::MovieClipPtr> clips;
    for (const auto& name : order) clips.push_back(skin->getChildByNameAs<rt::MovieClip>(name));
    ui->setSkin(skin);

    EXPECT_EQ(MainUI::skin_mc, skin);
    EXPECT_EQ(TextTipManager::container.get(), &stage());
    EXPECT_EQ(stage().multitouchInputMode, "touchPoint");  // the magic bar's taps
    auto panels = registered();
    ASSERT_EQ(MainUI::_allPanelMCArray.length(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_TRUE(panels[i]);
        EXPECT_EQ(panels[i]->mc(), clips[i]);
        EXPECT_EQ(MainUI::_allPanelMCArray.proxyArray[i], clips[i]);
        EXPECT_EQ(panels[i]->parentContainer(), skin);  // made while still in the root
        EXPECT_EQ(clips[i]->parent(), nullptr);
        EXPECT_TRUE(panels[i]->visible());
    }
    EXPECT_TRUE(skin->getChildByName("other_mc"));  // not a panel: stays
    EXPECT_EQ(ViewManager::mainPanel->bg_mc(), clips[0]->getChildAt(0));
    EXPECT_EQ(ViewManager::buffTipPanel->bg_mc(), nullptr);
}

TEST_F(MainUITest, ModesDetachEveryPanelAndShowTheirOwnThroughTheSetters) {
    ui->setSkin(skin);
    // The home clip's panel again, with an override, made as setSkin makes it: while in the root.
    rt::MovieClipPtr clip = ViewManager::mainPanel->mc();
    skin->addChild(clip);
    auto home = std::make_shared<CountingMainPanel>(clip);
    clip->removeFromParent();
    ViewManager::mainPanel = home;
    auto mask = standin::clip("mask");

    MainUI::setMainMode();
    EXPECT_EQ(attached(), std::vector<std::string>{"mainPanel_mc"});
    EXPECT_EQ(home->shows, 1);

    ViewManager::aboutPanel->setVisible(true);
    skin->addChild(mask);  // a dialog's mask
    MainUI::setEnterPassMode();
    EXPECT_EQ(attached(), std::vector<std::string>{"passEnterPanel_mc"});
    EXPECT_EQ(home->hides, 0);  // detached directly: its own hide never ran
    EXPECT_TRUE(home->visible());
    EXPECT_TRUE(ViewManager::aboutPanel->visible());  // the flag stays, the clip is off the screen
    EXPECT_FALSE(ViewManager::aboutPanel->mc()->stage());
    EXPECT_EQ(mask->parent(), skin.get());

    MainUI::setPassMode();
    EXPECT_EQ(attached(), (std::vector<std::string>{"passScenePanel_mc", "buffTipPanel_mc"}));  // HUD under the row
    EXPECT_EQ(mask->parent(), skin.get());

    MainUI::setAllVisible(true);
    std::vector<std::string> all(MainUI::PANEL_NAMES.begin(), MainUI::PANEL_NAMES.end());
    EXPECT_EQ(attached(), all);
}

TEST_F(MainUITest, VisibleAttachesOnTopAndHidingOnlyDetachesWhatIsOnTheScreen) {
    ui->setSkin(skin);
    auto& about = ViewManager::aboutPanel;
    auto& detail = ViewManager::passDetailPanel;
    about->setVisible(true);
    detail->setVisible(true);
    about->setVisible(true);  // shown again: brought to the top
    EXPECT_EQ(attached(), (std::vector<std::string>{"passDetailPanel_mc", "aboutPanel_mc"}));

    about->setVisible(false);
    EXPECT_FALSE(about->visible());
    EXPECT_EQ(about->mc()->parent(), nullptr);

    // An unattached panel: only its flag changes.
    auto& npc = ViewManager::npcPanel;
    npc->setVisible(false);
    EXPECT_FALSE(npc->visible());
    EXPECT_FALSE(npc->mc()->visible());
    EXPECT_EQ(npc->mc()->parent(), nullptr);

    // Attached to a root that is off the stage: not on the screen, so not detached.
    skin->removeFromParent();
    detail->setVisible(false);
    EXPECT_EQ(detail->mc()->parent(), skin.get());
}

TEST_F(MainUITest, CentringAndAnchorsPlaceTheClipByItsBackground) {
    ui->setSkin(skin);
    auto& set = ViewManager::setPanel;
    const auto& clip = set->mc();

    set->setLayout(10, 20);
    EXPECT_EQ(clip->x(), 10);
    EXPECT_EQ(clip->y(), 20);
    set->setLayout(10, 20, 100, 50);  // right and down win
    EXPECT_EQ(clip->x(), 1024 - 100);
    EXPECT_EQ(clip->y(), 768 - 50);
    set->setPoint(3, 4);
    set->setLayout();  // nothing set: nothing moves
    EXPECT_EQ(clip->x(), 3);

    set->setLayoutCenter();
    EXPECT_EQ(clip->x(), 3);  // only turned on
    set->setVisible(true);
    EXPECT_EQ(clip->x(), (1024 - 400) / 2);
    EXPECT_EQ(clip->y(), (768 - 200) / 2);

    set->setLayoutCenter(false);
    set->setLayout(7);
    clip->setX(0);
    rt::Event resize(rt::Event::RESIZE);
    stage().dispatchEvent(resize);  // listened for since the clip came on the stage
    EXPECT_EQ(clip->x(), 7);

    // The buff row has no background: centring counts its size as nothing.
    ViewManager::buffTipPanel->toStageCenter();
    EXPECT_EQ(ViewManager::buffTipPanel->mc()->x(), 512);
}

TEST_F(MainUITest, ADragHandleMovesThePanelFadedUntilReleaseOrTheLeaving) {
    ui->setSkin(skin);
    auto& detail = ViewManager::passDetailPanel;
    detail->setVisible(true);
    ViewManager::aboutPanel->setVisible(true);
    ViewManager::aboutPanel->setPoint(500, 500);
    auto handle = std::static_pointer_cast<rt::MovieClip>(detail->mc()->getChildAt(0));
    detail->setDrag(handle);

    stage().pointerDown(100, 100);
    EXPECT_TRUE(detail->isDraging());
    EXPECT_EQ(attached().back(), "passDetailPanel_mc");  // brought to the top
    stage().pointerMove(900, 50);
    EXPECT_EQ(detail->mc()->alpha(), 0.5);
    // Held inside the screen, below the top strip.
    EXPECT_EQ(detail->mc()->x(), 1024 - 400);
    EXPECT_EQ(detail->mc()->y(), 15);
    stage().pointerUp(900, 50);
    EXPECT_FALSE(detail->isDraging());
    EXPECT_EQ(detail->mc()->alpha(), 1);
    stage().pointerMove(700, 300);
    EXPECT_EQ(detail->mc()->x(), 1024 - 400);

    stage().pointerDown(700, 100);
    stage().pointerMove(600, 100);
    stage().pointerLeave();
    EXPECT_FALSE(detail->isDraging());
    EXPECT_EQ(detail->mc()->alpha(), 1);

    detail->removeSelf();
    EXPECT_EQ(detail->mc(), nullptr);
    stage().pointerDown(700, 100);
    EXPECT_FALSE(detail->isDraging());
}

TEST_F(MainUITest, StopMovieStopsEveryClipBelowTheGivenOne) {
    auto top = standin::clip("top"), child = standin::clip("child"), deep = standin::clip("deep");
    auto holder = std::make_shared<rt::Sprite>();  // a plain container between clips
    top->addChild(child);
    top->addChild(holder);
    holder->addChild(deep);
    MainUI::stopMovie(*top);
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(deep->isPlaying());
}

TEST_F(MainUITest, AMissingPanelClipIsLoggedAndTheRestStand) {
    skin->removeChild(skin->getChildByName("helpPanel_mc"));
    rt::LogCapture log;
    ui->setSkin(skin);
    EXPECT_TRUE(log.contains("helpPanel_mc"));
    EXPECT_EQ(MainUI::_allPanelMCArray.length(), 17u);
    ViewManager::helpPanel->setVisible(true);  // nothing to show, no fault
    MainUI::setPassMode();
    EXPECT_EQ(attached(), (std::vector<std::string>{"passScenePanel_mc", "buffTipPanel_mc"}));
}

TEST_F(MainUITest, TheGeneratedSkinsRootGivesEveryPanel) {
    std::ifstream in(rt::Folders::appDir() / "uiSkin.kpa", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto lib = rt::Library::read("uiSkin", bytes.str(), error);
    ASSERT_TRUE(lib) << error;
    // As in the game, the skin's symbols are there while the panels are made (the magic cards).
    SymbolSource::resetForTests();
    rt::Symbols::add(lib);
    auto root = lib->makeRoot();
    stage().addChild(root);
    rt::LogCapture log;
    ui->setSkin(root);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(MainUI::_allPanelMCArray.length(), MainUI::PANEL_COUNT);
    for (const auto& panel : registered()) EXPECT_TRUE(panel && panel->mc() && !panel->mc()->parent());
    MainUI::setPassMode();
    EXPECT_EQ(root->numChildren(), 2);
    rt::Symbols::resetForTests();
}

}  // namespace
