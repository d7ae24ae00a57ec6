// The home screen and the role choice on the generated skin: the first-run gift, the big buttons' rules,
// the head picture, the share, the bubble puffs; the role pick and its confirm.
#include "tests/game/view/ui/panel/PanelFixture.h"

#include <filesystem>

#include "core/manager/FrameManager.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPetVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Later.h"
#include "sdk/ShareManager.h"
#include "tool/sql/SqlConnection.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "tool/manager/PopManager.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/about/AboutPanel.h"
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/set/SetPanel.h"
#include "support/ScratchDir.h"

namespace {

using paneltest::PanelFixture;
using V = ViewManager;

struct HomePanels : PanelFixture {
    MainPanel& home() { return *V::mainPanel; }
    // Gives an empty string when no alert is up, so a test can compare "no alert" and a certain
    // text in the same way.
    std::string lastAlert() const { return Alert::items().empty() ? "" : Alert::items().back()->html; }
    // Replaces the whole list with n blank records; 0 leaves the player without pets.
    void givePets(int n) {
        user->petList.proxyArray.clear();
        for (int i = 0; i < n; ++i) user->petList.proxyArray.push_back(std::make_shared<UserPetVO>());
    }
    // Appends without looking for the same id, so a test that sets a magic twice must clear the
    // list first, as the skill cases do.
    void giveSkill(int id, int level) {
        auto s = std::make_shared<SkillVO>();
        s->displayID = id;
        s->level = level;
        user->skillList.proxyArray.push_back(s);
    }
    // settle lets running motion finish; it is also what carries the start button past 768 in the
    // map test.
    void showHome() {
        MainUI::setMainMode();
        settle();
    }
};

TEST_F(HomePanels, TheFirstRunGiftCountsUpOnGameFramesBehindItsMask) {
    // A getGift of 0 is what brings up the box. The gold and shells start above zero to show that
    // the gift sets them and does not add: the end is 500 and 5000, not 620 and 5007.
    user->money = 120, user->coin = 7, user->getGift = 0;
    showHome();
    ASSERT_TRUE(onStage(home().giftBox_mc));
    auto mask = PopManager::maskOf(home().giftBox_mc.get());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), home().mc().get()) << "inside the home screen clip";
    screenshot("panel-home-gift-box");
    // The mask lies over every other control.
    for (const auto& b : {home().startGame_btn, home().petList_btn, home().skill_btn, home().gift_btn, home().gameSet_btn,
                          home().weiBo_btn, home().about_btn})
        tapNamed(b);
    // Gives a tap that got through the mask a frame to show its effect before the checks that
    // nothing opened.
    frames(1);
    EXPECT_TRUE(Alert::items().empty());
    for (const auto& p : std::vector<std::shared_ptr<BasePanel>>{V::passEnterPanel, V::getGiftBagPanel, V::setPanel, V::aboutPanel})
        EXPECT_FALSE(onStage(p->mc()));

    tapNamed(home().giftBox_mc);
    // The tap drops the 120 at once, and the count then climbs by 5 gold a frame on average: 250
    // after 50 frames, 500 after 100.
    EXPECT_EQ(user->money, 0);
    EXPECT_EQ(home().box_mc->currentFrame(), 2);
    // A second counter running beside the first would show 500 after 50 frames, where the check
    // below wants 250.
    tapNamed(home().giftBox_mc);  // a second tap does nothing
    frames(50);
    EXPECT_EQ(user->money, 250);
    FrameManager::stop();  // the count halts while the game is paused
    frames(30);
    EXPECT_EQ(user->money, 250);
    FrameManager::start();
    frames(50);
    EXPECT_EQ(user->money, 500);
    EXPECT_EQ(user->coin, 5000);
    EXPECT_EQ(home().money_txt->text(), "500");
    // Ten sounds over the hundred counting frames, so the sound does not play on every step.
    EXPECT_EQ(sound->count("getMoneySound"), 10u);
    screenshot("panel-home-gift-counted");
    // Reaching the total and ending are separate steps. Frame 100 shows 500, and frame 101 marks
    // the gift as taken, removes the box with its mask and shows the pointer.
    EXPECT_EQ(user->getGift, 0) << "ends on the next game frame";
    frames(1);
    EXPECT_EQ(user->getGift, 1);
    EXPECT_FALSE(onStage(home().giftBox_mc));
    EXPECT_FALSE(PopManager::maskOf(home().giftBox_mc.get()));
    EXPECT_TRUE(home().curTip_mc->visible());
    // Frames well beyond the end; a counter still hooked to the game clock would push the gold
    // past 500.
    frames(200);
    EXPECT_EQ(user->money, 500) << "it stopped";
    // Shown again: no box.
    MainUI::setMainMode();
    EXPECT_FALSE(onStage(home().giftBox_mc));
}

