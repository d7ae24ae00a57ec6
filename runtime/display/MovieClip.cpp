/*
 * Plays a timeline by turning frame numbers into child objects and actions. Construction, a new
 * timeline, gotos and playback steps all change frame through enterFrame, which notes the render
 * count, places the children and then runs the frame's code. That code may jump again, so
 * enterFrame can nest, and the outer run stops once it finds the frame changed. Children live in a
 * map by timeline index, so an object persists across consecutive frames that place it.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "runtime/core/Guard.h"
#include "runtime/core/Log.h"
#include "runtime/display/FrameSteps.h"

namespace rt {
namespace {
// Frame actions that jump back and forth between each other would never end.
constexpr int MAX_ACTION_DEPTH = 16;
// One counter for all clips, so two clips sending each other back and forth also reach the limit.
int& actionDepth() {
    static int d = 0;
    return d;
}
const std::vector<Timeline::Label>& noLabels() {
    static const std::vector<Timeline::Label> none;
    return none;
}
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

MovieClip::MovieClip() : enteredAt_(frameSteps::framesRendered()) {}

// Frame 1's actions run inside the constructor, before a frame script can be added; a script for
// frame 1 first runs when the clip enters that frame again.
MovieClip::MovieClip(TimelinePtr timeline) : timeline_(std::move(timeline)) { enterFrame(1); }

void MovieClip::setTimeline(TimelinePtr timeline) {
    // A child that was moved to another parent stays there. Frame scripts are kept across the
    // change.
    for (auto& [id, inst] : instances_)
        if (inst.object && inst.object->parent() == this) removeChild(inst.object.get());
    // The keys are indexes into the old timeline's child list and would mean other children in the
    // new one.
    instances_.clear();
    timeline_ = std::move(timeline);
    playing_ = true;
    enterFrame(1);
}

const std::vector<Timeline::Label>& MovieClip::labels() const { return timeline_ ? timeline_->labels : noLabels(); }

// Clamping to at least 1 leaves 0 free to mean that there is no such label.
int MovieClip::frameOfLabel(const std::string& label) const {
    for (auto& l : labels())
        if (l.name == label) return std::clamp(l.frame, 1, totalFrames());
    return 0;
}

// The labels need not be sorted: the highest frame not past the current one wins. With labels at
// 1, 5 and 12, frame 9 reports the one at 5.
std::string MovieClip::currentLabel() const {
    const Timeline::Label* best = nullptr;
    for (auto& l : labels())
        if (l.frame <= frame_ && (!best || l.frame > best->frame)) best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& l : labels())
        if (l.frame == frame_) return l.name;
    return {};
}

void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }
void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void MovieClip::gotoAndPlay(const std::string& label) { gotoLabel(label, true); }
void MovieClip::gotoAndStop(const std::string& label) { gotoLabel(label, false); }
void MovieClip::nextFrame() { gotoFrame(frame_ + 1, false); }
void MovieClip::prevFrame() { gotoFrame(frame_ - 1, false); }

bool MovieClip::gotoLabel(const std::string& label, bool play) {
    int f = frameOfLabel(label);
    if (f == 0) {
        traceAll("MovieClip: no frame label", label, "in", name().empty() ? std::string("(unnamed clip)") : name());
        return false;
    }
    gotoFrame(f, play);
    return true;
}

// The playing flag is set before the frame is entered, so a stop action there has the last word
// even after gotoAndPlay. A goto to the current frame changes only the flag and runs no actions
// again.
void MovieClip::gotoFrame(int frame, bool play) {
    playing_ = play;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) enterFrame(frame);
}

// A frame entered at render count 7 is held while the count is 7 and left once it reaches 8. After
// the last frame comes frame 1.
void MovieClip::advance() {
    if (!playing_ || totalFrames() <= 1) return;
    // A frame entered since the last render has not been seen yet.
    if (frameSteps::framesRendered() <= enteredAt_) return;
    enterFrame(frame_ == totalFrames() ? 1 : frame_ + 1);
}

void MovieClip::stageChanged() {
    if (stage()) enteredAt_ = frameSteps::framesRendered();
}

// Children come before actions, because actions look them up by name. The frame and count are set
// first, so a jump made by an action can overwrite them with its own.
void MovieClip::enterFrame(int frame) {
    frame_ = frame;
    enteredAt_ = frameSteps::framesRendered();
    placeChildren(frame);
    runActions(frame);
}

// Works by difference: drops children this frame does not place, makes the missing ones and
// updates those whose placement changed. A child that was dropped and returns later is a new
// object.
void MovieClip::placeChildren(int frame) {
    if (!timeline_ || timeline_->frames.empty()) return;
    const Timeline::Frame& f = timeline_->frames[frame - 1];
    std::set<int> present;
    for (auto& p : f.placements) present.insert(p.child);
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.object && it->second.object->parent() == this) removeChild(it->second.object.get());
        it = instances_.erase(it);
    }
    int below = -1;  // index of the last timeline child placed in this frame
    for (auto& p : f.placements) {
        if (p.child < 0 || p.child >= static_cast<int>(timeline_->children.size())) {
            traceAll("MovieClip: frame", frame, "places child", p.child, "that the timeline does not list");
            continue;
        }
        auto it = instances_.find(p.child);
        if (it == instances_.end()) {
            auto& spec = timeline_->children[p.child];
            DisplayObjectPtr obj = spec.make ? spec.make() : nullptr;
            if (!obj) {
                traceAll("MovieClip: could not make child", spec.name);
                continue;
            }
            obj->setName(spec.name);
            obj->placeFromTimeline(p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha, p.visible);
            // Goes in just above the previous placed child: with A at 0 and C at 1, a B placed
            // between them is inserted at 1 and C moves to 2.
            addChildAt(obj, below + 1);
            it = instances_.emplace(p.child, Instance{obj, p}).first;
        } else if (!(it->second.placed == p)) {
            auto& obj = it->second.object;
            // Once code has set the transform, the timeline no longer moves the object. Its
            // visibility is passed back unchanged, so showing or hiding it by an action survives
            // later placements.
            if (!obj->transformScripted())
                obj->placeFromTimeline(p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha, obj->visible());
            it->second.placed = p;
        }
        int at = getChildIndex(it->second.object.get());
        if (at >= 0) below = at;
    }
}

void MovieClip::runActions(int frame) {
    if (actionDepth() >= MAX_ACTION_DEPTH) {
        traceAll("MovieClip: frame actions jump too deep at frame", frame, "of", name());
        return;
    }
    ++actionDepth();
    auto keep = weak_from_this().lock();  // an action may take the clip off its parent
    // An action may replace the timeline; this copy keeps the list being walked alive.
    TimelinePtr tl = timeline_;
    std::vector<Timeline::Action> none;
    const auto& actions = (tl && frame <= static_cast<int>(tl->frames.size())) ? tl->frames[frame - 1].actions : none;
    for (auto& a : actions) {
        using K = Timeline::Action::Kind;
        switch (a.kind) {
        case K::Stop: stop(); break;
        case K::StopAndRemove:
            stop();
            removeFromParent();
            break;
        case K::MouseOff:
            setMouseEnabled(false);
            setMouseChildren(false);
            break;
        case K::ShowChild:
        case K::HideChild:
            if (auto c = getChildByName(a.target)) c->setVisible(a.kind == K::ShowChild);
            else traceAll("MovieClip: no child", a.target, "to show or hide");
            break;
        case K::ChildGotoAndPlay:
            if (auto c = getChildByNameAs<MovieClip>(a.target)) {
                // A label of digits alone is a frame number: "12" goes to frame 12. The cap keeps
                // a very long number within int, and gotoFrame then clamps it to the last frame.
                if (allDigits(a.label)) c->gotoAndPlay(static_cast<int>(std::min(std::strtol(a.label.c_str(), nullptr, 10), 1L << 30)));
                else c->gotoAndPlay(a.label);
            } else {
                traceAll("MovieClip: no child clip", a.target);
            }
            break;
        case K::Dispatch: {
            Event e(a.target, a.bubbles);
            dispatchEvent(e);
            break;
        }
        case K::Script:
            if (a.script) guarded("frame action of clip", name(), [&] { a.script(*this); });
            break;
        }
        if (frame_ != frame) break;  // an action jumped: the new frame's actions have run
    }
    // Skipped if an action jumped away, since the frame's scripts belong to a clip still showing
    // it.
    if (frame_ == frame) {
        auto it = scripts_.find(frame);
        if (it != scripts_.end()) {
            // A copy, because a script may add another to this same frame and so reallocate the
            // list.
            auto scripts = it->second;
            for (auto& fn : scripts) {
                guarded("frame script of clip", name(), [&] { fn(*this); });
                if (frame_ != frame) break;
            }
        }
    }
    --actionDepth();
}

void MovieClip::addFrameScript(int frame, std::function<void(MovieClip&)> fn) {
    // The range is that of the timeline held at the time of the call: frame 5 on a clip without a
    // timeline is filed under frame 1.
    if (fn) scripts_[std::clamp(frame, 1, totalFrames())].push_back(std::move(fn));
}

}  // namespace rt
