/*
 * Checks display objects and small trees of them against literal values: stored alpha, transform
 * setters, sizes, bounds, coordinate conversion, hit tests, child lists, stage notices and the
 * property bag. The plain TEST cases use objects that are not on the stage, while the TEST_F cases
 * run on DisplayTest, which resets the shared stage before and after each one. Within a test the
 * steps build on each other: a setter leaves a scale, rotation or child order that the next
 * expectation starts from, so moving a step changes the numbers after it.
 */
#include <cmath>
#include <limits>

#include "DisplayFixture.h"
#include "runtime/core/Log.h"

namespace {
using kpt::DisplayTest;
using rt::Rectangle;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Rotation goes through sines and cosines, so a right angle leaves tiny residues; the tolerance
// absorbs them where an exact comparison would fail.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// The stored value is the written alpha times 256 with the fraction dropped: 0.7 gives 179.2, kept
// as 179, and -0.3 gives -76.8, kept as -76.
TEST(Alpha, IsKeptInWhole256thsTruncatedTowardZeroAndNotClamped) {
    struct Case {
        double write;
        int stored;
    } cases[] = {
        {1.0, 256}, {0.7, 179}, {0.9985, 255}, {0.5, 128}, {0.0, 0},
        {1.2, 307},    // a back-eased fade overshoots above 1
        {-0.3, -76},   // and below 0: toward zero, not down
        {-0.001, 0},
        {1.0 / 256 - 1e-12, 0},
    };
    for (auto& c : cases) {
        rt::Sprite s;
        s.setAlpha(c.write);
        EXPECT_EQ(s.alpha256(), c.stored) << c.write;
        // Reading back divides the stored integer by 256, so a write of 0.7 returns 0.69921875.
        // Code that steps alpha by reading and rewriting it therefore accumulates the truncation.
        EXPECT_DOUBLE_EQ(s.alpha(), c.stored / 256.0) << c.write;
    }
}

// From 256, a step of 0.0015 is 0.384 of a unit, which truncation turns into a whole unit, so 52
// frames lead to 204, the first value not above 0.8. Steps of 25.6 units then give 178, 152, 126,
// 100, 74, 48, 22 and -3 in 8 frames, and frame 61 finds nothing left to do.
TEST(Alpha, AFadeOfTheFloatingTipLosesOne256thPerFrameAndEndsOnItsSixtyFirstFrame) {
    rt::Sprite tip;
    int frame = 0;
    for (;;) {
        ++frame;
        if (tip.alpha() > 0.8) tip.setAlpha(tip.alpha() - 0.0015);
        else if (tip.alpha() > 0) tip.setAlpha(tip.alpha() - 0.1);
        else break;
        // Guards against an endless loop: if alpha were rounded to nearest, 255.616 would go back
        // to 256 and the fade would stand still.
        ASSERT_LT(frame, 1000);
    }
    EXPECT_EQ(frame, 61);
    EXPECT_EQ(tip.alpha256(), -3);  // the last step overshoots below 0 and is stored so

    rt::Sprite pushed;
    pushed.setAlpha(0.7);
    // Starting at 179, seven steps store 153, 127, 101, 75, 49, 23 and -2. The counter rises
    // before the test, so the eighth check is the one that ends the loop.
    frame = 0;
    while (++frame, pushed.alpha() > 0) pushed.setAlpha(pushed.alpha() - 0.1);
    EXPECT_EQ(frame, 8);
}

TEST(Transform, NonFiniteWritesAreIgnored) {
    auto s = DisplayTest::box(0, 0, 10, 10);
    // None of these values is a default, so a setter that reset its property on bad input would be
    // caught as well as one that stored it.
    s->setX(5), s->setY(6), s->setScaleX(2), s->setScaleY(3), s->setRotation(30), s->setAlpha(0.5);
    for (double bad : {NaN, Inf, -Inf}) {
        s->setX(bad), s->setY(bad), s->setScaleX(bad), s->setScaleY(bad), s->setRotation(bad), s->setAlpha(bad);
        // Width and height have no stored value to compare; a bad write would show up in the scale
        // checks below.
        s->setWidth(bad), s->setHeight(bad);
        EXPECT_EQ(s->x(), 5);
        EXPECT_EQ(s->y(), 6);
        EXPECT_EQ(s->scaleX(), 2);
        EXPECT_EQ(s->scaleY(), 3);
        EXPECT_DOUBLE_EQ(s->rotation(), 30);
        EXPECT_EQ(s->alpha256(), 128);
    }
}

// Whole turns are taken off or added until the angle fits: 270 - 360 is -90 and -190 + 360 is 170.
// A half turn written as 180 keeps its positive sign.
TEST(Transform, RotationReadsBackWithinHalfATurn) {
    rt::Sprite s;
    for (auto [in, out] : {std::pair{270.0, -90.0}, {-190.0, 170.0}, {720.0, 0.0}, {180.0, 180.0}, {45.0, 45.0}}) {
        s.setRotation(in);
        EXPECT_NEAR(s.rotation(), out, 1e-9) << in;
    }
}

TEST(Size, WidthAndHeightSetTheScaleFromTheUntransformedLocalBounds) {
    auto s = DisplayTest::box(-10, 0, 100, 50);
    // The local box is 100 wide wherever it starts, so the scale becomes 200 / 100 = 2 and the
    // left edge at -10 plays no part.
    s->setWidth(200);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 200);

