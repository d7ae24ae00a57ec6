#include "runtime/app/FramePacer.h"

namespace rt {
namespace {
// Clocks tick in whole milliseconds; a frame a fraction early is on time.
constexpr double SLACK_MS = 1;
}

bool FramePacer::due(double now) {
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    if (now + SLACK_MS < next_) return false;
    next_ += period_;
    // A whole frame behind: start counting again from now rather than catch up.
    if (next_ <= now) next_ = now + period_;
    return true;
}

double FramePacer::msUntilDue(double now) const {
    if (!started_) return 0;
    double wait = next_ - SLACK_MS - now;
    return wait > 0 ? wait : 0;
}

}  // namespace rt
