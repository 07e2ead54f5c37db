#pragma once
// Handles to running tweens. A handle is a small value: copy it freely, keep it
// in a field, and call it after the tween ended (it then reads as inactive and
// every call does nothing). Setters chain:
//
//   Tweens::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
#include <concepts>
#include <functional>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// The operations every handle offers; Self is the handle type they return.
template <class Self>
class TweenOps {
public:
    using Id = TweenManager::Id;

    TweenOps() = default;
    explicit TweenOps(Id id) : id_(id) {}

    /// The easing curve (default: TweenManager's default ease; Linear for sequences).
    Self& SetEase(Ease ease) { return Do([&](TweenManager& m) { m.SetEase(id_, ease); }); }
    /// Seconds to wait before the tween starts; OnStart fires when it runs out.
    Self& SetDelay(float seconds) { return Do([&](TweenManager& m) { m.SetDelay(id_, seconds); }); }
    /// Plays `loops` rounds (-1: forever), each restarting or playing back (yoyo).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](TweenManager& m) { m.SetLoops(id_, loops, type); });
    }
    /// Runs on unscaled time (a time scale of 0 does not stop it) instead of scaled time.
    Self& SetUnscaledTime(bool unscaled = true) { return Do([&](TweenManager& m) { m.SetUnscaled(id_, unscaled); }); }
    /// The end value is an offset from the start value read when the tween starts.
    Self& SetRelative(bool relative = true) { return Do([&](TweenManager& m) { m.SetRelative(id_, relative); }); }
    /// Binds the tween to any object identity, for KillTweensOf.
    Self& SetTarget(const void* target) { return Do([&](TweenManager& m) { m.SetTarget(id_, target, {}); }); }
    /// Binds the tween to a target that can go away: once `alive` reads false the
    /// tween ends quietly (no setter, no callback) at its next step.
    Self& SetTarget(const void* target, std::function<bool()> alive) {
        return Do([&](TweenManager& m) { m.SetTarget(id_, target, std::move(alive)); });
    }
    /// Binds the tween to a game object or component: KillTweensOf(object) finds
    /// it, and once the object is destroyed the tween ends quietly.
    template <std::derived_from<Object> T>
    Self& SetTarget(const T* object) {
        return SetTarget(Ref<T>(object));
    }
    template <std::derived_from<Object> T>
    Self& SetTarget(const Ref<T>& ref) {
        return Do([&](TweenManager& m) { m.SetTargetObject(id_, Ref<Object>(ref)); });
    }
    /// Runs once, when the delay has run out and the tween first plays.
    Self& OnStart(std::function<void()> f) { return Do([&](TweenManager& m) { m.SetOnStart(id_, std::move(f)); }); }
    /// Runs after every step that wrote a value, the last one included.
    Self& OnUpdate(std::function<void()> f) { return Do([&](TweenManager& m) { m.SetOnUpdate(id_, std::move(f)); }); }
    /// Runs once when the tween reaches its end (or is killed with completion).
    Self& OnComplete(std::function<void()> f) {
        return Do([&](TweenManager& m) { m.SetOnComplete(id_, std::move(f)); });
    }
    /// Runs once when the tween ends for any reason but a vanished target.
    Self& OnKill(std::function<void()> f) { return Do([&](TweenManager& m) { m.SetOnKill(id_, std::move(f)); }); }
    /// Holds the tween where it is until Play.
    Self& Pause() { return Do([&](TweenManager& m) { m.SetPaused(id_, true); }); }
    Self& Play() { return Do([&](TweenManager& m) { m.SetPaused(id_, false); }); }

    /// Ends the tween; with `complete` it first jumps to its end and runs its
    /// start (if still pending), update and completion callbacks. Then OnKill.
    void Kill(bool complete = false) const { TweenManager::Instance().Kill(id_, complete); }
    /// Jumps to the end, runs the completion callback and ends the tween.
    void Complete() const { Kill(true); }

    /// True until the tween has ended (completed, killed, or its target went away).
    bool IsActive() const { return TweenManager::Instance().IsActive(id_); }
    /// Active, not paused and not yet complete (a pending delay counts as playing).
    bool IsPlaying() const { return TweenManager::Instance().IsPlaying(id_); }
    /// Seconds played, delay included (0 once ended).
    float Elapsed() const { return TweenManager::Instance().Elapsed(id_); }
    /// Seconds of one round, delay excluded (0 once ended).
    float Duration() const { return TweenManager::Instance().Duration(id_); }
    const void* Target() const { return TweenManager::Instance().Target(id_); }

    Id id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

protected:
    template <class F>
    Self& Do(F&& f) {
        f(TweenManager::Instance());
        return static_cast<Self&>(*this);
    }

    Id id_;
};

/// A handle to a single tween, a delayed call or (as a plain handle) a sequence.
class Tween : public TweenOps<Tween> {
public:
    using TweenOps<Tween>::TweenOps;
};

} // namespace engine
