#pragma once
// The sizes the layout system reads from an object's layout elements
// (LayoutElement, layout groups, Text). Each is the value of the enabled
// elements with the highest priority (the largest among equals; 0 when none
// says anything); preferred is never below min.
#include "engine/ui/RectTransform.h"

namespace engine {

/// Min, preferred and flexible size along both axes.
struct LayoutSizes {
    float min[2] = {0, 0};
    float preferred[2] = {0, 0};
    float flexible[2] = {0, 0};
};

namespace LayoutUtility {

float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
inline float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
inline float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
inline float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
inline float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
inline float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
/// All six at once (one pass over the components).
LayoutSizes GetSizes(const RectTransform* rect);
/// The same from an active object's layout components.
LayoutSizes GetSizes(const detail::LayoutParts& parts);
/// Whether an enabled ILayoutIgnorer takes the object out of layouts.
bool IsIgnored(const RectTransform* rect);
bool IsIgnored(const detail::LayoutParts& parts);

} // namespace LayoutUtility
} // namespace engine
