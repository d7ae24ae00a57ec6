/*
 * Holds the program's one replaceable clock and the one-shot timers that fall due on it. Timers
 * are sorted by due time and then id, and runDue takes them from the front until it meets one not
 * yet due. Due times are absolute readings of the clock installed when the timer was set, so
 * changing clocks shifts when pending timers fire.
 */
#include "runtime/core/Clock.h"

#include <chrono>
#include <ctime>
#include <map>
#include <utility>

#include "runtime/core/Guard.h"
#include "runtime/core/Object.h"

namespace rt {
namespace {
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<RealClock>();
    return c;
}

struct Timer {
    std::function<void()> fn;
    ObjectRef owner;
};
// Keyed by (due time, creation order): the map's order is the order they fire in.
using TimerMap = std::map<std::pair<int64_t, Timers::Id>, Timer>;
TimerMap& timers() {
    static TimerMap t;
    return t;
}
Timers::Id& nextId() {
    static Timers::Id id = 1;
    return id;
}
}  // namespace

RealClock::RealClock() : start_(steadyMs()) {}
int64_t RealClock::millis() const { return steadyMs() - start_; }
int64_t RealClock::epochMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
int RealClock::utcOffsetMinutes(int64_t epochMs) const {
    std::time_t t = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is in seconds east of UTC and is the one in force at that moment, so daylight
    // saving is included: 7200 gives 120.
    return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t ManualClock::stepFrame() {
    // The third frame takes the spare millisecond, so every three steps add up to exactly 100.
    int64_t step = (phase_ == 2) ? 34 : 33;
    phase_ = (phase_ + 1) % 3;
    now_ += step;
    return step;
}

Clock& clock() { return *current(); }
// A null argument makes a new RealClock, whose millis() starts again from 0.
void setClock(std::shared_ptr<Clock> c) { current() = c ? std::move(c) : std::make_shared<RealClock>(); }

Timers::Id Timers::setTimeout(int64_t delayMs, std::function<void()> fn, const Object* owner) {
    Id id = nextId()++;
    timers().emplace(std::make_pair(clock().millis() + std::max<int64_t>(0, delayMs), id),
                     Timer{std::move(fn), ObjectRef(owner)});
    return id;
}

void Timers::clearTimeout(Id id) {
    auto& t = timers();
    // The id is only the second half of the key, so finding it takes a full scan. An id that has
    // already fired or been cleared is ignored.
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it->first.second == id) {
            t.erase(it);
            return;
        }
}

void Timers::runDue() {
    // Read once for the whole pass: a timer set by a callback runs in this pass only if it is due
    // by this reading.
    const int64_t now = clock().millis();
    auto& t = timers();
    // Take each timer out before running it, so a timer set from inside one is safe and nothing runs twice.
    while (!t.empty() && t.begin()->first.first <= now) {
        Timer timer = std::move(t.begin()->second);
        t.erase(t.begin());
        if (!timer.owner.alive()) continue;
        // Holds the owner for the length of the call, in case the callback drops the last other
        // reference to it.
        auto keep = timer.owner.lock();
        guarded("one-shot timer", "", timer.fn);
    }
}

size_t Timers::pending() { return timers().size(); }
void Timers::resetForTests() {
    timers().clear();
    nextId() = 1;
}

}  // namespace rt