TEST_F(HomePanels, TheGiftIsSavedWhenItEndsAndTheRoleChoiceSavesNothing) {
    // The player database in folders of its own (this test runs in a process of its own).
    namespace fs = std::filesystem;
    // The database is copied in as the app's own, while the player's copy is read from the docs
    // folder. Both folders must be set before getInitData, or it would work on other files.
    const fs::path dir = scratchDir("kp-home");
    fs::create_directories(dir / "app/data");
    fs::copy_file(fs::path(KP_BINARY_DIR) / "app/data/kelpavor2.db", dir / "app/data/kelpavor2.db");
    rt::Folders::setAppDir(dir / "app");
    rt::Folders::setDataDir(dir / "docs");
    auto db = ModelManager::dataCenterProxy();
    db->getInitData();
    // Loading finishes through the Later queue, so the queue is drained by hand. The limit of 50
    // makes a load that never ends fail at the assert instead of hanging.
    for (int i = 0; i < 50 && !db->hasInitData(); ++i) rt::Later::drain();
    ASSERT_TRUE(db->hasInitData());
    // Reads the file through a connection of its own, so it shows what was saved and not what the
    // record in memory holds. A failed open gives -99, which none of the checks expects.
    auto stored = [&](const char* column) {
        std::string error;
        auto c = sql::Connection::open((dir / "docs/kelpavor2.db").string(), error);
        return c ? c->run(std::string("select ") + column + " from userData").rows.at(0).integer(column) : -99;
    };
    ASSERT_EQ(stored("sex"), -1);

    auto global = std::make_shared<ConfigGlobalVO>();
    // The confirm takes the player's picture address from this config, so it must be in place
    // before the role is picked.
    global->girlFileURL = "girl.kpa", global->boyFileURL = "boy.kpa";
    ModelManager::configProxy()->globalConfigVO = global;
    auto& choose = *V::chooseRolePanel;
    choose.setVisible(true);
    choose.setData(db->userVO());
    tapNamed(choose.role0_mc);
    tapNamed(choose.sure_btn);
    settle();
    // The record in memory already has the role while the file still holds -1; the two part here
    // until the gift ends.
    EXPECT_EQ(db->userVO()->sex, 0);
    EXPECT_EQ(stored("sex"), -1) << "the choice waits for the gift's save";

    tapNamed(home().giftBox_mc);
    // The count is complete after these 100 frames but nothing is stored yet. The next frame ends
    // the gift, and draining the queue lets its save reach the file.
    frames(100);
    EXPECT_EQ(stored("getGift"), 0);
    frames(1);
    rt::Later::drain();
    EXPECT_EQ(stored("getGift"), 1);
    EXPECT_EQ(stored("money"), 500);
    EXPECT_EQ(stored("coin"), 5000);
    // The role picked earlier arrives together with the gift's gold and shells.
    EXPECT_EQ(stored("sex"), 0);
    ModelManager::configProxy()->globalConfigVO.reset();
    // The folder settings go back before the directory they point to is deleted.
    rt::Folders::resetForTests();
    fs::remove_all(dir);
}

