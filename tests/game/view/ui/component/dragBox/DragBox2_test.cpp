// The drag carousel on nine stand-in cards 242 px wide, its strip placed as the magic page places it
// (content x 350 on the stage's middle): the layout, drags and their snaps, a tap, showItem.
#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"
#include "view/ui/component/dragBox/DragBox2.h"

namespace {

constexpr double STRIP_X = 162, STRIP_Y = 200, ROW_Y = 350;  // ROW_Y: a stage row through every card
constexpr double PITCH = 258.75;                               // 121 + 242 x 0.75 / 2 + 47

// Counts how often its card is drawn.
class RecordingItem : public DragBoxBaseItem {
public:
    using DragBoxBaseItem::DragBoxBaseItem;
    void setItemData(const std::any& d) override {
        ++draws;
        DragBoxBaseItem::setItemData(d);
    }
    int draws = 0;
};

rt::MovieClipPtr card() {
    auto c = standin::clip();
    c->graphics().beginFill(0x2f86c9);
    c->graphics().drawRoundRect(-121, 0, 242, 300, 24);
    c->graphics().endFill();
    return c;
}

std::string text(const std::any& a) {
    const auto* s = std::any_cast<std::string>(&a);
    return s ? *s : "(none)";
}

struct Carousel : standin::ToolkitTest {
    std::shared_ptr<rt::MovieClip> strip = standin::clip("dragBox_mc");
    std::shared_ptr<DragBox2> box;
    std::shared_ptr<rt::EventDispatcher> listener = std::make_shared<rt::EventDispatcher>();
    std::vector<int> changes;  // curShowIndex at each change event

    void SetUp() override {
        ToolkitTest::SetUp();
        SymbolSource::setMake([](const std::string& name) -> rt::DisplayObjectPtr {
            return name == DragBox2::ITEM_SYMBOL ? card() : nullptr;
        });
        strip->setX(STRIP_X), strip->setY(STRIP_Y);
        strip->addChild(standin::clip("placeholder"));
        stage().addChild(strip);
        box = std::make_shared<DragBox2>(strip);
        box->addEventListener(DragBox2::CHANGE, listener.get(), this, [this](rt::Event&) { changes.push_back(box->curShowIndex); });
    }
    void TearDown() override {
        box.reset();
        ToolkitTest::TearDown();
    }
    void build(unsigned count = 9) {
        box->setItemType([](const rt::MovieClipPtr& c) { return std::make_shared<RecordingItem>(c); });
        box->setItemView(count, {0, 0, 700, 309});
        std::vector<std::any> data;
        for (unsigned i = 0; i < count; ++i) data.emplace_back("card" + std::to_string(i));
        box->setData(data);
    }
    // Press at one x, move steadily to the other, release there.
    void drag(double from, double to, int steps = 30) {
        stage().pointerDown(from, ROW_Y);
        for (int i = 1; i <= steps; ++i) stage().pointerMove(from + (to - from) * i / steps, ROW_Y);
        stage().pointerUp(to, ROW_Y);
    }
    void settle() { frames(12); }  // a snap takes 0.3 s
    void centre(int i) {
        box->showItem(i);
        frames(90);
        ASSERT_EQ(box->curShowIndex, i);
        changes.clear();
    }
    const rt::MovieClip& cardAt(int i) const { return *box->itemMcArray()[i]; }
    int draws(int i) const { return static_cast<RecordingItem&>(*box->itemArray()[i]).draws; }
};

TEST_F(Carousel, NineCardsStandInARowWithTheFirstCentred) {
    build();
    EXPECT_EQ(strip->getChildByName("placeholder"), nullptr);  // emptied when made
    ASSERT_EQ(box->itemMcArray().size(), 9u);
    EXPECT_EQ(strip->numChildren(), 9);
    EXPECT_EQ(cardAt(0).x(), 350);
    EXPECT_EQ(cardAt(0).y(), 1);
    EXPECT_EQ(cardAt(0).scaleX(), 1);
    EXPECT_EQ(cardAt(0).alpha(), 1);
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(cardAt(i).x(), 350 + PITCH * i);
        EXPECT_EQ(cardAt(i).y(), 66);
        EXPECT_EQ(cardAt(i).scaleX(), 0.75);
        EXPECT_NEAR(cardAt(i).alpha(), 0.3, 1.0 / 256);
    }
    ASSERT_TRUE(strip->scrollRect());
    EXPECT_EQ(strip->scrollRect()->width, 700);
    EXPECT_EQ(box->curShowIndex, 0);
    EXPECT_EQ(text(box->itemArray()[8]->itemData()), "card8");
    EXPECT_EQ(text(*cardAt(8).property("data")), "card8");
    EXPECT_EQ(cardAt(0).localToGlobal({0, 0}).x, 512);
}

