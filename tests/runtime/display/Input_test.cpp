/*
 * Feeds pointer, key and life-cycle calls straight into the stage and checks which objects hear of
 * them, in what order and with what coordinates. Scene builds a small overlapping layout, and
 * targetAt shows which object the pointer would reach. Journal listens on chosen objects and
 * writes down each event it receives, so a test compares a whole sequence at once. The stage keeps
 * the pointer position, the pressed object and the hovered objects between calls, so the order of
 * the calls matters.
 */
#include "DisplayFixture.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TouchEvent.h"

namespace {
using kpt::DisplayTest;

// Records "type@name" for every pointer event reaching the objects it watches.
struct Journal : rt::Object {
    std::vector<std::string> lines;
    // Runs after the line is recorded, so an object that stops an event still appears in the
    // journal itself.
    std::function<void(rt::Event&)> also;
    void on(rt::Event& e) {
        auto* cur = static_cast<rt::DisplayObject*>(e.currentTarget());
        // The stage has no name and is recognised by that; any other watched object needs a name,
        // or it would be logged as the stage.
        lines.push_back(e.type() + "@" + (cur->name().empty() ? "stage" : cur->name()));
        if (also) also(e);
    }
    void watch(rt::DisplayObject& o, std::initializer_list<std::string> types) {
        for (auto& t : types) o.addEventListener(t, this, &Journal::on);
    }
};

// The stage holds a panel (0,0 400x300) with a button (50,50 100x40) inside and a picture over the
// panel's right half, and a tip overlay on top of everything that takes no input.
struct Scene : DisplayTest {
    std::shared_ptr<rt::Sprite> panel, button, tip;
    std::shared_ptr<rt::Bitmap> picture;
    void SetUp() override {
        // The base resets the stage first, so the objects below join an empty one. The table test
        // relies on this when it calls SetUp() again.
        DisplayTest::SetUp();
        panel = box(0, 0, 400, 300, 0x333333, "panel");
        button = box(0, 0, 100, 40, 0xFFFFFF, "button");
        tip = box(0, 0, 1024, 768, 0, "tip");
        picture = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(200, 300));
        button->setX(50), button->setY(50);
        picture->setX(200);
        picture->setName("picture");
        panel->addChild(button);
        panel->addChild(picture);
        stage().addChild(panel);
        // The tip covers the whole layout, so the other objects can be reached only while this
        // flag is off. Turning it on alone makes the tip the target, even with mouseChildren still
        // off.
        tip->setMouseEnabled(false);
        tip->setMouseChildren(false);
        stage().addChild(tip);
    }
    std::string at(double x, double y) {
        auto t = stage().targetAt(x, y);
        // A miss yields the stage rather than null, so the result can be read without a check.
        return t.get() == &stage() ? "stage" : t->name();
    }
};

// Sample points are chosen so that the change decides the outcome. Turned by 90 degrees, the
// button covers x 10 to 50 and y 50 to 150, so (30, 110) hits it only then. With the scroll
// rectangle starting at (40, 40), the pointer at (15, 15) reaches content (55, 55), inside the
// button.
TEST_F(Scene, PointerHitsTheTopmostObjectThatTakesInput) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        double x, y;
        const char* target;
    } cases[] = {
        {"button under a tip that takes no input", nullptr, 60, 60, "button"},
        {"panel's own drawing", nullptr, 10, 10, "panel"},
        {"a picture counts for its container", nullptr, 300, 10, "panel"},
        {"nothing there", nullptr, 700, 700, "stage"},
        {"an overlay that takes input", [](Scene& s) { s.tip->setMouseEnabled(true); }, 60, 60, "tip"},
        {"mouseChildren off: the container", [](Scene& s) { s.panel->setMouseChildren(false); }, 60, 60, "panel"},
        {"mouseEnabled off, children on: the child", [](Scene& s) { s.panel->setMouseEnabled(false); }, 60, 60, "button"},
        {"mouseEnabled off: its drawing lets the pointer through", [](Scene& s) { s.panel->setMouseEnabled(false); }, 10, 10, "stage"},
        {"a button that takes none: its container", [](Scene& s) { s.button->setMouseEnabled(false); }, 60, 60, "panel"},
        {"both off: through the whole panel",
         [](Scene& s) { s.panel->setMouseEnabled(false), s.panel->setMouseChildren(false); }, 60, 60, "stage"},
        {"hidden button", [](Scene& s) { s.button->setVisible(false); }, 60, 60, "panel"},
        {"rotated button", [](Scene& s) { s.button->setRotation(90); }, 30, 110, "button"},
        {"a button squeezed to nothing", [](Scene& s) { s.button->setScaleX(0); }, 700, 700, "stage"},
        {"a panel squeezed to nothing", [](Scene& s) { s.panel->setScaleY(0); }, 60, 60, "stage"},
        {"scaled button", [](Scene& s) { s.button->setScale(2); }, 180, 120, "button"},
        {"outside a scroll rectangle", [](Scene& s) { s.panel->setScrollRect(rt::Rectangle{0, 0, 55, 55}); }, 60, 60, "stage"},
        {"inside a scroll rectangle", [](Scene& s) { s.panel->setScrollRect(rt::Rectangle{40, 40, 100, 100}); }, 15, 15, "button"},
        {"outside a mask",
         [](Scene& s) {
             // The mask ends at 55, so (60, 60) is still on the panel and the button but no longer
             // within the part that shows.
             auto m = box(0, 0, 55, 55);
             s.stage().addChild(m);
             s.panel->setMask(m);
         },
         60, 60, "stage"},
        {"a mask takes no hits itself",
         [](Scene& s) {
             auto m = box(0, 0, 500, 500, 0, "mask");
             // Added last, the mask lies above everything, including the pressed point; the hit
             // must pass through it to the button.
             s.stage().addChild(m);
             s.panel->setMask(m);
         },
         60, 60, "button"},
    };
    for (auto& c : cases) {
        // The framework has set the scene up once already. Rebuilding it for each case keeps a
        // changed flag, scale or mask from leaking into the next one.
        SetUp();
        if (c.change) c.change(*this);
        EXPECT_EQ(at(c.x, c.y), c.target) << c.what;
    }
}

