/*
 * Turns sensor readings into UPDATE events for the live Accelerometer objects. The first one
 * constructed registers a shared frame hook; in each Input phase update() picks the objects that
 * have an UPDATE listener, and tick() checks the interval, reads and dispatches. Readings come
 * through a replaceable source, by default one that opens SDL's sensor on first use and turns
 * device axes into screen axes.
 */
#include "runtime/device/Accelerometer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"

namespace rt {
namespace {

// SDL's accelerometer gives m/s² in the device's portrait axes; the game wants g along the screen's.
class SdlAccelerometer : public AccelerometerSource {
public:
    ~SdlAccelerometer() override {
        if (sensor_) SDL_SensorClose(sensor_);
        if (inited_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    bool available() override { return open(); }
    std::optional<Acceleration> read() override {
        if (!open()) return std::nullopt;
        SDL_SensorUpdate();
        float d[3] = {};
        if (SDL_SensorGetData(sensor_, d, 3) != 0) return std::nullopt;
        double x = d[0] / SDL_STANDARD_GRAVITY, y = d[1] / SDL_STANDARD_GRAVITY, z = d[2] / SDL_STANDARD_GRAVITY;
        // A device reading of (1, 0, 0) g becomes (0, 1, 0) in landscape, up the screen, and (0,
        // -1, 0) in flipped landscape.
        switch (SDL_GetDisplayOrientation(0)) {
            case SDL_ORIENTATION_LANDSCAPE: return Acceleration{-y, x, z};  // right side up
            case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Acceleration{y, -x, z};
            case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Acceleration{-x, -y, z};
            default: return Acceleration{x, y, z};
        }
    }

private:
    bool open() {
        if (sensor_) return true;
        // A failed search is not repeated: otherwise each frame would start the subsystem again,
        // and the destructor's one quit could not balance the starts.
        if (tried_) return false;
        tried_ = true;
        inited_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (!inited_) return false;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                sensor_ = SDL_SensorOpen(i);
                break;
            }
        return sensor_ != nullptr;
    }
    SDL_Sensor* sensor_ = nullptr;
    bool tried_ = false, inited_ = false;
};

std::shared_ptr<AccelerometerSource>& source() {
    static std::shared_ptr<AccelerometerSource> s;
    // Rebuilt whenever empty, which is how setSource(nullptr) returns to the device's sensor.
    if (!s) s = std::make_shared<SdlAccelerometer>();
    return s;
}

std::vector<Accelerometer*>& live() {
    static std::vector<Accelerometer*> v;
    return v;
}

}  // namespace

Accelerometer::Accelerometer() {
    static const FrameHooks::Id hook = FrameHooks::add(FramePhase::Input, [] { Accelerometer::update(); });
    (void)hook;
    live().push_back(this);
}

Accelerometer::~Accelerometer() {
    auto& v = live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Accelerometer::isSupported() { return source()->available(); }

void Accelerometer::setRequestedUpdateInterval(int ms) {
    intervalMs_ = std::max(0, ms);
    last_ = -1;  // a new request starts a fresh interval from the next frame
}

void Accelerometer::setSource(std::shared_ptr<AccelerometerSource> s) { source() = std::move(s); }

void Accelerometer::update() {
    // This copy keeps the source alive if a handler calls setSource() during the delivery.
    auto src = source();
    if (live().empty() || !src->available()) return;
    int64_t now = clock().millis();
    // Handlers may create or destroy accelerometers, so delivery walks a copy of the list, and the
    // strong references hold the chosen objects until it ends. An object that no shared_ptr owns
    // is passed over.
    std::vector<std::shared_ptr<Object>> keep;
    std::vector<Accelerometer*> due;
    for (Accelerometer* a : live()) {
        if (!a->hasEventListener(AccelerometerEvent::UPDATE)) continue;
        auto strong = a->weak_from_this().lock();
        if (!strong) continue;
        keep.push_back(strong);
        due.push_back(a);
    }
    for (Accelerometer* a : due) a->tick(now, *src);
}

void Accelerometer::tick(int64_t now, AccelerometerSource& src) {
    // At 100 ms, with the last update at 0, frames at 33 and 67 return here and one at 100 goes
    // on. A last_ of -1 skips the test.
    if (last_ >= 0 && now - last_ < intervalMs_) return;
    auto a = src.read();
    if (!a) return;
    // Set only after a successful read, so a failed one is retried next frame, and before the
    // dispatch, so a handler that sets a new interval keeps its reset of last_.
    last_ = now;
    AccelerometerEvent e(*a, now);
    dispatchEvent(e);
}

}  // namespace rt
