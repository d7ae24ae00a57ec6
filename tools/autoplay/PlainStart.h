#pragma once
// autoplay's entries that start the game as a player starts it (no --level): the screens are reached
// by taps on the stage, found by instance name as a script's taps find them.
//   --open map|pets|magic  the plain start, the role and the first-run gift taken, then that screen
//   --via-map              the level entered through the map's portals, its button and its card's or
//                          briefing's start (the level is then played as with --level)
//   --script FILE          the plain start driven by a script; the pilot plays each level it enters
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dev/BossAnswers.h"
#include "dev/OfferAnswers.h"
#include "view/scene/PassSceneView.h"

class AutoPilot;
namespace rt {
class Application;
}

namespace autoplay {

// The result line's word for a level's outcome.
const char* resultName(PassSceneView::Outcome::Result r);

// One frame of a running level as a player plays it: a boss talk or the catch answered, the finger
// steering while the clock runs (when `steer`), or lifted to tap the dialog that stopped the clock.
// True on a frame of play.
bool playFrame(PassSceneView& scene, AutoPilot& pilot, OfferAnswers& answers, BossAnswers& bossAnswers, bool steer = true);

// Finds and taps what a path names, one display frame at a time.
class ScreenDriver {
public:
    static constexpr long SCREEN_WAIT = 900;  // frames for a screen to come up
    static constexpr int SETTLE_FRAMES = 30;  // a panel's grow or slide

    explicit ScreenDriver(rt::Application& app) : _app(app) {}

    bool shown(const std::string& path) const;
    // Presses and releases at the centre of what the path names; false when it is not shown.
    bool tap(const std::string& path);
    void frames(int n);
    // Frames until the condition holds; false when the frames ran out or the game quit.
    bool until(const std::function<bool()>& done, long limit = SCREEN_WAIT);
    long frameCount() const { return _frames; }

    // From the start to the home screen: the role picked (0 girl, 1 boy) and confirmed on a first run,
    // the first-run gift opened and counted up. False, said on stderr, when a screen never came.
    bool reachHome(int32_t role);

private:
    rt::Application& _app;
    long _frames = 0;
};

// --open: reaches the screen and writes DIR/open-NAME.png (with --shots), then a few lines. The exit code.
int openScreen(rt::Application& app, const std::string& screen, int32_t role, const std::string& shotsDir);

// --via-map: from the start to the level's first frame through the map. nullopt when the level was
// started; otherwise the exit code, its lines printed (a locked level: "result: locked", 0).
std::optional<int> enterThroughMap(rt::Application& app, int32_t passID, int32_t role, uint64_t seed);
// The map's lines after the level: its sea, current level, stars, and whether the sea gift was taken.
void printMapLines();

struct ScriptRun {
    uint64_t seed = 1;
    long maxFrames = 30L * 60 * 30;  // half an hour of play for the whole script
    OfferAnswers answers;
    BossAnswers bossAnswers;
};
// --script: the options' script drives the start; the pilot plays each level the game enters to its end.
// Lines per level; exit 1 on a script fault, the frames running out, or a level lost.
int playScript(rt::Application& app, ScriptRun run);

}  // namespace autoplay
