/*
 * Checks the mask that is placed under a popup panel: its position, its size and its lifetime.
 * Showing a panel raises it with its mask to the top of the parent, and removing takes away only
 * the mask. Masks follow stage resizes through one switch shared by all of them, which a show
 * turns on and any remove turns off.
 */
#include "tool/manager/PopManager.h"

#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"

namespace {

struct PopMask : standin::ToolkitTest {
    std::shared_ptr<rt::Sprite> panel(double w = 300) {
        auto p = std::make_shared<rt::Sprite>();
        p->graphics().beginFill(0x336699);
        p->graphics().drawRect(0, 0, w, 200);
        return p;
    }
    // The stage never resizes by itself; the event is sent by hand.
    void resize() { stage().dispatchEvent(rt::Event::RESIZE); }
};

TEST_F(PopMask, TheMaskGoesDirectlyUnderThePanelAndShowingAgainReusesIt) {
    auto skin = std::make_shared<rt::MovieClip>();
    stage().addChild(skin);
    auto a = panel();
    skin->addChild(a);
    skin->addChild(panel());
    PopManager::show(a, skin.get());
    auto mask = PopManager::maskOf(a.get());
    ASSERT_TRUE(mask);
    // The panel began at index 0 below another one; showing it gives other 0, mask 1, panel 2.
    EXPECT_EQ(skin->getChildIndex(mask.get()), 1);
    EXPECT_EQ(skin->getChildIndex(a.get()), 2);
    EXPECT_EQ(mask->width(), 1024);
    EXPECT_EQ(mask->height(), 768);

    skin->addChild(panel());
    PopManager::show(a, skin.get());
    EXPECT_EQ(PopManager::maskOf(a.get()), mask);
    // With a third panel added on top, showing again lifts the pair above it.
    EXPECT_EQ(skin->getChildIndex(a.get()), skin->numChildren() - 1);
    EXPECT_EQ(skin->getChildIndex(mask.get()), skin->numChildren() - 2);

    PopManager::remove(a.get());
    EXPECT_FALSE(mask->parent());
    EXPECT_TRUE(a->parent());  // the caller hides the panel itself
    // A second remove and a null panel are both accepted and change nothing.
    PopManager::remove(a.get());
    PopManager::remove(nullptr);
    PopManager::show(a, skin.get());
    // The old mask is still held by this test, so a new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(PopManager::maskOf(a.get()), mask);  // a new mask after a remove
}

TEST_F(PopMask, StageResizesReachEveryMaskUntilAnyOneIsRemoved) {
    auto a = panel(), b = panel(), c = panel();
    PopManager::show(a, &stage());
    PopManager::show(b, &stage());
    auto maskA = PopManager::maskOf(a.get()), maskB = PopManager::maskOf(b.get());
    // Shrunk by hand, so that a width of 1024 afterwards can only come from the resize.
    maskA->setWidth(10), maskB->setWidth(10);
    resize();
    EXPECT_EQ(maskA->width(), 1024);
    EXPECT_EQ(maskB->width(), 1024);

    PopManager::remove(b.get());
    maskA->setWidth(10);
    resize();
    EXPECT_EQ(maskA->width(), 10);  // one switch for all: off until the next show

    PopManager::show(c, &stage());
    resize();
    // Showing c turned the switch on again for the older mask too.
    EXPECT_EQ(maskA->width(), 1024);
}

TEST_F(PopMask, APanelThatIsGoneLeavesNoEntryBehind) {
    std::weak_ptr<rt::DisplayObject> gone;
    {
        auto p = panel();
        gone = p;
        PopManager::show(p, &stage());
        PopManager::remove(p.get());
        stage().removeChild(p.get());
    }
    // The block held the last reference, so expiry proves that the manager keeps none.
    EXPECT_TRUE(gone.expired());
    auto q = panel();
    PopManager::show(q, &stage());  // a new panel at the same address would not find an old mask
    EXPECT_TRUE(PopManager::maskOf(q.get()));
}

}  // namespace
