#pragma once
// Making tweens. Value tweens work on any T with T + T, T - T and T * float
// (float, vectors, colours); shortcuts for transforms live in TransformTweens.h.
//
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f);
//   Tweens::Value(0.0f, 1.0f, 5.0f, [&](float v) { spin(v); }).SetEase(Ease::InExpo);
//   Tweens::DelayedCall(2.0f, [&] { close(); }).SetTarget(this);
//   Tweens::KillTweensOf(this, true);
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine::Tweens {

/// Tweens the value behind getter/setter to `end` over `seconds`; the start is
/// read when the tween starts. The value type is what the getter returns.
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
Tween To(Getter getter, Setter setter, std::type_identity_t<T> end, float seconds) {
    auto driver = std::make_unique<ValueDriver<T, Getter, Setter>>(std::move(getter), std::move(setter), T{}, end);
    return Tween(TweenManager::Instance().Create(std::move(driver), seconds));
}

/// Tweens a value from `from` to `to` over `seconds`, handing each step's value to `onValue`.
template <class T, class OnValue>
Tween Value(T from, std::type_identity_t<T> to, float seconds, OnValue onValue) {
    auto driver = std::make_unique<ValueDriver<T, std::nullptr_t, OnValue>>(nullptr, std::move(onValue), from, to);
    return Tween(TweenManager::Instance().Create(std::move(driver), seconds));
}

/// Fades an opacity behind getter/setter (canvas groups, images, texts) to `alpha`.
template <class Getter, class Setter>
Tween Fade(Getter getter, Setter setter, float alpha, float seconds) {
    return To(std::move(getter), std::move(setter), alpha, seconds);
}

/// Fades the alpha of a colour behind getter/setter (images, texts), keeping its
/// other channels as they are at each step.
template <class Getter, class Setter>
Tween FadeColor(Getter getter, Setter setter, float alpha, float seconds) {
    auto readAlpha = [getter] { return getter().a; };
    auto writeAlpha = [getter, setter](float a) {
        auto colour = getter();
        colour.a = a;
        setter(colour);
    };
    return To(std::move(readAlpha), std::move(writeAlpha), alpha, seconds);
}

/// Runs `callback` after `seconds` (0: at the next frame). Bind it to an object
/// with SetTarget so KillTweensOf cancels it.
Tween DelayedCall(float seconds, std::function<void()> callback);

/// A new, empty sequence (see Sequence.h).
Sequence NewSequence();

/// Ends the tweens and delayed calls bound to `target` (see TweenManager::KillTweensOf);
/// with `complete` they jump to their end and run their completion callbacks.
inline int KillTweensOf(const void* target, bool complete = false) {
    return TweenManager::Instance().KillTweensOf(target, complete);
}
/// For a game object or component: the identity SetTarget used for it.
template <std::derived_from<Object> T>
int KillTweensOf(const T* object, bool complete = false) {
    return KillTweensOf(static_cast<const void*>(static_cast<const Object*>(object)), complete);
}
template <std::derived_from<Object> T>
int KillTweensOf(const Ref<T>& object, bool complete = false) {
    return object ? KillTweensOf(object.Get(), complete) : 0;
}
/// How many top-level tweens bound to `target` are running.
inline int CountTweensOf(const void* target) { return TweenManager::Instance().CountTweensOf(target); }
template <std::derived_from<Object> T>
int CountTweensOf(const T* object) {
    return CountTweensOf(static_cast<const void*>(static_cast<const Object*>(object)));
}
/// Sizes the pool up front (the game asks for 10000); it still grows past that.
inline void SetCapacity(std::size_t n) { TweenManager::Instance().SetCapacity(n); }

} // namespace engine::Tweens
