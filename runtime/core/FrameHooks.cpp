#include "runtime/core/FrameHooks.h"

#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Guard.h"
#include "runtime/core/Later.h"

namespace rt {
namespace {
struct Hook {
    FrameHooks::Id id;
    FramePhase phase;
    std::function<void()> fn;
};
std::vector<Hook>& hooks() {
    static std::vector<Hook> h;
    return h;
}
FrameHooks::Id& nextId() {
    static FrameHooks::Id id = 1;
    return id;
}
// Timers and Later live in core, so their phases are built in.
const bool builtIns = [] {
    FrameHooks::add(FramePhase::Timers, [] { Timers::runDue(); });
    FrameHooks::add(FramePhase::Later, [] { Later::drain(); });
    return true;
}();
}  // namespace

FrameHooks::Id FrameHooks::add(FramePhase phase, std::function<void()> fn) {
    (void)builtIns;
    Id id = nextId()++;
    hooks().push_back({id, phase, std::move(fn)});
    return id;
}

void FrameHooks::remove(Id id) {
    auto& h = hooks();
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->id == id) {
            h.erase(it);
            return;
        }
}

void FrameHooks::run(FramePhase phase) {
    (void)builtIns;
    std::vector<std::function<void()>> due;
    for (auto& h : hooks())
        if (h.phase == phase) due.push_back(h.fn);
    // The last net under every phase: a fault in one hook leaves the others and the frame running.
    for (auto& fn : due) guarded("frame phase hook", "", fn);
}

void FrameHooks::runFrame() {
    for (FramePhase p : {FramePhase::Input, FramePhase::EnterFrame, FramePhase::Clips, FramePhase::Tweens,
                         FramePhase::Timers, FramePhase::Network, FramePhase::Later, FramePhase::Render})
        run(p);
}

}  // namespace rt