TEST_F(HomePanels, StartLeadsToTheMapAndThePointerGoesForTheRun) {
    // With the gift already taken there is no box, and so no mask over the buttons.
    user->getGift = 1;
    showHome();
    // The pointer otherwise comes on when the gift ends, which this test skips, so it is turned on
    // by hand.
    home().curTip_mc->setVisible(true);
    ASSERT_TRUE(homeSceneMoving());
    tapNamed(home().startGame_btn);
    EXPECT_TRUE(onStage(V::passEnterPanel->mc()));
    // The member itself is empty after the tap, not merely hidden, so later code must test it
    // before use.
    EXPECT_FALSE(home().curTip_mc);
    EXPECT_TRUE(onStage(home().mc())) << "its hide leaves it attached";
    EXPECT_FALSE(homeSceneMoving());
    // Counted before any frame has run, so the tap itself creates the bubbles.
    EXPECT_EQ(home().bubbleCount(), size_t(MainPanel::BUBBLES)) << "a puff from the button";
    settle();
    EXPECT_GT(home().startGame_btn->y(), 768) << "slid away";
}

TEST_F(HomePanels, PetsAndMagicButtonsFollowWhatThePlayerHas) {
    user->getGift = 1;
    showHome();
    const struct {
        int pets;
        bool opens;
    } petCases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : petCases) {
        SCOPED_TRACE(c.pets);
        // An opened pets screen stops the home scene, so every case returns to the home screen
        // first; the assert below confirms that the scene moves again.
        showHome();
        givePets(c.pets);
        ASSERT_TRUE(homeSceneMoving());
        tapNamed(home().petList_btn);
        EXPECT_EQ(onStage(V::petListPanel->mc()), c.opens);
        if (!c.opens) {  // (the pets page judges these bare pets itself)
            EXPECT_EQ(lastAlert(), MainPanel::NO_PET);
        }
        EXPECT_EQ(homeSceneMoving(), !c.opens) << "stopped only under the pets screen";
        // Without this the next case would read this case's message through lastAlert.
        Alert::resetForTests();
    }
    // The magic button asks for magic 101 alone.
    const struct {
        // In the first case magic 102 at level 3 does not help while 101 is at level 0. In the
        // second, level 1 of magic 101 is enough on its own.
        int level101, level102;
        bool opens;
    } skillCases[] = {{0, 3, false}, {1, 0, true}};
    for (const auto& c : skillCases) {
        showHome();
        user->skillList.proxyArray.clear();
        giveSkill(101, c.level101);
        giveSkill(102, c.level102);
        ASSERT_TRUE(homeSceneMoving());
        tapNamed(home().skill_btn);
        // The magic button opens the same panel as the pets button, so this check looks at
        // petListPanel too.
        EXPECT_EQ(onStage(V::petListPanel->mc()), c.opens);
        EXPECT_EQ(lastAlert(), c.opens ? "" : MainPanel::NO_SKILL);
        EXPECT_EQ(homeSceneMoving(), !c.opens);
        Alert::resetForTests();
    }
}

TEST_F(HomePanels, TheSideButtonsOpenTheirPanels) {
    user->getGift = 1;
    showHome();
    tapNamed(home().gameSet_btn);
    EXPECT_TRUE(onStage(V::setPanel->mc()));
    EXPECT_TRUE(PopManager::maskOf(V::setPanel->mc().get()));
    V::setPanel->setVisible(false);
    // The mask has to go before the next tap, or it would lie over the gift button.
    PopManager::remove(V::setPanel->mc().get());
    tapNamed(home().gift_btn);
    EXPECT_TRUE(onStage(V::getGiftBagPanel->mc()));
    PopManager::remove(V::getGiftBagPanel->mc().get());
    V::getGiftBagPanel->setVisible(false);
    tapNamed(home().about_btn);
    EXPECT_TRUE(onStage(V::aboutPanel->mc()));
}

