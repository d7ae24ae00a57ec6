/*
 * Exercises the message boxes as a stack: showAlert puts a box on top and removeAlert takes off
 * the newest, whichever box asked for it. One mask serves a whole stack and leaves with the box
 * that brought it in. Labels decide which buttons appear, and a button only runs its action, so
 * closing a box is left to the caller. Most tests fetch the newest item after showing a box and
 * tap the button backgrounds by their real position on the stage; the last one drives a button by
 * itself.
 */
#include "view/ui/component/alert/Alert.h"

#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"
#include "runtime/display/Stage.h"

namespace {

using standin::ToolkitTest;

struct AlertTest : ToolkitTest {
    std::vector<std::string> calls;
    // The returned action notes its word in calls, so the list shows which buttons fired and in
    // what order. It points back at the fixture and must not outlive it.
    Alert::Action record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Needs at least one open box, since back() on an empty list is undefined.
    std::shared_ptr<AlertItem> newest() { return Alert::items().back(); }
    rt::DisplayObjectPtr maskUnder(const AlertItem& item) { return PopManager::maskOf(item.mc.get()); }
};

TEST_F(AlertTest, OnlyTheFirstMaskedBoxOfAStackGetsTheMask) {
    Alert::showAlert("一", &stage());
    auto first = newest();
    Alert::showAlert("二", &stage());
    auto second = newest();
    ASSERT_TRUE(maskUnder(*first));
    EXPECT_FALSE(maskUnder(*second));
    auto mask = maskUnder(*first);
    // The mask sits directly beneath the first box, so it covers all that was there before but not
    // the box.
    EXPECT_EQ(stage().getChildIndex(mask.get()) + 1, stage().getChildIndex(first->mc.get()));
    // The mask art is only 100 px square; this shows that it was stretched over the stage.
    EXPECT_EQ(mask->width(), 1024);
    EXPECT_EQ(mask->height(), 768);

    Alert::removeAlert();  // the newest
    EXPECT_FALSE(second->mc->parent());
    EXPECT_TRUE(first->mc->parent());
    // The mask belongs to the first box, so closing the second must leave it up.
    EXPECT_TRUE(mask->parent());
    Alert::removeAlert();
    EXPECT_FALSE(first->mc->parent());
    EXPECT_FALSE(mask->parent());
    Alert::removeAlert();  // none open: nothing happens

    Alert::showAlert("三", &stage());
    EXPECT_TRUE(maskUnder(*newest()));  // a new stack gets the mask again
}

TEST_F(AlertTest, AnUnmaskedBoxLeavesTheMaskToTheNextMaskedOne) {
    Alert::showAlert("无遮罩", &stage(), false);
    EXPECT_FALSE(maskUnder(*newest()));
    // A box is open here, yet isPop stays false because it has no mask.
    EXPECT_FALSE(Alert::isPop());
    Alert::showAlert("有遮罩", &stage());
    EXPECT_TRUE(maskUnder(*newest()));
}

TEST_F(AlertTest, LabelsChooseTheButtonsAndEachShownButtonCallsItsAction) {
    // One label goes to the middle button; two go to the outer ones, so the second label and its
    // action move to the right button; three fill all of them in order.
    struct Case {
        std::string l1, l2, l3;
        bool left, middle, right;
        std::vector<std::string> clicks;  // tapping left, middle, right in turn, where shown
    } cases[] = {
        {"", "", "", false, false, false, {}},
        {"", "取消", "", false, false, false, {}},  // label2 without label1 shows nothing
        {"确定", "", "", false, true, false, {"a1"}},
        {"确定", "取消", "", true, false, true, {"a1", "a2"}},
        {"购买", "使用", "取消", true, true, true, {"a1", "a2", "a3"}},
    };
    for (auto& c : cases) {
        // The list belongs to the fixture and would otherwise carry the taps of the previous case
        // into this one.
        calls.clear();
        Alert::showAlert("选择", &stage(), true, -1, c.l1, record("a1"), c.l2, record("a2"), c.l3, record("a3"));
        auto item = newest();
        EXPECT_EQ(item->leftBtn_mc->visible(), c.left) << c.l1 << c.l2 << c.l3;
        EXPECT_EQ(item->middleBtn_mc->visible(), c.middle) << c.l1 << c.l2 << c.l3;
        EXPECT_EQ(item->rightBtn_mc->visible(), c.right) << c.l1 << c.l2 << c.l3;
        if (c.middle && !c.left) {
            EXPECT_EQ(item->middleButton->text(), c.l1);
        }
        // With the middle button hidden, the right one has to carry the second label, not the
        // empty third.
        if (c.right && !c.middle) {
            EXPECT_EQ(item->rightButton->text(), c.l2);
        }
        for (auto& b : {item->leftBtn_mc, item->middleBtn_mc, item->rightBtn_mc})
            if (b->visible()) tapOn(*b->getChildByName("bg_mc"));
        EXPECT_EQ(calls, c.clicks) << c.l1 << c.l2 << c.l3;
        EXPECT_TRUE(item->mc->parent());  // no button closes its box
        Alert::removeAlert();
    }
}

TEST_F(AlertTest, AButtonWithoutActionStillSoundsAndDropsAndTheBoxStays) {
    Alert::showAlert("提示", &stage(), true, -1, "知道了");
    auto item = newest();
    auto& button = *item->middleBtn_mc;
    double restY = button.y();
    frames(1);
    tapOn(*button.getChildByName("bg_mc"));
    EXPECT_EQ(sound->count("btnClickSound"), 1u);
    // The click puts the button 20 px down at once, before any frame has run; the tween only
    // brings it back.
    EXPECT_DOUBLE_EQ(button.y(), restY + 20);  // pressed down, then back up in 0.2 s
    // Three frames are 0.1 s, partway through the 0.2 s return. The five after them pass its end,
    // and the button is exactly at rest again.
    frames(3);
    EXPECT_GT(button.y(), restY);
    EXPECT_LT(button.y(), restY + 20);
    frames(5);
    EXPECT_DOUBLE_EQ(button.y(), restY);
    EXPECT_TRUE(item->mc->parent());
    EXPECT_EQ(Alert::items().size(), 1u);
}

TEST_F(AlertTest, RemoveAlertFromALowerBoxClosesTheNewest) {
    FrameManager::start();
    // Leaves the clock stopped, so the last check can tell whether opening or closing a box has
    // started it again.
    FrameManager::stop();  // as a caller that interrupts play does; the boxes leave the clock alone
    // The action holds no reference to its own box. It closes the newest one, which by the time of
    // the click is the box above.
    Alert::showAlert("下面", &stage(), true, -1, "关闭", [] { Alert::removeAlert(); });
    auto lower = newest();
    Alert::showAlert("上面", &stage(), false, -1, "好");
    auto upper = newest();
    // The upper box covers the lower one's button; tap it through the code path the stage would take.
    auto bg = lower->middleBtn_mc->getChildByNameAs<rt::Sprite>("bg_mc");
    // Built by hand because a tap at that position would land on the upper box.
    rt::MouseEvent click(rt::MouseEvent::CLICK, true, 0, 0, 0, 0);
    bg->dispatchEvent(click);
    EXPECT_FALSE(upper->mc->parent());
    EXPECT_TRUE(lower->mc->parent());
    EXPECT_EQ(Alert::items().size(), 1u);
    Alert::removeAlert();
    EXPECT_FALSE(FrameManager::running());
}

TEST_F(AlertTest, ABoxClosedByItsOwnActionIsReleased) {
    std::weak_ptr<AlertItem> gone;
    Alert::showAlert("关闭我", &stage(), true, -1, "关闭", [] { Alert::removeAlert(); });
    // Kept as a weak pointer only: a local shared pointer to the item would hold it alive and make
    // the last check fail. The temporary from newest() in the tap ends with that statement.
    gone = newest();
    // The box is removed while its own button is still handling the click, and must be freed once
    // that is done.
    tapOn(*newest()->middleBtn_mc->getChildByName("bg_mc"));
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_FALSE(Alert::isPop());
    EXPECT_TRUE(gone.expired());
}

TEST_F(AlertTest, IconCodesAndTheirClips) {
    // -1 asks for no icon. HEART, CRYSTAL and the unknown code 9 get no clip, and the box still
    // opens without one.
    struct Case {
        int icon;
        bool shown;
    } cases[] = {{-1, false}, {Alert::CLOCK, true}, {Alert::HEART, false}, {Alert::FISH_FOOD, true},
                 {Alert::CRYSTAL, false}, {Alert::MONEY, true}, {Alert::COIN, true}, {9, false}};
    for (auto& c : cases) {
        Alert::showAlert("图标", &stage(), true, c.icon, "确定");
        auto& mc = *newest()->mc;
        // The holder is the top child when an icon code is given, whether or not it holds a clip.
        auto top = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(mc.getChildAt(mc.numChildren() - 1));
        // Without a holder the top child may be a button, which is a container too; its bg_mc
        // tells the two apart.
        bool hasIcon = top && top->numChildren() == 1 && !top->getChildByName("bg_mc");
        EXPECT_EQ(hasIcon, c.shown) << c.icon;
        if (hasIcon) {
            // Centred in the box, 15 px right and down.
            EXPECT_NEAR(top->x(), (mc.width() - top->width()) / 2 + 15, 1e-9) << c.icon;
            // For a box 300 px high and a 60 px disc that is 120 + 15 = 135.
            EXPECT_NEAR(top->y(), (mc.height() - top->height()) / 2 + 15, 1e-9) << c.icon;
        }
        Alert::removeAlert();
    }
}

TEST_F(AlertTest, BoxesInTheSkinAndOnTheStageAreBothCentredOnTheStage) {
    auto skin = std::make_shared<rt::MovieClip>();
    skin->setX(100);
    stage().addChild(skin);
    Alert::showAlert("皮肤", skin.get());
    Alert::showAlert("舞台", &stage());
    for (auto& item : Alert::items()) {
        // Positions are in the parent's coordinates: a box of 520 by 300 gives x = 252 and y =
        // 234, in the skin as on the stage.
        EXPECT_NEAR(item->mc->x(), (1024 - item->mc->width()) / 2, 1e-9);
        EXPECT_NEAR(item->mc->y(), (768 - item->mc->height()) / 2, 1e-9);
    }
    EXPECT_EQ(Alert::items()[0]->mc->parent(), skin.get());
}

TEST_F(AlertTest, ButtonsSizeToTheirLabelAndCanBeSwitchedOff) {
    auto clip = standin::button("okBtn_mc", 100, 300);
    stage().addChild(clip);
    auto button = std::make_shared<Button>(clip);
    auto bg = clip->getChildByName("bg_mc");
    auto label = clip->getChildByNameAs<rt::TextField>("text_txt");
    auto clicks = std::make_shared<int>(0);
    // The lambda shares ownership of the counter, so it stays valid for as long as the listener
    // does.
    button->addEventListener(Button::CLICK, button.get(), clicks.get(), [clicks](rt::Event&) { ++*clicks; });

    button->setAutoSize(true);
    button->setText("一个很长很长的按钮");
    EXPECT_TRUE(*label->getTextFormat(0, 1).bold);
    // With auto size on, the background follows the label, 10 px wider on each side when split
    // evenly.
    EXPECT_NEAR(bg->width(), label->width() + 20, 1e-6);
    button->setWidth(200);
    // Setting the width turns the relation round: 200 px for the background leave 180 for the
    // label, which has to stop sizing itself or it would undo this.
    EXPECT_NEAR(label->width(), bg->width() - 20, 1e-6);
    EXPECT_EQ(label->autoSize(), rt::TextFieldAutoSize::NONE);

    tapOn(*label);  // the label lets taps through to the background
    EXPECT_EQ(*clicks, 1);
    button->setEnable(false);
    // Ten frames let the 0.2 s press movement of the earlier tap finish, so the next tap meets a
    // button at rest.
    frames(10);
    tapOn(*bg);
    EXPECT_EQ(*clicks, 1);
    button->setEnable(true);
    tapOn(*bg);
    EXPECT_EQ(*clicks, 2);
}

}  // namespace
