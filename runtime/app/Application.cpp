/*
 * Joins SDL to the game's stage. start() sets folders, script, clock, window and renderer, then
 * hooks input() and render() into the frame; run() steps frames until a quit, the frame limit or a
 * script fault. input() turns SDL events and script commands into the same calls on stage_, and
 * render() draws the stage's list. quit_ is the flag that the ways of ending share, and run()
 * gives the process's exit code, so start() must have succeeded before it.
 */
#include "runtime/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/media/Audio.h"

namespace rt {
namespace {

// Not owned. The constructor sets it and the static quit() works through it.
Application* currentApp = nullptr;

const char* WINDOW_TITLE = "Kelpavor";

// The stage's size, or smaller with the same shape where the screen is smaller.
void windowSize(int& w, int& h) {
    // Set before the query, so that a failed or empty answer leaves the full stage size.
    w = Application::STAGE_WIDTH;
    h = Application::STAGE_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // One factor for both sides keeps the shape, and 1.0 stops it from growing. For a 1024 x 768
    // stage on a usable 1366 x 728, the height decides: 0.9 * 728 / 768 = 0.853, which gives 873 x
    // 655.
    double k = std::min({1.0, 0.9 * usable.w / w, 0.9 * usable.h / h});
    w = int(w * k);
    h = int(h * k);
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) { currentApp = this; }

// Copes with a start() that stopped half way, as each step checks what was made. The order
// matters: the hooks capture `this` and go first, the renderer goes before the window it draws to,
// and SDL goes after both.
Application::~Application() {
    if (inputHook_) FrameHooks::remove(inputHook_);
    if (renderHook_) FrameHooks::remove(renderHook_);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        Audio::close();
        SDL_Quit();
    }
    if (options_.headless) {
        // Hints belong to the whole process, so the headless drivers are taken back here.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (manualClock_) setClock(nullptr);
    // A later instance may have registered itself since; its pointer is left alone.
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() { return currentApp; }

void Application::quit() {
    // Only raises the flag, so the frame under way is finished first.
    if (currentApp) currentApp->quit_ = true;
}

bool Application::start(std::string& error) {
    if (!options_.appDir.empty()) Folders::setAppDir(options_.appDir);
    if (!options_.dataDir.empty()) Folders::setDataDir(options_.dataDir);
    if (!options_.script.empty()) {
        // Loaded before SDL starts, so a bad script fails without a window having been opened.
        script_ = InputScript::load(options_.script, error);
        if (!script_) return false;
    }
    if (options_.headless) {
        // Over whatever the environment asks for: a headless run must never open a window or a sound device.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        manualClock_ = std::make_shared<ManualClock>();
        setClock(manualClock_);
    }
    // Makes Android deliver the back key as SDLK_AC_BACK, which handleEvent passes to back().
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A closed window is one exiting event (its own); SDL_QUIT is left for signals and the system.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Must be set before the renderer is made. A headless run goes without, since it draws as fast
    // as it can.
    if (!options_.headless) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;

    int w, h;
    windowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.headless ? SDL_WINDOW_HIDDEN : 0);
    if (!options_.softwareRenderer)
        window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
    // Serves two cases: the only attempt for the software renderer, and the second one when no
    // OpenGL window could be had.
    if (!window_) window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<GLRenderer>(window_, STAGE_WIDTH, STAGE_HEIGHT, options_.softwareRenderer);
    if (!renderer_->ok()) {
        error = "no renderer, neither OpenGL nor software";
        return false;
    }
    std::string line = "renderer: " + renderer_->driverName();
    if (!renderer_->glRenderer().empty()) line += " (" + renderer_->glRenderer() + ")";
    trace(options_.headless ? line + ", headless" : line);

    // Hooked in last, so a failed start leaves nothing in the frame loop.
    inputHook_ = FrameHooks::add(FramePhase::Input, [this] { input(); });
    renderHook_ = FrameHooks::add(FramePhase::Render, [this] { render(); });
    return true;
}

int Application::run() {
    if (!renderer_ || !renderer_->ok()) return 1;
    while (!quitting()) {
        // Tested before the step, while input() does the counting: with --frames 3 it steps at 0,
        // 1 and 2 and stops at 3, and with 0 it draws nothing.
        if (options_.frames && frame_ >= *options_.frames) break;
        if (manualClock_) {
            stepFrame();
            continue;
        }
        double now = double(clock().millis());
        // Rounded up, since a wait of 0.4 ms would otherwise become SDL_Delay(0) and the loop
        // would spin.
        if (pacer_.due(now)) stepFrame();
        else SDL_Delay(Uint32(std::ceil(pacer_.msUntilDue(now))));
    }
    // Taken after the loop however it ended. A failed write gives exit code 1 even when the script
    // went well.
    if (!options_.screenshot.empty() && !writeScreenshot(options_.screenshot)) return 1;
    return scriptFault_.empty() ? 0 : 1;
}

void Application::stepFrame() {
    FrameHooks::runFrame();
    // Time moves on after the hooks, so everything within one frame reads the same time.
    if (manualClock_) manualClock_->stepFrame();
}

void Application::input() {
    // Counted before anything else, which makes the first frame number 1 for the script.
    ++frame_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    // Real events are handled first, and after a fault no further command is taken.
    if (!script_ || !scriptFault_.empty()) return;
    auto find = [this](const std::string& path) { return stage_->centreOf(path); };
    // `find` looks a path up on the stage as it stands in this frame. Whatever take() hands back
    // is run even if it set a fault as well.
    for (const ScriptCommand& c : script_->take(frame_, find, scriptFault_)) runScriptCommand(c);
    if (!scriptFault_.empty()) {
        trace(scriptFault_);
        if (!logEchoes()) std::fprintf(stderr, "%s\n", scriptFault_.c_str());  // said on the terminal once
        quit_ = true;
    }
}

void Application::render() {
    if (!renderer_) return;
    renderer_->beginFrame(0x000000);
    list_.clear();
    stage_->drawList(list_);
    renderer_->draw(list_);
    list_.clear();  // so that bitmaps let go this frame are swept with their textures
    renderer_->endFrame();
}

void Application::handleEvent(const SDL_Event& e) {
    auto toStage = [&](double x, double y) { return renderer_ ? renderer_->windowToCanvas(x, y) : Point{x, y}; };
    switch (e.type) {
    case SDL_QUIT:
        // A signal or the system ending the session: the game hears exiting (to save), but cannot stay.
        stage_->exiting();
        quit_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The GL context was lost (phones do this): every texture must be made again.
        renderer_->deviceReset();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setActive(true); break;
        case SDL_WINDOWEVENT_LEAVE:
            stage_->pointerLeave();
            break;
        default: break;  // focus changes are not life-cycle changes
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them would double every tap.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) stage_->pointerDown(toStage(e.button.x, e.button.y), 0);
        else stage_->pointerUp(toStage(e.button.x, e.button.y), 0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) stage_->pointerMove(toStage(e.motion.x, e.motion.y), 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        Point p{e.tfinger.x * STAGE_WIDTH, e.tfinger.y * STAGE_HEIGHT};
        // The 1 added keeps 0 for the mouse and the script: finger 0 becomes pointer 1.
        int id = int(e.tfinger.fingerId & 0x7FFFFFFF) + 1;
        if (e.type == SDL_FINGERDOWN) stage_->pointerDown(p, id);
        else if (e.type == SDL_FINGERUP) stage_->pointerUp(p, id);
        else stage_->pointerMove(p, id);
        break;
    }
    case SDL_KEYDOWN: {
        // A key held down counts once, so holding back cannot ask to close again and again.
        if (e.key.repeat) break;
        SDL_Keycode k = e.key.keysym.sym;
        // Escape and back never reach keyDown. Letters are sent as their capital's code, 'a' (97)
        // as 65, other ASCII keys as they are, and keys from 128 up, such as the arrows, are
        // dropped.
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) back();
        else if (k >= 'a' && k <= 'z') stage_->keyDown(unsigned(k - 'a' + 'A'));
        else if (k > 0 && k < 128) stage_->keyDown(unsigned(k));
        break;
    }
    default: break;
    }
}

