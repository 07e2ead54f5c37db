#pragma once
// A position that moves with a clock at a rate, worked out from timestamps
// instead of being stepped each frame: sounds, particle systems and clips ask
// it where they are when someone asks them. Changing the rate or pausing
// rebases it so the position never jumps.
#include <cmath>

namespace engine {

class Playhead {
public:
    /// Runs from `position` at `now`.
    void Start(double now, double position = 0.0) {
        anchorTime_ = now;
        anchorPosition_ = position;
        running_ = true;
        paused_ = false;
    }
    /// Back to the start, not running.
    void Stop() {
        anchorPosition_ = 0.0;
        running_ = false;
        paused_ = false;
    }
    /// Freezes the position (still counts as started).
    void Pause(double now) {
        if (!running_ || paused_) return;
        anchorPosition_ = Position(now);
        anchorTime_ = now;
        paused_ = true;
    }
    void Resume(double now) {
        if (!running_ || !paused_) return;
        anchorTime_ = now;
        paused_ = false;
    }
    double Position(double now) const {
        if (!running_ || paused_) return anchorPosition_;
        return anchorPosition_ + rate_ * (now - anchorTime_);
    }
    void SetPosition(double now, double position) {
        anchorTime_ = now;
        anchorPosition_ = position;
    }
    double rate() const { return rate_; }
    void SetRate(double now, double rate) {
        anchorPosition_ = Position(now);
        anchorTime_ = now;
        rate_ = rate;
    }
    /// Running, not paused, and inside `length` (or looping).
    bool PlayingWithin(double now, double length, bool loop) const {
        return running_ && !paused_ && (loop ? length > 0.0 : Position(now) < length);
    }
    /// Position inside `length`: wrapped when looping, else held at the end.
    double PositionWithin(double now, double length, bool loop) const {
        double p = Position(now);
        if (length <= 0.0) return 0.0;
        if (loop) {
            double r = std::fmod(p, length);
            return r < 0.0 ? r + length : r;
        }
        return p < length ? (p < 0.0 ? 0.0 : p) : length;
    }
    bool running() const { return running_; }
    bool paused() const { return paused_; }

private:
    double anchorTime_ = 0.0;
    double anchorPosition_ = 0.0;
    double rate_ = 1.0;
    bool running_ = false;
    bool paused_ = false;
};

} // namespace engine
