/*
 * Serves random() from an installed function if there is one, otherwise from a Mersenne Twister
 * seeded by the clock on first use. seed() and reset() drop the installed function; script() and
 * setSource() replace it and leave the engine's state alone.
 */
#include "runtime/core/Random.h"

#include <chrono>
#include <random>

namespace rt {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return e;
}
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double random() {
    if (source()) return source()();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void Random::seed(uint64_t s) {
    source() = nullptr;
    engine().seed(s);
}

void Random::script(std::vector<double> values) {
    size_t i = 0;
    // A script of 0.2, 0.7 gives 0.2, 0.7, 0.2; the empty check also prevents i % 0.
    source() = [values = std::move(values), i]() mutable {
        if (values.empty()) return 0.0;
        double v = values[i % values.size()];
        ++i;
        return v;
    };
}

void Random::setSource(std::function<double()> s) { source() = std::move(s); }

void Random::reset() {
    source() = nullptr;
    engine().seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace rt
