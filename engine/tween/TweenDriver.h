#pragma once
// What a tween changes. The manager owns the timing (delay, loops, easing) and
// hands a driver the eased progress; the driver turns it into a value and writes
// it. Drivers are made once when the tween is created and never allocate while
// the tween runs.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Called once when the tween first starts (after its delay): read start values.
    virtual void Begin() {}
    /// Writes the value for eased progress e (0 = start, 1 = end; may overshoot).
    /// Apply(0) must write the exact start.
    virtual void Apply(float e) = 0;
    /// Writes the exact end state (progress 1).
    virtual void Finish() { Apply(1.0f); }
    /// Treat the end as an offset from the start (value tweens only).
    virtual void SetRelative(bool) {}
};

/// Interpolates a value from its start to an end through a setter. The start is
/// read from the getter when the tween starts (a getter of type std::nullptr_t
/// means the start was given). T needs T + T, T - T and T * float. The getter
/// and setter are stored as they are, so a step costs one virtual call.
template <class T, class Getter, class Setter>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Getter getter, Setter setter, T start, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(start), end_(end) {}

    void SetRelative(bool relative) override { relative_ = relative; }

    void Begin() override {
        if constexpr (!std::is_same_v<Getter, std::nullptr_t>) start_ = getter_();
        change_ = relative_ ? end_ : end_ - start_;
    }
    void Apply(float e) override { setter_(start_ + change_ * e); }
    void Finish() override { setter_(relative_ ? start_ + end_ : end_); }

private:
    [[no_unique_address]] Getter getter_;
    Setter setter_;
    T start_;
    T end_;
    T change_{};
    bool relative_ = false;
};

} // namespace engine
