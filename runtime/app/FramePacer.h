#pragma once
// The display-frame rate: 30 per second whatever the monitor's rate, and after a stall (a slow frame,
// a dragged window, a debugger) one frame, not a burst of catch-up frames.
namespace rt {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 30) : period_(1000.0 / framesPerSecond) {}

    // Whether a frame is due at nowMs; if so it is taken, and the next falls due one period later.
    bool due(double nowMs);
    // How long until the next frame is due (0 if it is).
    double msUntilDue(double nowMs) const;
    double periodMs() const { return period_; }

private:
    double period_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace rt