    // A bar set to width 0 and then tweened up must grow.
    s->setWidth(0);
    EXPECT_EQ(s->scaleX(), 0);
    EXPECT_EQ(s->width(), 0);
    // The divisor is the local width of 100, not the current width of 0, which is what lets the
    // object come back: 25 / 100 = 0.25. The height below works alike, 100 / 50 = 2.
    s->setWidth(25);
    EXPECT_DOUBLE_EQ(s->scaleX(), 0.25);
    s->setScaleY(0);
    s->setHeight(100);
    EXPECT_DOUBLE_EQ(s->scaleY(), 2);

    // Rotation does not enter the setter; the getter reads the parent-space box.
    s->setScale(1);
    s->setRotation(90);
    EXPECT_NEAR(s->width(), 50, 1e-9);
    // After the quarter turn the parent sees the local height of 50 as width, yet the setter still
    // divides by the local 100 and yields 3. Setter and getter do not round-trip on a rotated
    // object.
    s->setWidth(300);
    EXPECT_DOUBLE_EQ(s->scaleX(), 3);

    // A flipped object stays flipped.
    s->setRotation(0);
    s->setScaleX(-1);
    // The size gives only the magnitude, 50 / 100 = 0.5; the sign is taken from the scale already
    // there.
    s->setWidth(50);
    EXPECT_DOUBLE_EQ(s->scaleX(), -0.5);
}

// With a local size of zero there is nothing to divide by, so the scale must stay as it was
// instead of becoming infinite.
TEST(Size, AnObjectWithEmptyBoundsIgnoresWidthAndHeight) {
    rt::Sprite empty;
    empty.setWidth(100);
    empty.setHeight(100);
    EXPECT_EQ(empty.scaleX(), 1);
    EXPECT_EQ(empty.scaleY(), 1);
    rt::Bitmap noPixels;
    noPixels.setWidth(10);
    EXPECT_EQ(noPixels.scaleX(), 1);
}

TEST_F(DisplayTest, BoundsFollowRotationScaleAndNesting) {
    auto parent = std::make_shared<rt::Sprite>();
    parent->setX(5);
    auto child = box(0, 0, 100, 50);
    // Scale applies first, then rotation, then position, so a local point (x, y) lands at (10 -
    // 2y, 20 + 2x). The 100x50 box thus spans x -90 to 10 and y 20 to 220 in the parent, and the
    // stage adds the parent's 5.
    child->setX(10), child->setY(20), child->setRotation(90), child->setScale(2);
    parent->addChild(child);
    stage().addChild(parent);

    expectRect(child->getBounds(child.get()), 0, 0, 100, 50);
    expectRect(child->getBounds(parent.get()), -90, 20, 100, 200);
    expectRect(child->getBounds(&stage()), -85, 20, 100, 200);
    expectRect(parent->getBounds(parent.get()), -90, 20, 100, 200);
    EXPECT_NEAR(child->width(), 100, 1e-9);
    EXPECT_NEAR(child->height(), 200, 1e-9);

    // A 45-degree turn: the box of the turned square, not of the square.
    auto sq = box(0, 0, 10, 10);
    sq->setRotation(45);
    double d = 10 * std::sqrt(2.0);
    // With no target given, the object's own transform still applies. The corners fall at x -7.07
    // and 7.07 and at y 0 and 14.14.
    expectRect(sq->getBounds(nullptr), -d / 2, 0, d, d);
}

