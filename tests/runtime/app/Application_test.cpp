/*
 * Runs the application headless and checks what its loop delivers, draws and returns. A test
 * builds options, calls start() and may attach a stage, then either lets run() play frames and a
 * script or hands SDL events straight to handleEvent(). Where a Recorder is the stage, it writes
 * the frame number before each input, so one comparison of its log checks order, timing and
 * coordinates together. Tests that change global state, such as the display stage or the folders,
 * reset it at the end.
 */
#include "runtime/app/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/media/Audio.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// Writes down what the loop delivers, frame by frame.
class Recorder : public StageLink {
public:
    std::vector<std::string> log;
    // The answers backKey() and exiting() give: true lets the application quit, false is a
    // listener that prevented it.
    bool allowBack = true, allowExit = true;
    int draws = 0;
    std::shared_ptr<BitmapData> square = std::make_shared<BitmapData>(100, 100, false, 0xFFFF8000);

    void note(const std::string& what) { log.push_back(std::to_string(frame()) + " " + what); }
    static std::string at(Point p) {
        std::ostringstream s;
        s << p.x << "," << p.y;
        return s.str();
    }
    // -1 stands for no current application. Events handed over before run() are stamped 0.
    static long frame() { return Application::current() ? Application::current()->frameCount() : -1; }

    void pointerDown(Point p, int id) override { note("down " + at(p) + " #" + std::to_string(id)); }
    void pointerMove(Point p, int id) override { note("move " + at(p) + " #" + std::to_string(id)); }
    void pointerUp(Point p, int id) override { note("up " + at(p) + " #" + std::to_string(id)); }
    void pointerLeave() override { note("leave"); }
    bool backKey() override {
        note("back");
        return allowBack;
    }
    void activate() override { note("activate"); }
    void deactivate() override { note("deactivate"); }
    bool exiting() override {
        note("exiting");
        return allowExit;
    }
    void drawList(DrawList& out) override {
        ++draws;
        DrawItem it;
        it.bitmap = square;
        it.source = square->rect();
        // The square covers x 10 to 110 and y 20 to 120, so the pixel at 50,50 falls inside and
        // the one at 5,5 on the bare stage.
        it.transform = Matrix::translation(10, 20);
        out.push_back(it);
    }
};

std::string tempPath(const std::string& name) { return std::string(KP_BINARY_DIR) + "/tests/app_" + name; }

std::string writeScript(const std::string& name, const std::string& text) {
    std::string path = tempPath(name);
    // The temporary stream closes at the end of the statement, so the script is on disk before
    // start() reads it.
    std::ofstream(path) << text;
    return path;
}

AppOptions headless(std::optional<long> frames = {}, std::string script = {}) {
    AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.script = std::move(script);
    return o;
}

// Hands the event to the application directly, past SDL's queue, so its effect can be checked as
// soon as this returns.
void pushWindowEvent(Application& app, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(app.window());
    app.handleEvent(e);
}

}  // namespace

