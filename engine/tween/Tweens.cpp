/*
 * Makes tweens without a value type through the shared TweenManager.
 */
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

Tween DelayedCall(float seconds, std::function<void()> callback) {
    // No driver, so no value moves; the duration just runs out before OnComplete.
    Tween tween(TweenManager::Instance().Create(nullptr, seconds));
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

Sequence NewSequence() { return Sequence(TweenManager::Instance().CreateSequence()); }

} // namespace engine::Tweens
