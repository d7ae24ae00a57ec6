#pragma once
// One clock for the whole program: the millisecond clock since start, the wall clock, and the
// one-shot timers that run on it. Tests install a ManualClock and step it frame by frame.
#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

class Object;

class Clock {
public:
    virtual ~Clock() = default;
    // Whole milliseconds since the program started (the platform's getTimer).
    virtual int64_t millis() const = 0;
    // Wall clock: milliseconds since the epoch, and the local offset from UTC in minutes.
    virtual int64_t epochMillis() const = 0;
    virtual int utcOffsetMinutes(int64_t epochMs) const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    int64_t millis() const override;
    int64_t epochMillis() const override;
    int utcOffsetMinutes(int64_t epochMs) const override;

private:
    int64_t start_;
};

// Advances only when told. stepFrame() moves one 30 Hz frame: 33, 33, 34 ms, so 30 frames are 1000 ms.
class ManualClock final : public Clock {
public:
    int64_t millis() const override { return now_; }
    int64_t epochMillis() const override { return epoch_ + now_; }
    int utcOffsetMinutes(int64_t) const override { return offset_; }

    void advance(int64_t ms) { now_ += ms; }
    int64_t stepFrame();
    void setEpoch(int64_t epochMsAtStart) { epoch_ = epochMsAtStart; }
    void setUtcOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    int64_t now_ = 0;
    int64_t epoch_ = 1'780'000'000'000;  // a fixed day in 2026, so tests of dates are repeatable
    int offset_ = 0;
    int phase_ = 0;
};

Clock& clock();
// Installs a clock for the whole program (tests); nullptr restores the real one.
void setClock(std::shared_ptr<Clock> c);
inline int getTimer() { return static_cast<int>(clock().millis()); }

// One-shot timers on the program clock. They run from the display-frame loop (Timers::runDue),
// so they go on while the game clock is paused. A timer whose owner is gone is dropped unrun.
class Timers {
public:
    using Id = uint64_t;
    static Id setTimeout(int64_t delayMs, std::function<void()> fn, const Object* owner = nullptr);
    static void clearTimeout(Id id);
    // Runs every timer due at the clock's current time, in order of due time, then of creation.
    static void runDue();
    static size_t pending();
    static void resetForTests();
};

}  // namespace rt
