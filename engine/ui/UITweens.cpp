/*
 * Builds tweens for single UI values by pairing a getter and a setter for one component and
 * handing both to Bound. Bound wraps them so they reach the component through a Ref, and registers
 * the component as the tween's target together with a check that it still exists.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// Reads and writes through a Ref so a destroyed target is never touched; the
// tween's life check ends it first anyway.
template <class T, class Get, class Set, class V>
Tween Bound(T& target, Get get, Set set, V end, float seconds) {
    Ref<T> ref(&target);
    // V comes from the end value, so get must yield that same type. V{} only fills in the result
    // once the target is gone.
    auto getter = [ref, get]() { return ref ? get(*ref.Get()) : V{}; };
    auto setter = [ref, set](V v) {
        if (T* t = ref.Get()) set(*t, v);
    };
    // The raw pointer serves as the target's identity, while the lambda answers whether the target
    // is still alive.
    return To(getter, setter, end, seconds).SetTarget(&target, [ref] { return static_cast<bool>(ref); });
}

} // namespace

Tween Fade(CanvasGroup& group, float alpha, float seconds) {
    return Bound(group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
                 alpha, seconds);
}

Tween Fade(Graphic& graphic, float alpha, float seconds) {
    return Bound(graphic, [](Graphic& g) { return g.alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); }, alpha,
                 seconds);
}

Tween ColorTo(Graphic& graphic, Color color, float seconds) {
    return Bound(graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, color,
                 seconds);
}

Tween AnchorPos(RectTransform& rect, Vector2 position, float seconds) {
    return Bound(rect, [](RectTransform& r) { return r.anchoredPosition(); },
                 [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); }, position, seconds);
}

Tween AnchorPosX(RectTransform& rect, float x, float seconds) {
    // The setter reads y again at each write instead of capturing it, so an AnchorPosY tween on
    // the same rect can run alongside without either undoing the other.
    return Bound(rect, [](RectTransform& r) { return r.anchoredPosition().x; },
                 [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); }, x, seconds);
}

Tween AnchorPosY(RectTransform& rect, float y, float seconds) {
    return Bound(rect, [](RectTransform& r) { return r.anchoredPosition().y; },
                 [](RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); }, y, seconds);
}

Tween SizeDelta(RectTransform& rect, Vector2 size, float seconds) {
    return Bound(rect, [](RectTransform& r) { return r.sizeDelta(); },
                 [](RectTransform& r, Vector2 s) { r.SetSizeDelta(s); }, size, seconds);
}

} // namespace engine::Tweens
