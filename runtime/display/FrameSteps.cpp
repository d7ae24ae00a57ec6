/*
 * Runs the display tree's part of a display frame from hooks registered once. Objects join a
 * shared registry through listen and leave it through unlisten; sendEnterFrame delivers to that
 * registry, while stepClips searches the stage's tree instead. The render count closes the frame,
 * and movie clips compare it with the count at which they entered a frame to decide whether they
 * may move on.
 */
#include "runtime/display/FrameSteps.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "runtime/core/FrameHooks.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace rt::frameSteps {
namespace {
// The pointers own nothing, so an object has to be unlistened before it is destroyed. The set
// answers the duplicate check; the vector keeps the order.
struct Registry {
    std::vector<DisplayObject*> order;
    std::unordered_set<DisplayObject*> members;
};
Registry& registry() {
    static Registry r;
    return r;
}
uint64_t& rendered() {
    static uint64_t n = 0;
    return n;
}

// Adds a parent before its children. A stopped clip is left out, but its children are still
// searched.
void collectClips(const DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!c) return;
    if (auto* mc = dynamic_cast<const MovieClip*>(c); mc && mc->isPlaying()) {
        auto shared = std::const_pointer_cast<MovieClip>(
            std::static_pointer_cast<const MovieClip>(mc->weak_from_this().lock()));
        if (shared) out.push_back(std::move(shared));
    }
    for (auto& child : c->children()) collectClips(*child, out);
}
}  // namespace

void ensureRegistered() {
    static const bool done = [] {
        FrameHooks::add(FramePhase::EnterFrame, [] { sendEnterFrame(); });
        FrameHooks::add(FramePhase::Clips, [] { stepClips(); });
        FrameHooks::add(FramePhase::Render, [] { ++rendered(); });
        return true;
    }();
    (void)done;
}

void listen(DisplayObject* o) {
    auto& r = registry();
    if (r.members.insert(o).second) r.order.push_back(o);
}

void unlisten(DisplayObject* o) {
    auto& r = registry();
    if (r.members.erase(o)) r.order.erase(std::find(r.order.begin(), r.order.end(), o));
}

void sendEnterFrame() {
    struct Entry {
        DisplayObject* object;
        std::shared_ptr<const Object> keep;
        EventDispatcher::Snapshot listeners;
    };
    // Every listener of every object is fixed before any runs.
    std::vector<Entry> all;
    // Handlers may listen or unlisten freely, since delivery walks the collected list and not the
    // registry.
    for (DisplayObject* o : registry().order) {
        Entry e{o, o->weak_from_this().lock(), o->snapshotListeners(Event::ENTER_FRAME)};
        if (!e.listeners.empty()) all.push_back(std::move(e));
    }
    for (auto& e : all) {
        // An object that is not shared-owned is only reached while it still exists.
        if (!e.keep && !registry().members.count(e.object)) continue;
        Event ev(Event::ENTER_FRAME);
        e.object->deliverSnapshot(ev, e.listeners);
    }
}

void stepClips() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*Stage::instance(), clips);
    // An earlier clip's actions may remove or stop a later one, hence the second check; the shared
    // pointers keep removed clips alive until the loop ends.
    for (auto& c : clips)
        if (c->stage() && c->isPlaying()) c->advance();
}

uint64_t framesRendered() { return rendered(); }

}  // namespace rt::frameSteps
