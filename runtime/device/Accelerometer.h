#pragma once
// Tilt: the device's acceleration in units of g along the screen's axes (x to the right, y up the
// screen, z out of it), as SDL's accelerometer reports it. A desktop has none: isSupported() is false
// and no update ever comes. Tests put a FakeAccelerometer in place of the device's.
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/EventDispatcher.h"

namespace rt {

struct Acceleration {
    double x = 0, y = 0, z = 0;  // g
};

class AccelerometerEvent : public Event {
public:
    static inline const std::string UPDATE = "update";
    AccelerometerEvent(const Acceleration& a, int64_t timestampMs)
        : Event(UPDATE), accelerationX(a.x), accelerationY(a.y), accelerationZ(a.z), timestamp(timestampMs) {}
    double accelerationX, accelerationY, accelerationZ;
    int64_t timestamp;  // the program clock, ms
};

// Where readings come from.
class AccelerometerSource {
public:
    virtual ~AccelerometerSource() = default;
    virtual bool available() = 0;
    virtual std::optional<Acceleration> read() = 0;
};

class FakeAccelerometer : public AccelerometerSource {
public:
    bool present = true;
    Acceleration value;
    int reads = 0;
    bool available() override { return present; }
    std::optional<Acceleration> read() override {
        ++reads;
        return present ? std::optional<Acceleration>(value) : std::nullopt;
    }
};

// Sends UPDATE on display frames (the Input phase) once the requested interval has passed on the
// program clock, while it has listeners. Updates can come no faster than the frames.
class Accelerometer : public EventDispatcher {
public:
    static constexpr int DEFAULT_INTERVAL_MS = 100;

    Accelerometer();
    ~Accelerometer() override;

    static bool isSupported();
    void setRequestedUpdateInterval(int ms);
    int requestedUpdateInterval() const { return intervalMs_; }

    // nullptr goes back to the device's own (SDL's sensor).
    static void setSource(std::shared_ptr<AccelerometerSource> source);
    // Delivers what is due (the frame hook calls it).
    static void update();

private:
    void tick(int64_t now, AccelerometerSource& source);
    int intervalMs_ = DEFAULT_INTERVAL_MS;
    int64_t last_ = -1;
};

}  // namespace rt
