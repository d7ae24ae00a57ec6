#pragma once
// The application: a window (or the offscreen driver when headless), the screen renderer, and the
// display-frame loop. Each display frame runs FrameHooks::runFrame() once: the Input phase takes SDL's
// events and the script's, the Render phase draws the stage's DrawList and shows it.
//
// Headless runs use a ManualClock that moves one 30 Hz frame (33, 33, 34 ms) after each frame, and no
// audio device; windowed runs pace the loop at 30 Hz on the real clock.
#include <memory>
#include <optional>
#include <string>

#include "runtime/app/AppOptions.h"
#include "runtime/app/DisplayStageLink.h"
#include "runtime/app/FramePacer.h"
#include "runtime/app/InputScript.h"
#include "runtime/app/StageLink.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/gfx/GLRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace rt {

class ManualClock;

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Video, window, renderer and script. False (with `error`) when none of them can be had.
    bool start(std::string& error);
    // What input goes to and what is drawn; the display tree's stage unless set (nullptr restores it).
    void setStage(StageLink* stage) { stage_ = stage ? stage : &displayStage_; }

    // Runs frames until quit, or until --frames have run; writes --screenshot. The process exit code.
    int run();
    // One display frame.
    void stepFrame();

    // Asks the loop to end after the current frame (the platform's exit()).
    static void quit();
    bool quitting() const { return quit_ || stage_->quitRequested(); }

    // Delivered as the platform would; public so that tests can drive them.
    void handleEvent(const SDL_Event& e);
    void runScriptCommand(const ScriptCommand& c);

    const AppOptions& options() const { return options_; }
    long frameCount() const { return frame_; }
    // The script's fault ("script line N: ..."), which ended the run; empty when none.
    const std::string& scriptFault() const { return scriptFault_; }
    bool active() const { return active_; }
    GLRenderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    static Application* current();

    static constexpr int STAGE_WIDTH = GLRenderer::CANVAS_WIDTH, STAGE_HEIGHT = GLRenderer::CANVAS_HEIGHT;
    static constexpr double FRAME_RATE = 30;

private:
    void input();
    void render();
    void setActive(bool on);
    void back();
    void close();
    bool writeScreenshot(const std::string& path);

    AppOptions options_;
    std::optional<InputScript> script_;
    std::string scriptFault_;
    DisplayStageLink displayStage_;
    StageLink* stage_ = &displayStage_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GLRenderer> renderer_;
    std::shared_ptr<ManualClock> manualClock_;
    FramePacer pacer_{FRAME_RATE};
    FrameHooks::Id inputHook_ = 0, renderHook_ = 0;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool active_ = true;
    long frame_ = 0;
    DrawList list_;
};

}  // namespace rt
