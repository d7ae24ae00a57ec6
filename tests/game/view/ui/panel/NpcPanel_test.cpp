// The guide's box on the generated skin: its answers against its closing, the button and modal flags,
// the magic icon, and the pop-in's lock. Screens go to screens/dialog-npc-*.png.
#include "game/view/ui/panel/DialogFixture.h"
#include "view/ui/panel/PopIn.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"

namespace {

constexpr int POP_FRAMES = 16;  // the half-second pop-in and a frame

// Records the box's answers in order. The list grows over several showings, so a test that counts
// answers for each showing clears it first.
struct NpcBox : dialogtest::DialogTest {
    NpcPanel& box() { return *ViewManager::npcPanel; }
    // Asks the pop manager for the mask belonging to this box's clip, so a mask of another panel
    // does not count.
    bool masked() { return PopManager::maskOf(box().mc().get()) != nullptr; }
    // Each answer heard, with whether the box was attached and masked then.
    struct Heard {
        std::string type;
        bool attached, masked;
    };
    std::vector<Heard> heard;
    // Runs after an answer is recorded. Left empty, answers are only recorded; tests swap it
    // between showings to make the listener show or close the box.
    std::function<void(const std::string&)> onAnswer;
    void listen() {
        for (const std::string* t : {&NpcPanelEvent::NPC_GOON, &NpcPanelEvent::NPC_SURE, &NpcPanelEvent::NPC_CANCEL})
            box().addEventListener(*t, nullptr, t, [this](rt::Event& e) {
                // The box's state is noted before the hook runs, since the hook may show or close
                // the box and so change what is being measured.
                heard.push_back({e.type(), attached(box()), masked()});
                if (onAnswer) onAnswer(e.type());
            });
    }
};

// The order of answer and closing differs by button. Continue closes first, so its listener finds
// the box detached and without a mask. OK and cancel answer first, so their listeners find both
// still there, and the box closes afterwards.
TEST_F(NpcBox, ContinueClosesFirstOkAndCancelAnswerWhileShown) {
    listen();
    const struct {
        bool goon, sure, cancel;
        const char* button;
        const char* type;
        bool attachedThen;
    } cases[] = {{true, false, false, "goon_btn", "npcGoon", false},
                 {false, true, true, "sure_btn", "npcSure", true},
                 {false, true, true, "cancel_btn", "npcCancel", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The list still holds the answer of the case before, which would spoil the count of one.
        heard.clear();
        box().showPanel("送你一张魔法卡！", true, c.goon, c.sure, c.cancel);
        // The buttons are locked until the pop-in ends, so an earlier tap would be lost.
        frames(POP_FRAMES);
        tapOn(box().mc()->getChildByName(c.button));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].type, c.type);
        EXPECT_EQ(heard[0].attached, c.attachedThen);
        EXPECT_EQ(heard[0].masked, c.attachedThen);
        EXPECT_FALSE(attached(box()));  // closed in every case
        EXPECT_FALSE(masked());
    }
}

TEST_F(NpcBox, AContinueListenerMayShowTheBoxAgainAndASecondCloseChangesNothing) {
    listen();
    // Showing the box from the continue answer works because the box has already closed by then.
    // Were it to close after answering, the second sentence would vanish at once.
    onAnswer = [this](const std::string& type) {
        if (type == NpcPanelEvent::NPC_GOON) box().showPanel("下一句");
        if (type == NpcPanelEvent::NPC_SURE) box().closePanel();  // the box then closes once more
    };
    box().showPanel("第一句");
    frames(POP_FRAMES);
    tapOn(box().goon_btn);
    EXPECT_TRUE(attached(box()));
    EXPECT_TRUE(masked());
    EXPECT_EQ(box().text_txt->text(), "下一句");

    // The old hook goes before the box is closed by hand, so nothing can show it again. The new
    // one is set for the second half, where the listener closes the box during the OK answer and
    // the box then closes itself.
    onAnswer = nullptr;
    box().closePanel();
    onAnswer = [this](const std::string& type) {
        if (type == NpcPanelEvent::NPC_SURE) box().closePanel();
    };
    box().showPanel("要宠物吗？", true, false, true, true);
    frames(POP_FRAMES);
    tapOn(box().sure_btn);
    EXPECT_FALSE(attached(box()));
    EXPECT_FALSE(masked());
    EXPECT_EQ(stage().numChildren(), 1);  // the skin root alone: no stray mask
}