TEST_F(DisplayTest, PointsConvertBothWaysThroughTransformsAndScrollRectangles) {
    auto outer = std::make_shared<rt::Sprite>();
    outer->setX(100), outer->setY(50), outer->setScale(2), outer->setRotation(30);
    auto inner = std::make_shared<rt::Sprite>();
    // The negative scale adds a mirror to the turn and zoom above, so the inverse has to undo a
    // flip as well.
    inner->setX(7), inner->setY(-3), inner->setScaleX(-1);
    outer->addChild(inner);
    stage().addChild(outer);
    rt::Point g = inner->localToGlobal({12, 34});
    rt::Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 12, 1e-9);
    EXPECT_NEAR(back.y, 34, 1e-9);

    // A window over a strip: content x 60 shows 10 px right of the strip's origin.
    auto strip = std::make_shared<rt::Sprite>();
    strip->setX(200);
    strip->setScrollRect(Rectangle{50, 0, 100, 100});
    auto card = box(0, 0, 10, 10);
    card->setX(60), card->setY(10);
    strip->addChild(card);
    stage().addChild(strip);
    rt::Point shown = card->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(shown.x, 210);
    EXPECT_DOUBLE_EQ(shown.y, 10);
    // Reading the pointer adds the scroll offset back: 215 - 200 + 50 = 65 in the strip, and 65 -
    // 60 = 5 in the card.
    stage().pointerMove(215, 12);
    EXPECT_DOUBLE_EQ(strip->mouseX(), 65);
    EXPECT_DOUBLE_EQ(strip->mouseY(), 12);
    EXPECT_DOUBLE_EQ(card->mouseX(), 5);
    // The window is the strip's box.
    expectRect(strip->getBounds(&stage()), 200, 0, 100, 100);
    EXPECT_DOUBLE_EQ(strip->width(), 100);
}

TEST_F(DisplayTest, HitTestsUseStageBoxesAfterRotationAndScaleOrTheShape) {
    auto a = box(0, 0, 100, 10);
    auto b = box(0, 0, 10, 10);
    b->setX(50), b->setY(30);
    stage().addChild(a), stage().addChild(b);
    EXPECT_FALSE(a->hitTestObject(*b));
    a->setRotation(30);  // the turned bar's box now reaches down to y 50
    EXPECT_TRUE(a->hitTestObject(*b));
    EXPECT_TRUE(b->hitTestObject(*a));
    a->setRotation(0);
    // Four times 10 makes the bar 40 high, which covers b's span from y 30 to 40.
    a->setScaleY(4);
    EXPECT_TRUE(a->hitTestObject(*b));

    auto disc = std::make_shared<rt::Sprite>();
    disc->graphics().beginFill(0xFFFFFF);
    disc->graphics().drawCircle(0, 0, 50);
    // The scaled radius is 100, so the box runs from 400 to 600. The point 85 px off on both axes
    // is about 120 px from the centre, while 60 px off on both is about 85.
    disc->setX(500), disc->setY(500), disc->setScale(2);
    stage().addChild(disc);
    EXPECT_TRUE(disc->hitTestPoint(585, 585));          // inside the box
    EXPECT_FALSE(disc->hitTestPoint(585, 585, true));   // outside the disc
    EXPECT_TRUE(disc->hitTestPoint(560, 560, true));
    EXPECT_FALSE(disc->hitTestPoint(401, 500 - 101));
}