TEST(Application, HeadlessFramesRunOnTheManualClockAndDrawOnGL) {
    Recorder stage;
    AppOptions o = headless(30);
    o.screenshot = tempPath("shot.png");
    // A picture left by an earlier run would otherwise satisfy the check below.
    std::remove(o.screenshot.c_str());
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    EXPECT_TRUE(app.renderer()->isGL()) << app.renderer()->driverName();
    EXPECT_FALSE(app.renderer()->glRenderer().empty());
    app.setStage(&stage);

    std::vector<int64_t> enterFrameTimes;
    std::vector<std::string> order;
    auto a = FrameHooks::add(FramePhase::EnterFrame, [&] {
        enterFrameTimes.push_back(rt::clock().millis());
        order.push_back("enterFrame");
    });
    // Added after the EnterFrame hook yet expected to run before it: the phase sets the order, not
    // the registration.
    auto b = FrameHooks::add(FramePhase::Input, [&] { order.push_back("input"); });
    EXPECT_EQ(app.run(), 0);
    FrameHooks::remove(a);
    FrameHooks::remove(b);

    EXPECT_EQ(app.frameCount(), 30);
    ASSERT_EQ(enterFrameTimes.size(), 30u);
    EXPECT_EQ(stage.draws, 30);
    EXPECT_EQ(enterFrameTimes[0], 0);
    // Thirty frames a second in whole milliseconds: frames 1, 2 and 3 start at 33.3, 66.7 and 100
    // ms, cut down to 33, 66 and 100. Cutting the exact time, and not adding 33 for each frame,
    // brings the total to 1000 instead of 990.
    EXPECT_EQ(enterFrameTimes[1], 33);
    EXPECT_EQ(enterFrameTimes[2], 66);
    EXPECT_EQ(enterFrameTimes[3], 100);
    EXPECT_EQ(rt::clock().millis(), 1000) << "thirty frames are one second";
    EXPECT_EQ(order[0], "input");
    EXPECT_EQ(order[1], "enterFrame");

    auto shot = app.renderer()->readCanvas();
    EXPECT_EQ(shot->getPixel32(50, 50), 0xFFFF8000u);
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFF000000u) << "the stage is black";
    std::ifstream png(o.screenshot, std::ios::binary);
    // Enough for the 8-byte PNG signature and the start of the IHDR chunk, which holds the width
    // at byte 16 and the height at byte 20, high byte first.
    char head[24] = {};
    png.read(head, sizeof head);
    ASSERT_TRUE(png) << "no screenshot";
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
    auto be32 = [&](int at) {
        // Each byte goes through uint8_t first, since a negative signed char would fill the upper
        // bits with ones.
        return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
               (uint32_t(uint8_t(head[at + 2])) << 8) | uint8_t(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 1024u);
    EXPECT_EQ(be32(20), 768u);
}

TEST(Application, ScriptedInputArrivesOnItsFrames) {
    Recorder stage;
    stage.allowBack = false;  // a handler keeps the game open
    // Two of these leave no trace in the log: the second deactivate on frame 6 finds the stage
    // inactive already, and the move on frame 12 lies past the close that ends the run. The
    // screenshot is checked by its file.
    std::string script = writeScript("script.txt", R"(
2 down 100 200
2 move 110 210
3 up 110 210
4 leave
5 back
6 deactivate
6 deactivate
7 activate
8 screenshot )" + tempPath("mid.png") + R"(
9 close
12 move 1 1
)");
    Application app(headless({}, script));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app.setStage(&stage);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 9) << "the close on frame 9 ended the run";
    std::vector<std::string> want = {"2 down 100,200 #0", "2 move 110,210 #0", "3 up 110,210 #0", "4 leave",
                                     "5 back",            "6 deactivate",      "7 activate",      "9 exiting"};
    EXPECT_EQ(stage.log, want);
    EXPECT_TRUE(std::ifstream(tempPath("mid.png")).good());
}

TEST(Application, BackAndCloseQuitUnlessPrevented) {
    struct Case {
        const char* command;
        bool allow;
        // The count is 3 when the command ends the run and 10, the limit, when it was refused.
        // quit asks nobody, so it ends the run though allow is false.
        long frames;
    } cases[] = {{"back", true, 3}, {"back", false, 10}, {"close", true, 3}, {"close", false, 10}, {"quit", false, 3}};
    for (auto& c : cases) {
        Recorder stage;
        stage.allowBack = stage.allowExit = c.allow;
        Application app(headless(10, writeScript("quit.txt", std::string("3 ") + c.command + "\n")));
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        app.setStage(&stage);
        app.run();
        EXPECT_EQ(app.frameCount(), c.frames) << c.command << " allowed " << c.allow;
    }
}

