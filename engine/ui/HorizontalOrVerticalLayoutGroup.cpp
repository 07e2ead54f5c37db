/*
 * Lays out children in a row or a column with one pair of routines for both. CalcAlongAxis gathers
 * the children's sizes into totals for an axis, and SetChildrenAlongAxis divides the group's real
 * size using those totals, so it has to run after the calculation for the same axis. Both take
 * each child's figures from GetChildSizes, which keeps the room asked for and the room handed out
 * in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// With size control off, the child's present size delta serves as both min and preferred, so the
// group reserves the room the child already takes. Force expand still raises flexible to 1 for
// such a child: its slot grows while its own size stays.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                     bool forceExpand, float& min, float& preferred,
                                                     float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutSizes s = LayoutUtility::GetSizes(child);
        min = s.min[axis];
        preferred = s.preferred[axis];
        flexible = s.flexible[axis];
    }
    if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the children: axis 0 of a column or axis 1 of a row.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            // Across the layout the children share the same room, so the largest one decides.
            totalMin = Mathf::Max(min * scale + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            // Along the layout the sizes add up, each with a gap after it: children of 50 and 70
            // with spacing 10 and padding 20 reach 160, and the step after the loop brings that to
            // 150.
            totalMin += min * scale + spacing;
            totalPreferred += preferred * scale + spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group has added no gap, so there is none to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may report a preferred size below its min. Raising the total keeps the range that
    // SetChildrenAlongAxis interpolates over from turning negative.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(childAlignment, axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const auto& children = rectChildren();
    auto scaleOf = [&](RectTransform* c) { return useScale ? c->transform()->localScale()[axis] : 1.0f; };

    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = scaleOf(child);
            // With an inner size of 200, min 50 and preferred 120, a child gets 120, or 200 if it
            // is flexible. With an inner size of 30 it still gets 50 and overflows.
            float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its slot: a slot of 200, a child
                // of 120 and an alignment of 0.5 shift it by 40.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildPositionAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    // The totals already include the padding, so they are compared with the full size and not with
    // innerSize.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // Nobody takes the surplus, so the whole run of children is shifted by the alignment.
            // GetStartOffset adds the padding itself, which is why it is taken off here.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // A surplus of 90 over a total flexible size of 3 gives 30 per unit, so a child with
            // flexible 2 grows by 60.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise a size of 150 between totals of 100 and 200
    // gives 0.5, and each child lands halfway between its min and preferred size.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    size_t n = children.size();
    for (size_t k = 0; k < n; ++k) {
        // Reversing changes only the order of the visit; positions still advance from the left or
        // top.
        RectTransform* child = children[reverseArrangement ? n - 1 - k : k];
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = scaleOf(child);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // The slot size counts here, even for a child that was not resized, so that the next child
        // starts after the room reserved for this one.
        pos += childSize * scale + spacing;
    }
}

STONECLAW_COMPONENT_BASE(HorizontalOrVerticalLayoutGroup, LayoutGroup, FIELD(spacing), FIELD(childForceExpandWidth),
                         FIELD(childForceExpandHeight), FIELD(childControlWidth), FIELD(childControlHeight),
                         FIELD(childScaleWidth), FIELD(childScaleHeight), FIELD(reverseArrangement));

// The row and column types add no fields of their own; their settings are the ones registered for
// the base above.
STONECLAW_COMPONENT_BASE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);

STONECLAW_COMPONENT_BASE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);

} // namespace engine