// The mask and the three buttons follow their own flags independently, including no button at all
// and all three together. No frames are run between showing and checking, so the flags must take
// effect at once.
TEST_F(NpcBox, TheFlagsChooseTheButtonsAndTheMask) {
    const struct {
        bool modal, goon, sure, cancel;
    } cases[] = {{true, true, false, false}, {false, true, false, false}, {true, false, true, true},
                 {false, false, false, false}, {true, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modal << c.goon << c.sure << c.cancel);
        box().showPanel("文字", c.modal, c.goon, c.sure, c.cancel);
        EXPECT_EQ(masked(), c.modal);
        EXPECT_EQ(box().goon_btn->visible(), c.goon);
        EXPECT_EQ(box().sure_btn->visible(), c.sure);
        EXPECT_EQ(box().cancel_btn->visible(), c.cancel);
        box().closePanel();
        EXPECT_FALSE(masked());
    }
}

// The icon's holder keeps its ring at index 0 and the magic's art at index 1. Two requests in a
// row must leave two children and not three, so the second replaces the art of the first.
TEST_F(NpcBox, TheIconShowsOnlyAfterShowSkillIconAndOnlyTheLatest) {
    auto& icon = *box().skillIcon_mc;
    EXPECT_FALSE(icon.visible());  // hidden when made
    ASSERT_EQ(icon.numChildren(), 1);  // the box's own ring
    auto ring = icon.getChildAt(0);

    // The icon is requested before the box is shown, and showing the box must keep it.
    box().showSkillIcon(101);
    box().showSkillIcon(202);
    box().showPanel("你领悟了护盾魔法！");
    EXPECT_TRUE(icon.visible());
    ASSERT_EQ(icon.numChildren(), 2);
    EXPECT_EQ(icon.getChildAt(0), ring);
    EXPECT_DOUBLE_EQ(icon.scaleX(), NpcPanel::ICON_SCALE);
    // The later icon is 202's: another instance of the same art as a fresh one.
    auto fresh = SymbolSource::make("globalAsset.skillIcon202");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(icon.getChildAt(1)->width(), fresh->width());

    // Closing hides the icon, so the next showing has none unless it is requested again.
    box().closePanel();
    EXPECT_FALSE(icon.visible());
    box().showPanel("没有图标");
    EXPECT_FALSE(icon.visible());
}

// Taps during the pop-in are dropped and not kept for later: after two early taps and one late
// one, only one answer is heard. The last check would find more if the early ones were queued.
TEST_F(NpcBox, NoButtonTakesATapDuringThePopIn) {
    listen();
    box().showPanel("送你一张魔法卡！");
    frames(1);
    EXPECT_LT(box().mc()->scaleX(), 1);
    tapOn(box().goon_btn);
    // Thirteen frames in all, against fifteen for the half second.
    frames(12);  // 0.4 s in: still locked
    tapOn(box().goon_btn);
    EXPECT_TRUE(heard.empty());
    // Seventeen frames in all, so the pop-in is over and the box stands at full size in its place.
    frames(4);
    EXPECT_DOUBLE_EQ(box().mc()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(box().mc()->x(), 512);
    tapOn(box().goon_btn);
    EXPECT_EQ(heard.size(), 1u);
}

// Makes pictures of the three looks and states no expectation of its own. Each box is closed
// before the next is shown, and the icon is requested after that closing, which would otherwise
// hide it.
TEST_F(NpcBox, Screens) {
    seaBehind();
    FrameManager::stop();  // as the scene does before its dialogs
    box().showPanel("恭喜你！送你<font color='#ffff00'>每种魔法卡各1张</font>，快去魔法页看看吧！");
    frames(POP_FRAMES);
    screenshot("dialog-npc-gift");
    box().closePanel();
    box().showSkillIcon(101);
    box().showPanel("你领悟了<font color='#ffff00'>加速</font>魔法！点魔法栏就能施放。");
    frames(POP_FRAMES);
    screenshot("dialog-npc-icon");
    box().closePanel();
    box().showPanel("你抓到了第一只宠物！要去宠物页看看吗？", true, false, true, true);
    frames(POP_FRAMES);
    screenshot("dialog-npc-ok-cancel");
}

}  // namespace