TEST(Application, PlatformEventsBecomeStageInput) {
    Recorder stage;
    Application app(headless(1));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app.setStage(&stage);
    // A window half as wide and twice as tall as the stage: both axes map back.
    SDL_SetWindowSize(app.window(), 512, 1536);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Window 256,768 becomes stage 512,384: x is doubled and y halved.
    e.button.x = 256;
    e.button.y = 768;
    app.handleEvent(e);
    e.button.button = SDL_BUTTON_RIGHT;  // only the primary button is a pointer
    app.handleEvent(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    app.handleEvent(e);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 512;
    m.motion.y = 0;
    app.handleEvent(m);
    SDL_Event u{};
    u.type = SDL_MOUSEBUTTONUP;
    u.button.button = SDL_BUTTON_LEFT;
    u.button.x = 0;
    u.button.y = 1536;
    app.handleEvent(u);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL gives a finger's place as a fraction of the window, so 0.5,0.25 is stage 512,192
    // whatever the window size. Finger 3 is logged as pointer 4, apart from the mouse's 0.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    f.tfinger.fingerId = 3;
    app.handleEvent(f);
    f.type = SDL_FINGERUP;
    app.handleEvent(f);

    pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST);  // not a life-cycle change
    pushWindowEvent(app, SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(app, SDL_WINDOWEVENT_HIDDEN);      // still inactive: once
    pushWindowEvent(app, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(app, SDL_WINDOWEVENT_LEAVE);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    k.key.repeat = 1;  // a held key is one press
    app.handleEvent(k);
    k.key.repeat = 0;
    // Must be set before the first press that counts: an allowed back would make the application
    // quit.
    stage.allowBack = false;
    app.handleEvent(k);
    k.key.keysym.sym = SDLK_AC_BACK;
    app.handleEvent(k);
    EXPECT_FALSE(app.quitting());

    stage.allowExit = false;
    pushWindowEvent(app, SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(app.quitting()) << "a prevented close keeps the window";
    SDL_Event q{};
    q.type = SDL_QUIT;  // an interrupt: heard, not refused
    app.handleEvent(q);
    EXPECT_TRUE(app.quitting());

    std::vector<std::string> want = {
        "0 down 512,384 #0", "0 move 1024,0 #0", "0 up 0,768 #0", "0 down 512,192 #4", "0 up 512,192 #4",
        "0 deactivate",      "0 activate",       "0 leave",       "0 back",            "0 back",
        "0 exiting",         "0 exiting"};
    EXPECT_EQ(stage.log, want);
}

TEST(Application, BadScriptStopsTheStart) {
    // The down lacks its y. Scripts are read in start(), so the mistake comes out with its line
    // number before a frame runs.
    Application app(headless(1, writeScript("bad.txt", "1 down 1\n")));
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(Application, DrivesTheDisplayStageByDefault) {
    Stage::reset();
    auto box = std::make_shared<Sprite>();
    box->graphics().beginFill(0x20C040);
    box->graphics().drawRect(0, 0, 200, 100);
    box->setX(300);
    box->setY(200);
    stage().addChild(box);
    std::vector<std::string> seen;
    box->addEventListener(MouseEvent::MOUSE_DOWN, nullptr, &seen, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        // The box stands at 300,200, so the press at 350,250 is 50,50 in its own coordinates.
        seen.push_back("down " + std::to_string(int(m.localX)) + "," + std::to_string(int(m.localY)));
    });
    // Without the preventDefault the back on frame 4 would end the run, and the count would be 4
    // instead of 6.
    stage().addEventListener(KeyboardEvent::KEY_DOWN, nullptr, &seen, [&](Event& e) {
        seen.push_back("key");
        e.preventDefault();  // stay open
    });
    int frames = 0;
    // Not put on the stage, and still it counts frames: enter-frame events reach sprites outside
    // the display list.
    auto counter = std::make_shared<Sprite>();
    counter->addEventListener(Event::ENTER_FRAME, nullptr, &frames, [&](Event&) {
        if (++frames == 6) stage().quit();
    });

    Application app(headless(20, writeScript("stage.txt", "2 down 350 250\n3 up 350 250\n4 back\n")));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 6) << "the stage's quit ends the run";
    EXPECT_EQ(seen, (std::vector<std::string>{"down 50,50", "key"}));
    auto shot = app.renderer()->readCanvas();
    EXPECT_EQ(shot->getPixel32(400, 250), 0xFF20C040u);
    EXPECT_EQ(shot->getPixel32(100, 100), 0xFF000000u);
    // The global stage would otherwise keep listeners that refer to the local seen after the test
    // has returned.
    Stage::reset();
}

TEST(Application, HandsTheFoldersOnAndKeepsSoundOffTheDevice) {
    AppOptions o = headless(2);
    o.appDir = tempPath("appdir");
    o.dataDir = tempPath("datadir");
    {
        // The block destroys the application before the check below, as the device closes with it.
        Application app(o);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        EXPECT_EQ(Folders::appDir(), std::filesystem::path(o.appDir));
        EXPECT_EQ(Folders::dataDir(), std::filesystem::path(o.dataDir));
        EXPECT_TRUE(Audio::open());
        EXPECT_EQ(Audio::driver(), "dummy");
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_FALSE(Audio::isOpen()) << "the application closes the device with SDL";
    Folders::resetForTests();
}

TEST(Application, ZeroFramesGiveABlackScreenshotAndAnUnwritableOneFails) {
    AppOptions o = headless(0);
    o.screenshot = tempPath("zero.png");
    {
        Application app(o);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.frameCount(), 0);
        auto shot = app.renderer()->readCanvas();
        EXPECT_EQ(shot->getPixel32(512, 384), 0xFF000000u);
    }
    // The path is not tried until the screenshot is written, so start() succeeds and the failure
    // shows as exit code 1 from run().
    o.screenshot = "/nonexistent-folder/shot.png";
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    LogCapture log;
    setLogEcho(false);
    EXPECT_EQ(app.run(), 1);
    setLogEcho(true);
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST(Application, ScriptsTapByNameOnTheDisplayStageAndAFaultEndsTheRun) {
    Stage::reset();
    // Two "panel/ok_btn": the first sits in a hidden panel, so the second is tapped; a third button
    // appears on frame 5 and is waited for.
    auto panel = [](const std::string& name, double x, bool shown) {
        auto p = std::make_shared<Sprite>();
        p->setName(name);
        // Hiding the panel leaves the button's own visible flag on, so the lookup has to take the
        // parents into account.
        p->setVisible(shown);
        auto b = std::make_shared<Sprite>();
        b->setName("ok_btn");
        b->graphics().beginFill(0x20C040);
        b->graphics().drawRect(0, 0, 100, 40);
        b->setX(x);
        b->setY(300);
        p->addChild(b);
        stage().addChild(p);
        return b;
    };
    panel("panel", 0, false);
    // This button spans x 400 to 500 and y 300 to 340, and a tap lands on its middle, 450,320.
    panel("panel", 400, true);
    std::vector<std::string> seen;
    stage().addEventListener(MouseEvent::CLICK, nullptr, &seen, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        seen.push_back(std::to_string(Recorder::frame()) + " " + dynamic_cast<DisplayObject*>(e.target())->name() + " " + std::to_string(int(m.stageX)) +
                       "," + std::to_string(int(m.stageY)));
    });
    auto later = std::make_shared<Sprite>();
    later->addEventListener(Event::ENTER_FRAME, nullptr, &seen, [&](Event&) {
        if (Recorder::frame() == 5) panel("late", 0, true);
    });

    // A + counts from the frame on which the step before it was done: the wait is met on 6, so +2
    // taps on 8 and +1 faults on 9. The back that would follow on 10 is not reached.
    Application app(headless(40, writeScript("names.txt", "1 tap panel/ok_btn\n1 wait late/ok_btn\n+2 tap late/ok_btn\n"
                                                          "+1 tap panel/nothing_btn\n+1 back\n")));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    rt::LogCapture log;
    EXPECT_EQ(app.run(), 1) << "a tap on nothing fails the run";
    EXPECT_EQ(app.scriptFault(), "script line 4: nothing shown on the stage is named 'panel/nothing_btn'");
    EXPECT_TRUE(log.contains("script line 4"));
    EXPECT_EQ(app.frameCount(), 9) << "the run ends on the fault's frame";
    // The late button came in during frame 5 (after that frame's input), so the wait is met on 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 ok_btn 450,320", "8 ok_btn 50,320"}));
    Stage::reset();
}