TEST_F(HomePanels, TheHeadLoadsOnceAndCountersShow) {
    user->getGift = 1;
    user->money = 321, user->coin = 4567;
    // The address must be set before the show, because showing the home screen is what starts the
    // load.
    user->userFileURL = "girl.kpa";
    showHome();
    EXPECT_EQ(home().money_txt->text(), "321");
    EXPECT_EQ(home().coin_txt->text(), "4567");
    frames(5);
    auto head = home().headLoader()->content();
    ASSERT_TRUE(head);
    // A negative scale mirrors the head picture from left to right.
    EXPECT_DOUBLE_EQ(home().headIcon_mc->scaleX(), -1);
    screenshot("panel-home");
    home().setVisible(false);
    settle();
    MainUI::setMainMode();
    frames(5);
    // Compares the object itself and not its look: a second load would have produced a new content
    // object.
    EXPECT_EQ(home().headLoader()->content(), head) << "not loaded again";
}

TEST_F(HomePanels, AFailedHeadIsTriedAgainAtTheNextShow) {
    user->getGift = 1;
    user->userFileURL = "missing.kpa";
    // Capturing starts before the first show so that the first failure is counted as well.
    rt::LogCapture log;
    showHome();
    EXPECT_EQ(log.count("主界面头像加载失败"), 1u);
    MainUI::setMainMode();
    frames(5);
    // The count goes from 1 to 2, so a failed load is not remembered as done, unlike a successful
    // one.
    EXPECT_EQ(log.count("主界面头像加载失败"), 2u);
}

TEST_F(HomePanels, TheShareCountsPetsAndIsCountedOnceOnAndroid) {
    const auto docs = scratchDir("kp-share");
    rt::Folders::setDataDir(docs);
    SystemManager::os = SystemManager::ANDROID;
    // Starts from an empty list so that the single entry expected below can only come from this
    // tap.
    UMAnalyticsManager::instance().resetForTests();
    user->getGift = 1;
    givePets(3);
    showHome();
    tapNamed(home().store_btn);
    // rfind with position 0 is a test for a beginning: 0 is returned only when the message starts
    // with this text, including the 3 for three pets.
    EXPECT_EQ(MainPanel::shareMessage(3).rfind("哇塞，我在【鳍浪争霸最强版】中收集了3个宝宝了：", 0), 0u);
    const auto& counts = UMAnalyticsManager::instance().counts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].eventId, "share");
    // The tap is counted before a service is chosen, hence the empty label; the callback then adds
    // the service's name.
    EXPECT_EQ(counts[0].label, "");
    // The tap must have left a callback behind, since the test calls it next in place of the share
    // sheet.
    ASSERT_TRUE(ShareManager::callBack);
    ShareManager::callBack(ShareManager::SINA_WEIBO);
    EXPECT_EQ(UMAnalyticsManager::instance().counts().back().label, ShareManager::SINA_WEIBO);
    ShareManager::resetForTests();
    // The platform is a static that outlives the test, so it is cleared for those that follow.
    SystemManager::os.clear();
    rt::Folders::resetForTests();
    std::filesystem::remove_all(docs);
}

TEST_F(HomePanels, BubblePuffsRiseOnDisplayFramesAndUnhook) {
    user->getGift = 1;
    showHome();
    FrameManager::stop();  // they rise during a pause too
    tapNamed(home().startGame_btn);
    EXPECT_EQ(home().bubbleCount(), size_t(MainPanel::BUBBLES));
    frames(1);
    // One frame lifts a bubble by 6 px at most, far from the 100 px at which it goes, so none may
    // be missing yet.
    EXPECT_EQ(home().bubbleCount(), size_t(MainPanel::BUBBLES));
    // With the frame above this makes 41. Even the slowest bubble has then risen 41 x 3 = 123 px.
    frames(40);  // 3-6 px a frame: every one has risen past 100 px
    EXPECT_EQ(home().bubbleCount(), 0u);
    MainUI::setMainMode();
    settle();
    // The baseline is taken at rest, before the second puff, so a bubble left in the clip would
    // show up as an extra child.
    const int children = home().mc()->numChildren();
    tapNamed(home().startGame_btn);  // hooked again for a second puff, and gone again
    EXPECT_EQ(home().bubbleCount(), size_t(MainPanel::BUBBLES));
    frames(41);
    EXPECT_EQ(home().bubbleCount(), 0u);
    EXPECT_EQ(home().mc()->numChildren(), children) << "each removed from the home screen";
}

