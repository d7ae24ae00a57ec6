// The number and status widgets on the build's asset pack: digit numbers, the combo badge, damage
// numbers, the magic slot and the buff icon, with their screens in screens/widget-*.png.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/PackLibrary.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/component/BossHpNumberView.h"
#include "view/ui/component/BuffIcon.h"
#include "view/ui/component/ComboNumView.h"
#include "view/ui/component/PicNumView.h"

namespace {

// Swaps the code-drawn symbols of the base fixture for the asset pack, while keeping its clock,
// stage and sound recorder.
struct Widgets : standin::ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        // The base SetUp has just installed its own symbol lookup. It is taken out here so that
        // makeClip finds the pack's symbols registered below.
        SymbolSource::resetForTests();
        rt::Symbols::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        auto sea = std::make_shared<rt::Sprite>();
        sea->graphics().beginFill(0x1C6EA4);
        sea->graphics().drawRect(0, 0, 1024, 768);
        stage().addChild(sea);
        FrameManager::start();
    }
    void TearDown() override {
        // A test may script the random numbers, and a script left over would steer the next test's
        // values. The symbol registry is emptied last, after the base has let go of the toolkit's
        // objects.
        rt::Random::reset();
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
    // The time is in milliseconds, with -1 for a buff that does not run out. Type 1 shows the
    // helpful bar and type 0 the harmful one.
    std::shared_ptr<BuffVO> buff(int id, int type, int cd) {
        auto b = std::make_shared<BuffVO>();
        b->displayID = id;
        b->buffType = type;
        b->buffCdTime = cd;
        b->buffName = type == 1 ? "加速" : "冰冻";
        return b;
    }
};

// The frame each slot shows, 0 for a hidden slot.
std::vector<int> slots(const PicNumView& v) {
    std::vector<int> out;
    // Frames count from 1, so 0 is free to stand for a hidden slot. The digit 0 is on frame 10.
    for (const auto& item : v.items()) out.push_back(item->visible() ? item->currentFrame() : 0);
    return out;
}

