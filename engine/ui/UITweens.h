#pragma once
// One-line tweens of UI values. Each is bound to the component it animates:
// Tweens::KillTweensOf(component) ends it, and it ends quietly once the
// component is destroyed.
//
//   Tweens::Fade(*group, 1.0f, 0.5f).SetUnscaledTime();
//   Tweens::AnchorPos(*rect, {0, 120}, 0.3f).SetEase(Ease::OutBack);
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

/// A canvas group's alpha.
Tween Fade(CanvasGroup& group, float alpha, float seconds);
/// The alpha of an image's or text's colour.
Tween Fade(Graphic& graphic, float alpha, float seconds);
/// An image's or text's colour.
Tween ColorTo(Graphic& graphic, Color color, float seconds);
Tween AnchorPos(RectTransform& rect, Vector2 position, float seconds);
Tween AnchorPosX(RectTransform& rect, float x, float seconds);
Tween AnchorPosY(RectTransform& rect, float y, float seconds);
Tween SizeDelta(RectTransform& rect, Vector2 size, float seconds);

} // namespace Tweens
} // namespace engine