TEST_F(HomePanels, TheRoleChoiceConfirmsOnlyAPickAndReplacesNothingStored) {
    auto config = ModelManager::configProxy();
    auto global = std::make_shared<ConfigGlobalVO>();
    global->girlFileURL = "girl.kpa";
    global->boyFileURL = "boy.kpa";
    config->globalConfigVO = global;
    user->sex = -1;
    auto& choose = *V::chooseRolePanel;
    choose.setVisible(true);  // as the start-up shows it, before any screen
    choose.setData(user);
    EXPECT_TRUE(PopManager::maskOf(choose.mc().get()));
    // The confirm button stays hidden until a role is picked, so there is no way to confirm the
    // initial -1.
    EXPECT_FALSE(choose.sure_btn->visible());
    tapNamed(choose.role0_mc);
    EXPECT_TRUE(choose.sure_btn->visible());
    EXPECT_FALSE(choose.tip_mc->visible());
    tapNamed(choose.role1_mc);  // picked again
    settle();
    EXPECT_EQ(choose.picked(), ChooseRolePanel::BOY);
    // The last child is drawn on top, so the picked role lies over the other one.
    EXPECT_EQ(choose.mc()->getChildIndex(choose.role1_mc.get()), choose.mc()->numChildren() - 1);
    // The scales are compared with a small tolerance because a motion brings them to their ends.
    EXPECT_NEAR(choose.role1_mc->scaleX(), ChooseRolePanel::PICKED_SCALE, 0.01);
    EXPECT_NEAR(choose.role0_mc->scaleX(), ChooseRolePanel::OTHER_SCALE, 0.01);
    screenshot("panel-role-choice-boy");
    EXPECT_EQ(user->sex, -1) << "nothing taken before the confirm";
    tapNamed(choose.sure_btn);
    EXPECT_EQ(user->sex, 1);
    EXPECT_EQ(user->userFileURL, "boy.kpa");
    // The confirm also passes the new picture on to the fish, with the body scale to bake it at.
    EXPECT_EQ(fish->url(), "boy.kpa");
    EXPECT_DOUBLE_EQ(fish->bakeScale(), UserVO::BODY2);
    EXPECT_FALSE(onStage(choose.mc()));
    EXPECT_FALSE(PopManager::maskOf(choose.mc().get()));
    EXPECT_TRUE(onStage(home().top_mc));
    EXPECT_TRUE(onStage(home().giftBox_mc)) << "the first run goes on to the gift";
    // The config proxy outlives the test, so the made-up addresses are taken out again.
    config->globalConfigVO.reset();
}

// Roles 0 and 1 are accepted. A -1 asks for the choice silently, while 2 and -7, one on each side
// of the range, ask for it and log the bad value as well.
TEST(ChooseRole, AStoredRoleNoRoleHasIsAFirstRun) {
    const struct {
        int sex;
        bool choose, logged;
    } cases[] = {{-1, true, false}, {0, false, false}, {1, false, false}, {2, true, true}, {-7, true, true}};
    for (const auto& c : cases) {
        UserVO u;
        u.sex = c.sex;
        // A new capture per case, so a line logged for one value cannot count for the next.
        rt::LogCapture log;
        EXPECT_EQ(ChooseRolePanel::needsChoice(u), c.choose) << c.sex;
        EXPECT_EQ(log.contains("玩家角色无效"), c.logged) << c.sex;
    }
}

}  // namespace
