#include "engine/ui/LayoutGroup.h"

#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other), padding(other.padding), childAlignment(other.childAlignment) {}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    Transform* t = transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr || LayoutUtility::IsIgnored(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals_[axis][0] = min;
    totals_[axis][1] = preferred;
    totals_[axis][2] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (child == nullptr) return;
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = child->anchoredPosition();
    float pivot = child->pivot()[axis];
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child->SetPlacement(Vector2::up(), Vector2::up(), sizeDelta, anchored);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (child == nullptr) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

uint64_t LayoutGroup::SettingsHash() const {
    detail::Hasher h;
    h.Add(padding.left);
    h.Add(padding.right);
    h.Add(padding.top);
    h.Add(padding.bottom);
    h.Add(childAlignment);
    return h.h;
}

uint64_t LayoutGroup::Signature() const {
    detail::Hasher h;
    h.Add(SettingsHash());
    Rect own = rectTransform()->rect();
    h.Add(own.width);
    h.Add(own.height);
    Transform* t = transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        h.Add(child->GetInstanceID());
        bool active = child->activeInHierarchy();
        h.Add(active);
        if (!active) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        h.Add(LayoutUtility::IsIgnored(rt));
        LayoutSizes s = LayoutUtility::GetSizes(rt);
        h.Add(s);
        h.Add(rt->sizeDelta());
        h.Add(rt->transform()->localScale());
    }
    return h.h;
}

bool LayoutGroup::NeedsLayout() const { return dirty_ || Signature() != signature_; }

void LayoutGroup::MarkLaidOut() {
    dirty_ = false;
    signature_ = Signature();
}

void LayoutGroup::LateUpdate() {
    if (NeedsLayout()) LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRoot(rectTransform()));
}

STONECLAW_RECORD(RectOffset, FIELD(left), FIELD(right), FIELD(top), FIELD(bottom));

STONECLAW_COMPONENT(LayoutGroup, FIELD(padding), FIELD(childAlignment));

} // namespace engine
