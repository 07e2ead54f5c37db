/*
 * Resolves the sizes and the ignore flag that layout reads from an object's live, enabled layout
 * components. Size queries by rect end in the GetSizes overload taking parts, which settles six
 * properties separately, then folds them per axis. Each single-size getter runs that whole
 * resolution for one number, so take GetSizes once when several are needed.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/ui/LayoutInterfaces.h"

namespace engine::LayoutUtility {
namespace {

bool ComponentOn(const Component* c) {
    // A component that is not a Behaviour has no enabled state, so being alive is enough.
    if (!c->IsAlive()) return false;
    auto* b = detail::ComponentAs<Behaviour>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

// The six properties, in LayoutSizes order: min x/y, preferred x/y, flexible x/y.
float Property(const ILayoutElement& e, int which) {
    switch (which) {
    case 0: return e.minWidth();
    case 1: return e.minHeight();
    case 2: return e.preferredWidth();
    case 3: return e.preferredHeight();
    case 4: return e.flexibleWidth();
    default: return e.flexibleHeight();
    }
}

} // namespace

LayoutSizes GetSizes(const RectTransform* rect) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return LayoutSizes{};
    return GetSizes(rect->layoutParts());
}

LayoutSizes GetSizes(const detail::LayoutParts& parts) {
    LayoutSizes out;
    float value[6] = {0, 0, 0, 0, 0, 0};
    int priority[6] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    for (const auto& [c, e] : parts.elements) {
        if (!ComponentOn(c)) continue;
        int p = e->layoutPriority();
        for (int k = 0; k < 6; ++k) {
            if (p < priority[k]) continue;
            float v = Property(*e, k);
            // A negative answer leaves the slot open to lower priorities. Priority 1 with min 50,
            // preferred -1 and priority 0 with min 80, preferred 120 give 50 and 120, in either
            // order.
            if (v < 0.0f) continue;
            if (p > priority[k]) {
                value[k] = v;
                priority[k] = p;
            } else if (v > value[k]) {
                value[k] = v;
            }
        }
    }
    for (int a = 0; a < 2; ++a) {
        out.min[a] = value[a];
        // Preferred never falls below min: min 100 with preferred 40 gives 100.
        out.preferred[a] = Mathf::Max(value[a], value[2 + a]);
        out.flexible[a] = value[4 + a];
    }
    return out;
}

float GetMinSize(const RectTransform* rect, int axis) { return GetSizes(rect).min[axis]; }
float GetPreferredSize(const RectTransform* rect, int axis) { return GetSizes(rect).preferred[axis]; }
float GetFlexibleSize(const RectTransform* rect, int axis) { return GetSizes(rect).flexible[axis]; }

// Needs a non-null rect, unlike GetSizes.
bool IsIgnored(const RectTransform* rect) { return IsIgnored(rect->layoutParts()); }

bool IsIgnored(const detail::LayoutParts& parts) {
    for (const auto& [c, ig] : parts.ignorers) {
        if (ComponentOn(c) && ig->ignoreLayout()) return true;
    }
    return false;
}

} // namespace engine::LayoutUtility
