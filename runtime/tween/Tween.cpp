/*
 * Moves properties of a target from start to end values over clock time. Making a tween puts it in
 * one shared registry, which owns it and indexes the active ones by target. Each frame, step works
 * out a tween's progress, starts it if its delay is over, renders values through its channels,
 * then runs its callbacks. Setters and callbacks can make or finish tweens in the middle of this,
 * so finishing only marks a tween, and the registry drops it once no walk is under way.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Guard.h"
#include "runtime/core/Log.h"

namespace rt {

// One property being moved. A path, when set, takes the place of the straight line from start to
// end; e is eased progress and can lie outside 0..1.
struct Tween::Channel {
    std::string name;
    bool released = false;  // taken by another tween while this one was writing
    Accessor accessor;
    double start = 0, end = 0;
    std::optional<BezierPath> path;

    double at(double e) const { return path ? path->at(e) : start + (end - start) * e; }
    double slope(double e) const { return path ? path->slope(e) : end - start; }
    double last() const { return path ? path->end() : end; }
};

// The tint's counterpart of Channel: the whole colour transform moves, and is released, as one.
struct Tween::ColorChannel {
    bool released = false;
    ColorAccessor accessor;
    ColorTransform start, end;
};

namespace {
constexpr double kRadToDeg = 180.0 / M_PI;

// Every tween, in the order made: the order they step and complete in. Finished ones stay in the list
// (alive) until the walk over it that finished them is over, then are swept out together.
struct Registry {
    std::vector<TweenPtr> all;
    // Plain pointers, so finish must take a tween out of here before a sweep can destroy it.
    std::unordered_map<const Object*, std::vector<Tween*>> byTarget;  // the active ones
    // Done tweens still in the list; finish adds to it and sweep sets it back to 0.
    size_t finished = 0;
    int walks = 0;

    // Once a frame, or whenever finished ones are the most, so that sweeping stays linear.
    void sweep(bool always = false) {
        // With 10 tweens, 4 finished ones wait (8 < 10) and 5 are swept.
        if (walks > 0 || finished == 0 || (!always && finished * 2 < all.size())) return;
        std::erase_if(all, [](const TweenPtr& t) { return !t->active(); });
        finished = 0;
    }
};
// Never destroyed: at exit the callbacks would let go of display objects after the display tree's own
// registries are gone.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}
// Marks a walk over the tweens, so that none is swept from under it.
struct Walk {
    explicit Walk(bool sweepAll = false) : sweepAll(sweepAll) { ++registry().walks; }
    ~Walk() {
        // Walks nest. The count goes down first, so the outermost walk's sweep can run while an
        // inner one's does nothing.
        --registry().walks;
        registry().sweep(sweepAll);
    }
    bool sweepAll;
};

void hookFrames() {
    // The initialiser of a static runs once, so step is hooked a single time however many tweens
    // are made.
    static const FrameHooks::Id id = FrameHooks::add(FramePhase::Tweens, [] { Tween::step(); });
    (void)id;
}

// NaN is not below 0, so it needs its own test. Infinity passes through.
double seconds(double s) { return std::isnan(s) || s < 0 ? 0 : s; }

ColorTransform mix(const ColorTransform& a, const ColorTransform& b, double e) {
    auto m = [e](double x, double y) { return x + (y - x) * e; };
    return {m(a.redMultiplier, b.redMultiplier),     m(a.greenMultiplier, b.greenMultiplier),
            m(a.blueMultiplier, b.blueMultiplier),   m(a.alphaMultiplier, b.alphaMultiplier),
            m(a.redOffset, b.redOffset),             m(a.greenOffset, b.greenOffset),
            m(a.blueOffset, b.blueOffset),           m(a.alphaOffset, b.alphaOffset)};
}

// One bad field rejects the whole transform, since it is written in a single call.
bool finite(const ColorTransform& c) {
    for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset})
        if (!std::isfinite(v)) return false;
    return true;
}
}  // namespace

// createdAt_ is the moment of making, so the delay counts from here. The callbacks sit behind
// shared pointers so that call can hold one while clear drops it.
Tween::Tween(Object* target, double secs, TweenOptions options, bool from)
    : target_(target),
      targetObject_(target),
      durationMs_(seconds(secs) * 1000),
      delayMs_(seconds(options.delay) * 1000),
      createdAt_(clock().millis()),
      from_(from),
      ease_(options.ease ? options.ease : Ease::quadOut),
      tint_(options.tint),
      bezier_(std::move(options.bezier)),
      orient_(options.orientToBezier),
      onUpdate_(options.onUpdate ? std::make_shared<const Callback>(std::move(options.onUpdate)) : nullptr),
      onComplete_(options.onComplete ? std::make_shared<const Callback>(std::move(options.onComplete)) : nullptr),
      owner_(options.owner) {}

Tween::~Tween() = default;

TweenPtr Tween::to(Object* target, double secs, std::vector<TweenProp> props, TweenOptions options) {
    return make(target, secs, std::move(props), std::move(options), false);
}

TweenPtr Tween::from(Object* target, double secs, std::vector<TweenProp> props, TweenOptions options) {
    return make(target, secs, std::move(props), std::move(options), true);
}

TweenPtr Tween::make(Object* target, double secs, std::vector<TweenProp> props, TweenOptions options, bool from) {
    TweenPtr t(new Tween(target, secs, std::move(options), from));
    if (!target) {
        trace("Tween: no target");
        // This tween never enters the registry, so it is neither stepped nor counted, but the
        // caller still gets a usable pointer.
        t->state_ = State::Done;
        return t;
    }
    if (from && !t->bezier_.empty()) {
        trace("Tween: a from-tween takes no bezier path");
        t->bezier_.clear();
        t->orient_ = false;
    }
    t->pending_ = std::move(props);
    hookFrames();
    Registry& r = registry();
    r.sweep();
    r.all.push_back(t);
    // Listed from the moment of making, so killTweensOf and isTweening also see tweens still in
    // their delay.
    r.byTarget[target].push_back(t.get());
    // A from-tween shows its start values at once; an undelayed to-tween takes its properties at once.
    Walk walk;
    if (from || t->delayMs_ == 0) t->start();
    if (from) t->render(0);
    return t;
}

// Turns the given properties, path and tint into channels. A property the target does not have is
// traced and skipped, and the rest go on. The callers hold a Walk, so tweens finished by the
// overwrite are not destroyed while this runs.
void Tween::start(bool overwrite) {
    started_ = true;
    Object& target = *targetObject_;
    auto resolve = [&](const TweenProp& p) -> Accessor {
        if (p.accessor) return p.accessor;
        if (auto a = TweenProperties::find(target, p.name)) return *a;
        traceAll("Tween: no property", p.name, "on this target");
        return {};
    };
    auto channelOf = [&](const std::string& name) -> Channel* {
        for (auto& c : channels_)
            if (c->name == name) return c.get();
        return nullptr;
    };

    for (const TweenProp& p : pending_) {
        // The channel is made all the same, so it still overwrites other tweens, while render
        // skips its non-finite values.
        if (!std::isfinite(p.value)) traceAll("Tween:", p.name, "is given no finite number, and is left as it is");
        Accessor a = resolve(p);
        if (!a) continue;
        const double now = a.get();
        auto c = std::make_unique<Channel>();
        c->name = p.name;
        c->accessor = std::move(a);
        // Given 180 with the target at 0, a from-tween starts at 180 and ends at 0.
        c->start = from_ ? p.value : now;
        c->end = from_ ? now : p.value;
        // A name given twice keeps one channel with the later value: x 10 then x 20 goes to 20.
        if (Channel* old = channelOf(p.name)) *old = std::move(*c);
        else channels_.push_back(std::move(c));
    }

    // Each property of the path gathers its values from the points that name it, in order.
    std::vector<std::pair<TweenProp, std::vector<double>>> paths;
    for (const auto& point : bezier_)
        for (const TweenProp& p : point) {
            // Points (x 0, y -150) and (x 80, y -30) give x the values 0, 80 and y the values
            // -150, -30. The accessor is taken from the first point that names the property.
            auto it = std::find_if(paths.begin(), paths.end(), [&](auto& e) { return e.first.name == p.name; });
            if (it == paths.end()) paths.push_back({p, {p.value}});
            else it->second.push_back(p.value);
        }
    for (auto& [p, values] : paths) {
        Accessor a = resolve(p);
        if (!a) continue;
        // A property also given as a plain value reuses its channel, and the path wins.
        Channel* c = channelOf(p.name);
        if (!c) {
            channels_.push_back(std::make_unique<Channel>());
            c = channels_.back().get();
        }
        c->name = p.name;
        c->accessor = std::move(a);
        c->start = c->accessor.get();
        c->path = BezierPath(c->start, values);
        c->end = c->path->end();
    }
    bezier_.clear();

    if (orient_) {
        if (Channel* r = channelOf("rotation")) rotation_ = r->accessor;
        else if (auto a = TweenProperties::find(target, "rotation")) rotation_ = *a;
        if (!rotation_) {
            trace("Tween: no rotation to orient on this target");
            orient_ = false;
        }
    }

    if (tint_) {
        if (auto a = TweenProperties::findColor(target)) {
            color_ = std::make_unique<ColorChannel>();
            color_->accessor = std::move(*a);
            const ColorTransform now = color_->accessor.get();
            const ColorTransform tint = ColorTransform::tint(tint_->rgb, tint_->amount);
            color_->start = from_ ? tint : now;
            color_->end = from_ ? now : tint;
        } else {
            trace("Tween: no colour transform to tint on this target");
        }
    }

    pending_.clear();
    // Tells a tween that lost its properties from one that never had any, which must run on to its
    // completion.
    hadProperties_ = propertyCount() > 0;
    if (overwrite) takePropertiesFromOthers();
}

void Tween::takePropertiesFromOthers() {
    std::vector<std::string> names;
    for (auto& c : channels_) names.push_back(c->name);
    if (color_) names.push_back("tint");
    if (orient_) names.push_back("rotation");
    if (names.empty()) return;

    // finish removes a tween from the list being walked here, so the emptied ones are gathered
    // first and finished afterwards.
    std::vector<Tween*> emptied;
    for (Tween* o : registry().byTarget[targetObject_]) {
        // A tween still waiting to start has no channels to lose.
        if (o == this || !o->started_) continue;
        for (const std::string& n : names) o->release(n);
        if (o->hadProperties_ && o->propertyCount() == 0) emptied.push_back(o);
    }
    for (Tween* o : emptied) o->finish(false);
}

// A tween that is writing (a setter of the game's made this one) only marks what it loses, so that
// nothing it is calling is destroyed under it.
void Tween::release(const std::string& name) {
    for (auto& c : channels_)
        if (c->name == name) c->released = true;
    if (name == "tint" && color_) color_->released = true;
    // Only the flag changes; rotation_ stays, as its setter may be the one running.
    if (name == "rotation") orient_ = false;
    if (!rendering_) dropReleased();
}

void Tween::dropReleased() {
    std::erase_if(channels_, [](const auto& c) { return c->released; });
    if (color_ && color_->released) color_.reset();
}

// Channels marked as released no longer count, even before they are removed. Orienting counts as a
// property of its own.
size_t Tween::propertyCount() const {
    size_t n = std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return !c->released; });
    return n + (color_ && !color_->released ? 1 : 0) + (orient_ ? 1 : 0);
}

void Tween::render(double progress) {
    const bool end = progress >= 1;
    // The ends bypass the ease, so a custom ease that misses 0 or 1 still starts and ends on the
    // exact values.
    const double e = end ? 1 : progress <= 0 ? 0 : ease_(progress);
    auto write = [](const Accessor& a, double v) {
        if (std::isfinite(v)) a.set(v);
    };
    rendering_ = true;
    // A setter may finish this tween, so the state is checked again before each write.
    for (size_t i = 0; i < channels_.size() && state_ == State::Active; ++i) {
        const Channel& c = *channels_[i];
        // With orienting on, rotation is written once, further down, with the path's angle added.
        if (c.released || (orient_ && c.name == "rotation")) continue;
        write(c.accessor, end ? c.last() : c.at(e));
    }
    if (color_ && !color_->released && state_ == State::Active) {
        const ColorTransform c = end ? color_->end : mix(color_->start, color_->end, e);
        if (finite(c)) color_->accessor.set(c);
    }
    if (orient_ && state_ == State::Active) {
        double dx = 0, dy = 0, spin = 0;
        // A dx of 0 and a dy of 10 give 90 degrees; a rotation channel at 15 makes that 105.
        for (auto& c : channels_) {
            if (c->released) continue;
            if (c->name == "x") dx = c->slope(e);
            else if (c->name == "y") dy = c->slope(e);
            else if (c->name == "rotation") spin = end ? c->last() : c->at(e);
        }
        // Standing still has no direction: keep the last one.
        if (std::hypot(dx, dy) > 1e-9) write(rotation_, std::atan2(dy, dx) * kRadToDeg + spin);
    }
    rendering_ = false;
    // A finish during the writes left the clearing to this point.
    if (state_ == State::Done) clear();
    else dropReleased();
}

void Tween::call(const CallbackPtr& fn) const {
    if (!fn || !callbacksAllowed()) return;
    auto keepOwner = owner_.lock();
    auto keepFn = fn;  // the tween may be finished, and its callbacks let go, from inside
    guarded("tween callback", "", *keepFn);
}

void Tween::clear() {
    channels_.clear();
    color_.reset();
    onUpdate_.reset();
    onComplete_.reset();
}

bool Tween::callbacksAllowed() const { return owner_.alive(); }

// Ends the tween once; later calls return at once. The state, the count and byTarget are updated
// before the completion runs, so a completion that calls kill or isTweening already finds this
// tween ended.
void Tween::finish(bool runCompletion) {
    if (state_ == State::Done) return;
    state_ = State::Done;
    Registry& r = registry();
    ++r.finished;
    auto mine = r.byTarget.find(targetObject_);
    if (mine != r.byTarget.end()) {
        std::erase(mine->second, this);
        if (mine->second.empty()) r.byTarget.erase(mine);
    }
    if (runCompletion) call(onComplete_);
    // Let go of what the callbacks hold (a callback may hold this tween); render clears after itself.
    if (!rendering_) clear();
}

// Milliseconds since the delay ran out, negative during it. Made at 1000 with a delay of 200 and
// 300 spent paused, a tween is at 500 when the clock shows 2000. A pause holds the delay back too.
double Tween::localMillis(int64_t now) const {
    const double paused = paused_ ? static_cast<double>(now - pausedAt_) : 0;
    return static_cast<double>(now - createdAt_) - pausedTotal_ - paused - delayMs_;
}

void Tween::step() {
    const int64_t now = clock().millis();
    Walk walk(true);
    // Tweens made while stepping (by a completion) wait for the next step.
    auto& all = registry().all;
    const size_t due = all.size();
    for (size_t i = 0; i < due && i < all.size(); ++i) {
        // A copy, not a reference: a callback that makes a tween can move the list's elements.
        const TweenPtr t = all[i];
        if (t->state_ == State::Done) continue;
        // Tested before the pause, so a paused tween of a destroyed target ends too.
        if (!t->target_.alive()) {
            t->finish(false);
            continue;
        }
        if (t->paused_) continue;
        const double local = t->localMillis(now);
        if (local < 0) continue;
        auto keep = t->target_.lock();
        if (!t->started_) t->start();
        if (t->state_ == State::Done) continue;
        // Length 0 skips the division. With a duration of 500, a local time of 600 is held to 1;
        // an infinite duration gives 0 at each step.
        const double progress = t->durationMs_ == 0 ? 1 : std::min(1.0, local / t->durationMs_);
        t->render(progress);
        if (t->state_ == State::Done) continue;
        t->call(t->onUpdate_);
        // On the last step onUpdate runs first, and killing the tween there prevents the
        // completion.
        if (progress >= 1 && t->state_ != State::Done) t->finish(true);
    }
}

void Tween::kill() { finish(false); }

void Tween::killTweensOf(const Object* target) {
    auto& byTarget = registry().byTarget;
    auto it = byTarget.find(target);
    if (it == byTarget.end()) return;
    Walk walk;
    // finish erases from this list, and drops the map entry once it is empty, so the loop needs a
    // copy.
    const std::vector<Tween*> doomed = it->second;
    for (Tween* t : doomed) t->finish(false);
}

// Waiting and paused tweens count. Those of a destroyed target stay listed until finished, so the
// target is checked too.
bool Tween::isTweening(const Object* target) {
    auto& byTarget = registry().byTarget;
    auto it = byTarget.find(target);
    return it != byTarget.end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const Tween* t) { return t->target_.alive(); });
}

void Tween::pauseAll() {
    const int64_t now = clock().millis();
    for (const TweenPtr& t : registry().all)
        if (t->active() && !t->paused_) {
            // One already paused keeps its first pausedAt_; a new one would lose the time paused
            // so far.
            t->paused_ = true;
            t->pausedAt_ = now;
        }
}

void Tween::resumeAll() {
    const int64_t now = clock().millis();
    for (const TweenPtr& t : registry().all)
        if (t->paused_) {
            // Paused at 5000 and resumed at 8000, a tween gets 3000 more to subtract and goes on
            // from where it stood.
            t->pausedTotal_ += static_cast<double>(now - t->pausedAt_);
            t->paused_ = false;
        }
}

// Progress is set to 1 without reading the clock, so paused, waiting and infinite tweens complete
// too.
void Tween::completeAll() {
    Walk walk;
    auto& all = registry().all;
    const size_t snapshot = all.size();
    for (size_t i = 0; i < snapshot && i < all.size(); ++i) {
        const TweenPtr t = all[i];
        if (t->state_ == State::Done) continue;
        if (!t->target_.alive()) {
            t->finish(false);
            continue;
        }
        auto keep = t->target_.lock();
        if (!t->started_) t->start(false);  // every one of them is to complete, so none overwrites
        if (t->state_ == State::Done) continue;
        t->render(1);
        if (t->state_ == State::Done) continue;
        t->call(t->onUpdate_);
        t->finish(true);
    }
}

// Finished tweens can still be in the list, so its size may be too high.
size_t Tween::count() {
    auto& all = registry().all;
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const TweenPtr& t) { return t->active(); }));
}

void Tween::resetForTests() {
    Registry& r = registry();
    // Held locally, so tweens with no other holder are destroyed on return, when the registry is
    // already empty.
    const std::vector<TweenPtr> all = std::move(r.all);
    r.all.clear();
    r.byTarget.clear();
    r.finished = 0;
    // A later kill through a pointer kept elsewhere then returns before it touches the registry's
    // count.
    for (const TweenPtr& t : all) t->state_ = State::Done;
}

}  // namespace rt