TEST_F(DisplayTest, ContainersAddMoveFindAndRemoveChildren) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto root = std::make_shared<rt::Sprite>();
    auto a = box(0, 0, 1, 1, 0, "a"), b = box(0, 0, 1, 1, 0, "b"), c = box(0, 0, 1, 1, 0, "c");
    root->addChild(a);
    root->addChild(b);
    // Inserting at 0 shifts the others up, giving c, a, b.
    root->addChildAt(c, 0);
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildIndex(b.get()), 2);
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByName("zz"), nullptr);
    root->addChild(c);  // an existing child goes to the top
    EXPECT_EQ(root->getChildAt(2), c);
    root->setChildIndex(c.get(), 99);  // clamped and logged
    EXPECT_EQ(root->getChildIndex(c.get()), 2);
    EXPECT_TRUE(log.contains("setChildIndex"));
    root->addChildAt(box(0, 0, 1, 1, 0, "d"), -5);
    EXPECT_EQ(root->getChildAt(0)->name(), "d");
    EXPECT_EQ(root->getChildAt(-1), nullptr);

    // No object goes inside itself.
    auto inner = std::make_shared<rt::Sprite>();
    root->addChild(inner);
    // Accepting this would close a loop of parents, since root already holds inner; the refusal
    // returns null and leaves root without a parent.
    EXPECT_EQ(inner->addChild(root), nullptr);
    EXPECT_EQ(root->addChild(root), nullptr);
    EXPECT_EQ(root->parent(), nullptr);

    // Adding elsewhere moves it.
    inner->addChild(a);
    EXPECT_EQ(a->parent(), inner.get());
    EXPECT_EQ(root->getChildIndex(a.get()), -1);

    // A removed object lives on while held, and can be used again.
    std::weak_ptr<rt::DisplayObject> weakB = b;
    auto removed = root->removeChild(b.get());
    b.reset();
    EXPECT_FALSE(weakB.expired());
    EXPECT_EQ(removed->parent(), nullptr);
    inner->addChild(removed);
    EXPECT_EQ(removed->parent(), inner.get());
    EXPECT_EQ(root->removeChild(removed.get()), nullptr);  // not its child

    // A destroyed parent lets its children go.
    root.reset();
    inner.reset();
    EXPECT_EQ(a->parent(), nullptr);
    rt::setLogEcho(true);
}

TEST_F(DisplayTest, JoiningAndLeavingTheStageTellsTheWholeSubtree) {
    std::vector<std::string> seen;
    struct Probe : rt::Object {
        std::vector<std::string>* seen;
        // The sign after the name records whether stage() was set at the moment of the call, which
        // tells a notice sent before detaching from one sent after.
        void on(rt::Event& e) {
            auto* d = static_cast<rt::DisplayObject*>(e.currentTarget());
            seen->push_back(e.type() + ":" + d->name() + (d->stage() ? "+" : "-"));
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->seen = &seen;
    auto panel = box(0, 0, 1, 1, 0, "panel"), button = box(0, 0, 1, 1, 0, "button");
    panel->addChild(button);
    for (auto* o : {panel.get(), button.get()}) {
        o->addEventListener(rt::Event::ADDED_TO_STAGE, probe.get(), &Probe::on);
        o->addEventListener(rt::Event::REMOVED_FROM_STAGE, probe.get(), &Probe::on);
    }
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(panel);  // not on the stage yet: nothing
    EXPECT_TRUE(seen.empty());
    stage().addChild(holder);
    EXPECT_EQ(seen, (std::vector<std::string>{"addedToStage:panel+", "addedToStage:button+"}));
    seen.clear();
    holder->removeChild(panel);
    // Sent while still on the stage, so handlers can still reach it.
    EXPECT_EQ(seen, (std::vector<std::string>{"removedFromStage:panel+", "removedFromStage:button+"}));
    EXPECT_EQ(panel->stage(), nullptr);
}

TEST(Properties, TheBagHoldsNamedValuesOfAnyType) {
    rt::Sprite s;
    s.setProperty("petID", 12);
    s.setProperty("label", std::string("boss"));
    EXPECT_EQ(s.propertyOr("petID", 0), 12);
    // The fallback's type decides which type is looked up, so a bare literal needs the explicit
    // std::string to match what was stored.
    EXPECT_EQ(s.propertyOr<std::string>("label", ""), "boss");
    EXPECT_EQ(s.propertyOr("label", 5), 5);  // another type reads as missing
    EXPECT_EQ(s.propertyOr("none", -1), -1);
    s.deleteProperty("petID");
    EXPECT_FALSE(s.hasProperty("petID"));
    // Accepted flags that do nothing here.
    s.cacheAsBitmap = true;
    s.tabEnabled = s.tabChildren = false;
    s.buttonMode = true;
}

}  // namespace
