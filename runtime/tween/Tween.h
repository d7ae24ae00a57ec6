#pragma once
// Tweens: numeric properties of a target moved over seconds of the program clock, stepped once per
// display frame.
//
//   Tween::to(panel, 0.2, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = Ease::backOut, .onComplete = [this] { ... }});
//   Tween::from(body, 0.5, {{"rotation", 180}}, {.ease = Ease::elasticOut});
//   Tween::to(row, 1.5, {}, {.bezier = {{{"x", 0}, {"y", -150}}, {{"x", side}, {"y", -30}}}});
//   Tween::to(boss, 0.5, {}, {.tint = Tint{0xFF0000, 0.5}});
//
// The rules the game relies on:
//  - A to-tween reads its start values when it starts (after its delay). A from-tween reads its end
//    values and writes its start values inside the call that makes it, delay or not.
//  - Overwrite: a tween takes its properties from every other tween of the same target when it starts
//    (a from-tween: when made). A tween left with none of its properties is killed without its
//    completion; one left with some runs on and completes.
//  - A tween never completes inside the call that makes it: one of length 0 completes on the next step.
//    A NaN or negative duration is 0; an infinite one never completes by itself.
//  - A value that is not a finite number is never written.
//  - pauseAll pauses the tweens that exist at that moment, resumeAll resumes those; tweens made in
//    between run. completeAll ends every tween that exists when it is called, with its completion (none
//    of them overwrites another on the way).
//  - A tween whose target is destroyed ends silently. Callbacks run with the target kept alive, and are
//    skipped once their owner (when one is given) is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/tween/BezierPath.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenProperties.h"

namespace rt {

// One property and the value it goes to (or, in a from-tween, comes from). Without an accessor the
// name is looked up on the target; with one, the name only identifies it for overwrite.
struct TweenProp {
    template <typename N>
        requires std::is_arithmetic_v<N>
    TweenProp(std::string name, N value, Accessor accessor = {})
        : name(std::move(name)), value(static_cast<double>(value)), accessor(std::move(accessor)) {}

    std::string name;
    double value;
    Accessor accessor;
};

// A blend toward a colour: out = colour x (1 - amount) + rgb x amount. Amount 0 takes a tint off.
struct Tint {
    unsigned rgb = 0;
    double amount = 1;
};

// Fields in this order (designated initialisers must keep it).
struct TweenOptions {
    EaseFn ease = Ease::quadOut;
    double delay = 0;  // seconds
    std::optional<Tint> tint = std::nullopt;
    // Points of a curved path: each names some properties; a property's last value is its end.
    std::vector<std::vector<TweenProp>> bezier = {};
    // Turns "rotation" along the x/y path; a rotation tweened alongside is added to the path's angle.
    bool orientToBezier = false;
    std::function<void()> onUpdate = nullptr;    // after every step that wrote values
    std::function<void()> onComplete = nullptr;  // after the end values are written
    const Object* owner = nullptr;               // whose callbacks these are, when not the target's
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween {
public:
    static TweenPtr to(Object* target, double seconds, std::vector<TweenProp> props, TweenOptions options = {});
    static TweenPtr from(Object* target, double seconds, std::vector<TweenProp> props, TweenOptions options = {});
    template <typename T>
        requires std::is_base_of_v<Object, T>
    static TweenPtr to(const std::shared_ptr<T>& target, double seconds, std::vector<TweenProp> props,
                       TweenOptions options = {}) {
        return to(static_cast<Object*>(target.get()), seconds, std::move(props), std::move(options));
    }
    template <typename T>
        requires std::is_base_of_v<Object, T>
    static TweenPtr from(const std::shared_ptr<T>& target, double seconds, std::vector<TweenProp> props,
                         TweenOptions options = {}) {
        return from(static_cast<Object*>(target.get()), seconds, std::move(props), std::move(options));
    }

    // Kills every tween of the target; none of them completes.
    static void killTweensOf(const Object* target);
    template <typename T>
    static void killTweensOf(const std::shared_ptr<T>& target) { killTweensOf(static_cast<const Object*>(target.get())); }
    static bool isTweening(const Object* target);
    static void pauseAll();
    static void resumeAll();
    // Every tween that exists now jumps to its end and completes, in the order they were made; tweens
    // that those completions make are left to run.
    static void completeAll();

    // One step of every tween at the clock's current time; the Tweens frame phase calls it.
    static void step();
    static size_t count();
    static void resetForTests();

    void kill();  // without the completion
    bool active() const { return state_ == State::Active; }
    bool paused() const { return paused_; }

    ~Tween();

private:
    struct Channel;
    struct ColorChannel;
    enum class State { Active, Done };

    Tween(Object* target, double seconds, TweenOptions options, bool from);
    static TweenPtr make(Object* target, double seconds, std::vector<TweenProp> props, TweenOptions options, bool from);

    void start(bool overwrite = true);  // reads the start values and takes the properties from other tweens
    void render(double progress);
    void finish(bool runCompletion);
    void takePropertiesFromOthers();
    void release(const std::string& name);
    void dropReleased();
    size_t propertyCount() const;
    bool callbacksAllowed() const;
    using Callback = std::function<void()>;
    using CallbackPtr = std::shared_ptr<const Callback>;
    void call(const CallbackPtr& fn) const;
    void clear();
    double localMillis(int64_t now) const;

    ObjectRef target_;
    Object* targetObject_;  // identity only; used while target_ is alive
    double durationMs_;
    double delayMs_;
    int64_t createdAt_;
    int64_t pausedAt_ = 0;
    double pausedTotal_ = 0;
    bool paused_ = false;
    bool from_;
    bool started_ = false;
    bool hadProperties_ = false;
    bool rendering_ = false;
    State state_ = State::Active;
    EaseFn ease_;
    std::vector<TweenProp> pending_;  // as given, until the tween starts
    std::optional<Tint> tint_;
    std::vector<std::vector<TweenProp>> bezier_;
    bool orient_;
    std::vector<std::unique_ptr<Channel>> channels_;
    std::unique_ptr<ColorChannel> color_;
    Accessor rotation_;
    CallbackPtr onUpdate_, onComplete_;
    ObjectRef owner_;
};

}  // namespace rt