TEST_F(Scene, OneReleaseSendsUpBubbledToTheStageThenClickThenTap) {
    Journal j;
    // The casts give the list one element type, since a braced list cannot mix sprite and stage
    // pointers.
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(button.get()), static_cast<rt::DisplayObject*>(panel.get()),
                                 static_cast<rt::DisplayObject*>(&stage())})
        j.watch(*o, {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK, rt::TouchEvent::TOUCH_TAP});
    stage().pointerDown(60, 60);
    // Released one pixel away but still on the button: a click depends on press and release
    // meeting the same object, not the same point.
    stage().pointerUp(61, 61);
    EXPECT_EQ(j.lines, (std::vector<std::string>{
                           "mouseDown@button", "mouseDown@panel", "mouseDown@stage",
                           "mouseUp@button", "mouseUp@panel", "mouseUp@stage",
                           "click@button", "click@panel", "click@stage",
                           "touchTap@button", "touchTap@panel", "touchTap@stage"}));

    // Stopped on the panel: the stage does not hear it.
    j.lines.clear();
    j.also = [&](rt::Event& e) {
        // Stopping ends only the event in hand. The release still leads to a click and a tap, and
        // each climbs to the panel anew.
        if (e.currentTarget() == panel.get()) e.stopPropagation();
    };
    stage().pointerDown(60, 60);
    stage().pointerUp(60, 60);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"mouseDown@button", "mouseDown@panel", "mouseUp@button",
                                                  "mouseUp@panel", "click@button", "click@panel",
                                                  "touchTap@button", "touchTap@panel"}));

    // Pressed on the button, released on the panel: no click, no tap.
    j.lines.clear();
    j.also = nullptr;
    stage().pointerDown(60, 60);
    // The release goes to whatever is under the pointer now, so the button, though it was pressed,
    // hears no mouseUp.
    stage().pointerUp(10, 10);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"mouseDown@button", "mouseDown@panel", "mouseDown@stage",
                                                  "mouseUp@panel", "mouseUp@stage"}));
}

TEST_F(Scene, AMoveThatGoesNowhereIsNotSent) {
    Journal j;
    j.watch(stage(), {rt::MouseEvent::MOUSE_MOVE});
    stage().pointerDown(60, 60);
    // The press has already set the position to (60, 60), so this move changes nothing and is
    // dropped, as is the repeated one below.
    stage().pointerMove(60, 60);
    EXPECT_TRUE(j.lines.empty());
    stage().pointerMove(61, 60);
    stage().pointerMove(61, 60);
    EXPECT_EQ(j.lines.size(), 1u);
}