void Application::runScriptCommand(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // Script positions are stage pixels already, so they skip the window conversion that mouse
    // events need.
    Point p{c.x, c.y};
    switch (c.kind) {
    case Kind::Down: stage_->pointerDown(p, 0); break;
    case Kind::Move: stage_->pointerMove(p, 0); break;
    case Kind::Up: stage_->pointerUp(p, 0); break;
    case Kind::Tap:
        // Press and release fall in the same frame, with no move between them.
        stage_->pointerDown(p, 0);
        stage_->pointerUp(p, 0);
        break;
    case Kind::Wait: break;  // met inside the script
    case Kind::Leave: stage_->pointerLeave(); break;
    case Kind::Back: back(); break;
    case Kind::Deactivate: setActive(false); break;
    case Kind::Activate: setActive(true); break;
    case Kind::Close: close(); break;
    case Kind::Quit: quit_ = true; break;
    // Input comes before this frame is drawn, so the picture is the previous frame's. A failed
    // write is only logged and the run goes on, unlike with --screenshot.
    case Kind::Screenshot: writeScreenshot(c.path); break;
    }
}

void Application::setActive(bool on) {
    // Minimising may report both MINIMIZED and HIDDEN; the stage hears of the change once.
    if (on == active_) return;
    active_ = on;
    if (on) stage_->activate();
    else stage_->deactivate();
}

void Application::back() {
    // Left to the platform, the back key leaves the application: the same way as closing it, so the
    // game hears exiting and saves.
    if (stage_->backKey()) close();
}

void Application::close() {
    traceAll("app: closing at frame", frame_);
    // The game may refuse: on false the flag stays down and the loop carries on. SDL_QUIT does not
    // ask.
    if (stage_->exiting()) quit_ = true;
}

bool Application::writeScreenshot(const std::string& path) {
    // No renderer and no readable canvas both end as a null shot, the same failure as a file that
    // cannot be written.
    auto shot = renderer_ ? renderer_->readCanvas() : nullptr;
    if (!shot || !shot->writePng(path)) {
        traceAll("screenshot: cannot write", path);
        return false;
    }
    return true;
}

}  // namespace rt