TEST_F(Carousel, ACountOfNoneBuildsOneCardAndShortDataLeavesCardsWithout) {
    box->setItemView(0, {0, 0, 700, 309});
    EXPECT_EQ(box->itemMcArray().size(), 1u);
    box->setItemView(3, {0, 0, 700, 309}, -5);  // rebuilt: the old card goes; a negative space is none
    EXPECT_EQ(strip->numChildren(), 3);
    EXPECT_DOUBLE_EQ(cardAt(1).x(), 350 + 121 + 90.75);
    box->setData({std::string("only")});
    EXPECT_EQ(text(box->itemArray()[0]->itemData()), "only");
    EXPECT_FALSE(box->itemArray()[2]->itemData().has_value());
    drag(600, 100);  // past the last: it snaps there and says so
    settle();
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Carousel, ADragSnapsByItsDirectionAndHowFarTheStripWent) {
    struct Case {
        const char* name;
        int from;  // the card centred before
        double pressX, releaseX;
        int expect;
    } cases[] = {
        {"left about 100 px", 0, 600, 500, 1},
        {"left 100 px from the middle", 4, 600, 500, 5},
        {"left under 20 px: the card before stays in the band", 4, 600, 585, 4},
        {"right on card 0: the offset is below 0", 0, 450, 550, 0},
        {"left past the last", 8, 600, 400, 8},
        {"right 200 px", 4, 400, 600, 3},
        {"right over 239 px: two cards back", 4, 300, 600, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        if (c.from) centre(c.from);
        changes.clear();
        drag(c.pressX, c.releaseX);
        EXPECT_EQ(box->curShowIndex, c.expect);  // chosen at the release
        EXPECT_TRUE(changes.empty());
        settle();
        EXPECT_EQ(changes, std::vector<int>{c.expect});
        EXPECT_DOUBLE_EQ(box->scrollOffset(), PITCH * c.expect);
        EXPECT_EQ(text(box->itemData()), "card" + std::to_string(c.expect));
        EXPECT_EQ(cardAt(c.expect).scaleX(), 1);
        EXPECT_EQ(cardAt(c.expect).alpha(), 1);
    }
}

TEST_F(Carousel, EachMoveGoesAThirdOfTheWayAndTheBandSizesTheCards) {
    build();
    stage().pointerDown(600, ROW_Y);
    stage().pointerMove(570, ROW_Y);  // 30 px left
    EXPECT_DOUBLE_EQ(box->scrollOffset(), 10);
    stage().pointerMove(571, ROW_Y);  // 29 px from the press, but the content has moved 10 px under it
    EXPECT_DOUBLE_EQ(box->scrollOffset(), 10 + 19.0 / 3);
    const double d = (box->scrollOffset()) / 259;
    EXPECT_NEAR(cardAt(0).scaleX(), 1 - 0.25 * d, 1e-9);
    EXPECT_NEAR(cardAt(0).y(), 65 * d, 1e-9);
    EXPECT_EQ(cardAt(3).scaleX(), 0.75);  // out of the band
    EXPECT_EQ(cardAt(3).y(), 65);
    EXPECT_NEAR(cardAt(3).alpha(), 0.3, 1.0 / 256);  // its opacity as it was
    stage().pointerUp(571, ROW_Y);
}

TEST_F(Carousel, ATapOnASideCardKeepsTheCentredOneAndChangesOnce) {
    build();
    stage().pointerDown(760, ROW_Y);  // card 1
    stage().pointerUp(760, ROW_Y);
    EXPECT_EQ(text(box->itemData()), "card1");  // the tapped card's, until the snap ends
    settle();
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(text(box->itemData()), "card0");
    EXPECT_EQ(box->scrollOffset(), 0);

    // A drag that ends on a card is no tap on it.
    drag(760, 700);
    settle();
    EXPECT_EQ(box->curShowIndex, 1);
    EXPECT_EQ(text(box->itemData()), "card1");
}

TEST_F(Carousel, APressDuringASnapTakesOverTheStripAndTheCardsStillSettle) {
    build();
    drag(600, 500);
    frames(3);
    stage().pointerDown(512, ROW_Y);  // mid-snap, on the card coming to the middle
    stage().pointerUp(512, ROW_Y);
    settle();
    EXPECT_EQ(changes, std::vector<int>{1});  // the first snap's end never came: one change
    EXPECT_DOUBLE_EQ(box->scrollOffset(), PITCH);
    EXPECT_EQ(cardAt(1).scaleX(), 1);
    EXPECT_EQ(cardAt(1).alpha(), 1);
    EXPECT_EQ(cardAt(0).scaleX(), 0.75);
    EXPECT_NEAR(cardAt(0).alpha(), 0.3, 1.0 / 256);
}

TEST_F(Carousel, ShowItemScrolls30PxAFrameUntilTheCardPassesTheMiddle) {
    build();
    const int before = draws(3);
    box->showItem(3);
    EXPECT_EQ(draws(3), before + 1);  // drawn again from the data
    // Card 3 stands at stage x 1288.25 - offset: it passes 512 once the offset is above 776.25.
    frames(26);
    EXPECT_EQ(box->scrollOffset(), 780);
    EXPECT_TRUE(box->scrolling());
    // The cards take no taps meanwhile: a press on them is a press on the strip, which ends the scroll.
    EXPECT_EQ(stage().targetAt(760, ROW_Y).get(), strip.get());
    stage().pointerDown(760, ROW_Y);
    stage().pointerUp(760, ROW_Y);
    EXPECT_FALSE(box->scrolling());
    build();
    box->showItem(3);
    frames(27);
    EXPECT_EQ(box->scrollOffset(), 810);
    EXPECT_FALSE(box->scrolling());
    EXPECT_EQ(box->curShowIndex, 3);
    settle();
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_DOUBLE_EQ(box->scrollOffset(), 3 * PITCH);
    EXPECT_EQ(text(box->itemData()), "card3");
    EXPECT_EQ(stage().targetAt(512, ROW_Y)->parent(), strip.get());  // the cards take taps again
}

TEST_F(Carousel, ShowItemOfTheCentredCardGoes60PxBackAndSnapsToItAgain) {
    build();
    centre(4);
    const int before = draws(4);
    box->showItem(4);
    frames(2);
    EXPECT_DOUBLE_EQ(box->scrollOffset(), 4 * PITCH - 60);
    EXPECT_FALSE(box->scrolling());
    settle();
    EXPECT_EQ(changes, std::vector<int>{4});
    EXPECT_DOUBLE_EQ(box->scrollOffset(), 4 * PITCH);
    EXPECT_EQ(draws(4), before + 1);
}

TEST_F(Carousel, ANewShowItemOrAPressEndsTheScrollAndOutsideTheCardsNothingHappens) {
    build();
    box->showItem(3);
    frames(5);
    EXPECT_EQ(box->scrollOffset(), 150);
    box->showItem(1);  // from 150 on: card 1 passes the middle above 258.75
    frames(5);
    EXPECT_FALSE(box->scrolling());
    settle();
    EXPECT_EQ(changes, std::vector<int>{1});

    rt::LogCapture log;
    box->showItem(9);
    box->showItem(-1);
    EXPECT_EQ(log.count("拖动列表没有这张卡片"), 2u);
    EXPECT_FALSE(box->scrolling());

    box->showItem(5);
    frames(3);
    drag(600, 500);  // the press ends the scroll; the drag decides
    settle();
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    frames(30);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Carousel, NoScrollWhileTheStripIsOffTheStage) {
    build();
    box->showItem(2);
    strip->removeFromParent();
    frames(10);
    EXPECT_EQ(box->scrollOffset(), 0);
    stage().addChild(strip);
    frames(60);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Carousel, RemoveSelfEndsEverythingUnderWay) {
    build();
    box->showItem(3);
    frames(3);
    box->removeSelf();
    EXPECT_EQ(strip->numChildren(), 0);
    frames(60);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