TEST_F(Scene, EventsCarryStageAndTargetCoordinates) {
    double sx = 0, lx = 0, ly = 0;
    // A lambda cannot be compared with another, so the address of this static identifies the
    // listener in its place.
    static const int key = 0;
    button->setScale(2);
    button->addEventListener(rt::MouseEvent::MOUSE_DOWN, button.get(), &key, [&](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        sx = m.stageX, lx = m.localX, ly = m.localY;
    });
    // The button starts at (50, 50) at scale 2, so the local point is (70 - 50) / 2 = 10 and (90 -
    // 50) / 2 = 20, while stageX keeps the raw 70.
    stage().pointerDown(70, 90);
    EXPECT_EQ(sx, 70);
    EXPECT_EQ(lx, 10);
    EXPECT_EQ(ly, 20);
}

TEST_F(Scene, RollOutAndLeavingTheWindow) {
    Journal j;
    j.watch(*button, {rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT});
    j.watch(*panel, {rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT});
    j.watch(stage(), {rt::MouseEvent::MOUSE_LEAVE});
    stage().pointerMove(60, 60);
    // Entering is told from the outside in, leaving from the inside out, as the pointerLeave()
    // below shows.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"rollOver@panel", "rollOver@button"}));
    j.lines.clear();
    stage().pointerMove(10, 10);  // off the button, still on the panel; roll events do not bubble
    EXPECT_EQ(j.lines, (std::vector<std::string>{"rollOut@button"}));
    j.lines.clear();
    // Brings the pointer back onto the button so that leaving has both objects to roll out of; the
    // lines this adds are thrown away.
    stage().pointerMove(60, 60);
    j.lines.clear();
    stage().pointerLeave();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"rollOut@button", "rollOut@panel", "mouseLeave@stage"}));
    EXPECT_FALSE(stage().pointerInside());
}

TEST_F(Scene, DraggingFollowsThePointerWithinItsBounds) {
    panel->setX(100), panel->setY(100);
    stage().pointerDown(160, 160);  // 10 px into the button
    // The press must come first: the drag keeps the distance between the pointer and the button's
    // origin as it is at this call, here 10 px on each axis.
    button->startDrag(false, rt::Rectangle{0, 15, 200, 100});
    stage().pointerMove(200, 220);
    // 200 - 10 - 100 for the panel's position gives 90, and 220 - 10 - 100 gives 110, inside the
    // bounds of 0 to 200 and 15 to 115.
    EXPECT_EQ(button->x(), 90);
    EXPECT_EQ(button->y(), 110);
    stage().pointerMove(900, -50);  // clamped to the bounds in the parent's space
    // Unclamped this would be 790 and -160; each axis stops at its nearest edge.
    EXPECT_EQ(button->x(), 200);
    EXPECT_EQ(button->y(), 15);
    button->stopDrag();
    stage().pointerMove(300, 300);
    EXPECT_EQ(button->x(), 200);

    button->startDrag(true);  // the origin under the pointer
    stage().pointerMove(150, 150);
    // Without the kept distance, only the panel's offset is taken off: 150 - 100 = 50.
    EXPECT_EQ(button->x(), 50);
    EXPECT_EQ(button->y(), 50);
    button->stopDrag();
}

TEST_F(DisplayTest, TheBackKeyCanBeKeptFromClosingAndLifeCycleEventsReachTheStage) {
    Journal j;
    j.watch(stage(), {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING, rt::KeyboardEvent::KEY_DOWN});
    // Listening alone does not hold the key back: the journal hears it, nobody prevents the
    // default, and true means that closing may go ahead.
    EXPECT_TRUE(stage().backKey());
    unsigned code = 0;
    j.also = [&](rt::Event& e) {
        if (e.type() == rt::KeyboardEvent::KEY_DOWN) {
            code = static_cast<rt::KeyboardEvent&>(e).keyCode;
            // Only the key event is prevented. The exiting event further down passes untouched, so
            // exiting() still returns true.
            e.preventDefault();
        }
    };
    EXPECT_FALSE(stage().backKey());
    EXPECT_EQ(code, rt::Keyboard::BACK);
    stage().deactivate();
    stage().activate();
    EXPECT_TRUE(stage().exiting());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"keyDown@stage", "keyDown@stage", "deactivate@stage",
                                                  "activate@stage", "exiting@stage"}));
    // Focus is kept only as a weak handle.
    {
        auto field = std::make_shared<rt::Sprite>();
        stage().setFocus(field.get());
        EXPECT_EQ(stage().focus(), field.get());
    }
    // The block above held the sole owner of the field, so focus() must report null here instead
    // of a pointer to a destroyed object.
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_FALSE(stage().quitRequested());
    stage().quit();
    EXPECT_TRUE(stage().quitRequested());
}

}  // namespace
