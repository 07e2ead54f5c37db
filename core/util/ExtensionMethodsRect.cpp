/*
 * Moves, resizes and fades UI rectangles. An element's local position is that of its pivot, so the
 * four corner setters work out how far the pivot lies from the wanted corner and leave the move to
 * PlaceLocal. Resizing goes through SetSize, which changes the offsets and leaves the pivot in
 * place; SetWidth and SetHeight pass it the current size on the other axis.
 */
#include "core/util/ExtensionMethods.h"

#include "engine/object/Transform.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

void PlaceLocal(engine::RectTransform& rect, float x, float y) {
    engine::Transform* t = rect.transform();
    t->SetLocalPosition({x, y, t->localPosition().z});
}

// The colour is copied, changed and set again as a whole, which keeps red, green and blue.
void SetImageAlpha(engine::Image& image, float value) {
    engine::Color c = image.color();
    c.a = value;
    image.SetColor(c);
}

} // namespace

void ExtensionMethods::SetDefaultScale(engine::RectTransform& rect) {
    rect.transform()->SetLocalScale(engine::Vector3::one());
}

// With both anchors on one point the rectangle no longer stretches with its parent.
void ExtensionMethods::SetPivotAndAnchors(engine::RectTransform& rect, engine::Vector2 aVec) {
    rect.SetPivot(aVec);
    rect.SetAnchorMin(aVec);
    rect.SetAnchorMax(aVec);
}

engine::Vector2 ExtensionMethods::GetSize(const engine::RectTransform& rect) {
    const engine::Rect r = rect.rect();
    return {r.width, r.height};
}

float ExtensionMethods::GetWidth(const engine::RectTransform& rect) { return rect.rect().width; }
float ExtensionMethods::GetHeight(const engine::RectTransform& rect) { return rect.rect().height; }

void ExtensionMethods::SetAlpha(engine::RectTransform& rect, float value, bool recursive) {
    if (auto* own = rect.GetComponent<engine::Image>()) SetImageAlpha(*own, value);
    if (!recursive) return;
    // The search takes in the element itself, whose image was handled above, so it is skipped
    // here.
    for (engine::Image* image : rect.GetComponentsInChildren<engine::Image>(true))
        if (image->gameObject() != rect.gameObject()) SetImageAlpha(*image, value);
}

void ExtensionMethods::SetPositionOfPivot(engine::RectTransform& rect, engine::Vector2 newPos) {
    PlaceLocal(rect, newPos.x, newPos.y);
}

void ExtensionMethods::SetX(engine::RectTransform& rect, float xPos) {
    engine::Transform* t = rect.transform();
    engine::Vector3 p = t->position();
    t->SetPosition({xPos, p.y, p.z});
}

void ExtensionMethods::SetY(engine::RectTransform& rect, float yPos) {
    engine::Transform* t = rect.transform();
    engine::Vector3 p = t->position();
    t->SetPosition({p.x, yPos, p.z});
}

// The pivot lies pivot * size to the right of and above this corner. For a size of 100 by 50, a
// pivot of (0.5, 0.5) and newPos (10, 20), the local position becomes (60, 45).
void ExtensionMethods::SetLeftBottomPosition(engine::RectTransform& rect, engine::Vector2 newPos) {
    const engine::Vector2 p = rect.pivot(), size = GetSize(rect);
    PlaceLocal(rect, newPos.x + p.x * size.x, newPos.y + p.y * size.y);
}

void ExtensionMethods::SetLeftTopPosition(engine::RectTransform& rect, engine::Vector2 newPos) {
    const engine::Vector2 p = rect.pivot(), size = GetSize(rect);
    // The pivot lies (1 - p.y) of the height below the top edge, so y is reduced: with the same
    // numbers the position is (60, -5).
    PlaceLocal(rect, newPos.x + p.x * size.x, newPos.y - (1.0f - p.y) * size.y);
}

void ExtensionMethods::SetRightBottomPosition(engine::RectTransform& rect, engine::Vector2 newPos) {
    const engine::Vector2 p = rect.pivot(), size = GetSize(rect);
    // Here x is measured back from the right edge, which gives (-40, 45) for those numbers.
    PlaceLocal(rect, newPos.x - (1.0f - p.x) * size.x, newPos.y + p.y * size.y);
}

void ExtensionMethods::SetRightTopPosition(engine::RectTransform& rect, engine::Vector2 newPos) {
    const engine::Vector2 p = rect.pivot(), size = GetSize(rect);
    PlaceLocal(rect, newPos.x - (1.0f - p.x) * size.x, newPos.y - (1.0f - p.y) * size.y);
}

void ExtensionMethods::SetSize(engine::RectTransform& rect, engine::Vector2 newSize) {
    const engine::Vector2 old = GetSize(rect), p = rect.pivot();
    const engine::Vector2 delta{newSize.x - old.x, newSize.y - old.y};
    // Both offsets are read before either is written, since setting one already changes the
    // rectangle.
    const engine::Vector2 min = rect.offsetMin(), max = rect.offsetMax();
    // The growth is shared out by the pivot: from width 100 to 140 with a pivot x of 0.25, the
    // left edge moves 10 to the left and the right edge 30 to the right, so the pivot stays where
    // it was.
    rect.SetOffsetMin({min.x - delta.x * p.x, min.y - delta.y * p.y});
    rect.SetOffsetMax({max.x + delta.x * (1.0f - p.x), max.y + delta.y * (1.0f - p.y)});
}

void ExtensionMethods::SetWidth(engine::RectTransform& rect, float newSize) {
    // Passing the present height makes the change on y zero.
    SetSize(rect, {newSize, GetSize(rect).y});
}

void ExtensionMethods::SetHeight(engine::RectTransform& rect, float newSize) {
    SetSize(rect, {GetSize(rect).x, newSize});
}

} // namespace game