TEST_F(Widgets, SetNumShowsTheDigitsLeftAlignedOnNineSlots) {
    PicNumView view(SymbolSource::makeClip("picNumStrip_mc"));
    EXPECT_EQ(slots(view), (std::vector<int>(9, 0))) << "all hidden at construction";
    struct Case {
        int n;
        std::vector<int> frames;
    };
    // 120 gives frames 1, 2 and 10. A tenth digit has no slot and is dropped, so 1234567890 looks
    // like 123456789, and a negative number shows a single 0 rather than its digits.
    for (const Case& c : {Case{0, {10, 0, 0, 0, 0, 0, 0, 0, 0}}, Case{120, {1, 2, 10, 0, 0, 0, 0, 0, 0}},
                          Case{123456789, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{1234567890, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                          Case{-5, {10, 0, 0, 0, 0, 0, 0, 0, 0}}, Case{7, {7, 0, 0, 0, 0, 0, 0, 0, 0}}}) {
        view.setNum(c.n);
        EXPECT_EQ(slots(view), c.frames) << c.n;
    }
    // The number takes no part in mouse handling, so it cannot catch a tap meant for something
    // under it.
    EXPECT_FALSE(view.mc->mouseEnabled());
    EXPECT_FALSE(view.mc->mouseChildren());
}

TEST_F(Widgets, ADamageNumberIsCentredAndLeavesAfterItsFlight) {
    auto holder = std::make_shared<rt::Sprite>();
    stage().addChild(holder);
    auto number = std::make_shared<BossHpNumberView>();
    holder->addChild(number);
    // The values are used in the order given: the first picks the side, the second the length of
    // the flight. The script has to be set before setNum, which draws them.
    rt::Random::script({0.7, 0.5});  // to the right, over 1.5 s
    number->setNum(25);
    ASSERT_EQ(number->row->numChildren(), 2);
    double digitWidth = number->row->getChildAt(0)->width();
    EXPECT_GT(digitWidth, 0);
    EXPECT_DOUBLE_EQ(number->row->getChildAt(1)->x(), digitWidth);
    // Two digits of equal width make a row of 2 × digitWidth, so half of it to the left is one
    // digit's width.
    EXPECT_DOUBLE_EQ(number->row->x(), -digitWidth);
    // A flight of 1.5 s is 45 frames: at 42 the number is still there and has risen by more than
    // 30 px, and at 48 it has left its holder.
    frames(42);
    EXPECT_EQ(number->parent(), holder.get());
    EXPECT_LT(number->row->y(), -30);
    frames(6);
    EXPECT_FALSE(number->parent());
    EXPECT_DOUBLE_EQ(number->row->x(), BossHpNumberView::SIDE);
}

TEST_F(Widgets, TheComboBadgeShowsItsCountAndIsAttachedOnce) {
    auto combo = std::make_shared<ComboNumView>();
    // The second call has to change the text of the badge already attached; adding another would
    // make two children.
    combo->setNumView(3);
    combo->setNumView(12);
    EXPECT_EQ(combo->numChildren(), 1);
    EXPECT_EQ(combo->_text_txt->text(), "12");
    EXPECT_EQ(combo->_text_txt->parent(), combo->_numMC.get()) << "the badge's own field";
}

TEST_F(Widgets, TheMagicSlotShowsLearntMagicsAndClicksOncePerTap) {
    auto clip = SymbolSource::makeClip("skillBarSlot_mc");
    ASSERT_TRUE(clip);
    clip->setX(400), clip->setY(300);
    stage().addChild(clip);
    auto slot = std::make_shared<BarSkillIcon>(clip);
    int clicks = 0;
    slot->addEventListener(rt::MouseEvent::CLICK, nullptr, &clicks, [&](rt::Event&) { ++clicks; });

    auto unlearnt = std::make_shared<SkillVO>();
    // Level 0 counts as not learnt and hides the slot, even with four in stock.
    unlearnt->displayID = 102, unlearnt->level = 0, unlearnt->num = 4;
    slot->setData(unlearnt);
    EXPECT_FALSE(clip->visible());

    auto learnt = std::make_shared<SkillVO>();
    learnt->displayID = 101, learnt->level = 1, learnt->num = 0;
    slot->setData(learnt);
    // Setting the same data twice must leave one icon in the holder and one click per tap, so a
    // repeat replaces instead of adding.
    slot->setData(learnt);
    // The slot was hidden by the unlearnt magic above and must come back. Having none in stock
    // does not hide it; it shows a 0.
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(slot->num_txt->text(), "0");
    ASSERT_EQ(slot->icon_mc->numChildren(), 1);
    EXPECT_NEAR(slot->icon_mc->width(), BarSkillIcon::ICON_WIDTH, 0.01);
    EXPECT_NEAR(slot->icon_mc->height(), BarSkillIcon::ICON_HEIGHT, 0.01);
    screenshot("widget-slot");

    tapOn(*clip);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sound->count("bolClickSound"), 1u);

    // Null empties the slot but does not hide it: the icon goes, the number reads 0, and a tap
    // still sends its click.
    slot->setData(nullptr);
    EXPECT_EQ(slot->icon_mc->numChildren(), 0);
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(slot->num_txt->text(), "0");
    tapOn(*clip);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ABuffIconCountsDownOverItsFullTimeOnGameFrames) {
    auto icon = std::make_shared<BuffIcon>(buff(101, 1, 3000));
    stage().addChild(icon);
    // Read from the harmful bar, which stays hidden and at full width for this helpful buff; the
    // bar on show shrinks with time.
    double full = icon->debuffBar_mc->width();
    EXPECT_GT(full, 0);
    EXPECT_TRUE(icon->buffBar_mc->visible());
    EXPECT_FALSE(icon->debuffBar_mc->visible());
    EXPECT_EQ(icon->name_txt->text(), "加速");
    // 3000 ms are 90 frames, so 45 leave half the bar, with 3 percent allowed for rounding to
    // whole frames.
    frames(45);  // 1.5 s
    EXPECT_NEAR(icon->buffBar_mc->width(), full / 2, full * 0.03);
    // A stopped clock holds the bar.
    FrameManager::stop();
    double held = icon->buffBar_mc->width();
    // Sixty frames with the game clock stopped would outlast the 45 that remain if the bar ran on
    // plain frames.
    frames(60);
    EXPECT_DOUBLE_EQ(icon->buffBar_mc->width(), held);
    EXPECT_TRUE(icon->parent());
    FrameManager::start();
    // Only frames of the running clock count: 45 + 44 = 89 keeps the icon, and two more pass the
    // 90th and remove it.
    frames(44);
    EXPECT_TRUE(icon->parent());
    frames(2);
    EXPECT_FALSE(icon->parent());
}

TEST_F(Widgets, UntimedHarmfulAndZeroLengthBuffIcons) {
    auto lasting = std::make_shared<BuffIcon>(buff(301, 0, -1));
    stage().addChild(lasting);
    double full = lasting->debuffBar_mc->width();
    EXPECT_TRUE(lasting->debuffBar_mc->visible());
    EXPECT_FALSE(lasting->buffBar_mc->visible());
    // More than six seconds without any change to the bar or the icon.
    frames(200);
    EXPECT_TRUE(lasting->parent());
    EXPECT_DOUBLE_EQ(lasting->debuffBar_mc->width(), full);

    // Only -1 means lasting here: a time of 0, or another negative one such as -5, ends at the
    // first frame.
    for (int cd : {0, -5}) {
        auto broken = std::make_shared<BuffIcon>(buff(1008, 0, cd));
        stage().addChild(broken);
        frames();
        EXPECT_FALSE(broken->parent()) << cd;
    }
    lasting->removeSelf();
    EXPECT_FALSE(lasting->parent());
}

TEST_F(Widgets, Screens) {
    const int numbers[] = {0, 120, 123456789};
    for (int i = 0; i < 3; ++i) {
        auto strip = SymbolSource::makeClip("picNumStrip_mc");
        strip->setX(60), strip->setY(60 + i * 60);
        stage().addChild(strip);
        // The view is a temporary that sets the frames of the strip and goes away; the strip is on
        // the stage and keeps its digits.
        PicNumView(strip).setNum(numbers[i]);
    }
    auto combo = std::make_shared<ComboNumView>();
    combo->setNumView(12);
    combo->setScale(0.5);
    combo->setX(700), combo->setY(120);
    stage().addChild(combo);
    auto helpful = std::make_shared<BuffIcon>(buff(101, 1, 3000));
    auto harmful = std::make_shared<BuffIcon>(buff(301, 0, 3000));
    helpful->setX(60), helpful->setY(300);
    harmful->setX(60), harmful->setY(390);
    stage().addChild(helpful);
    stage().addChild(harmful);
    // Half of the 3000 ms, so that both bars are caught half empty in the picture.
    frames(45);
    screenshot("widget-numbers-combo-buffs");
}

}  // namespace
