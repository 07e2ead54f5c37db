/*
 * Sizes the object, one axis at a time, to the minimum or preferred size its layout reports.
 * LateUpdate compares a hash of the inputs with the one stored by MarkLaidOut and rebuilds from
 * the layout root when they differ.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    LayoutSizes s = LayoutUtility::GetSizes(rt);
    float size = mode == FitMode::MinSize ? s.min[axis] : s.preferred[axis];
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

uint64_t ContentSizeFitter::Signature() const {
    detail::Hasher h;
    h.Add(horizontalFit);
    h.Add(verticalFit);
    RectTransform* rt = RectTransform::Of(gameObject());
    h.Add(LayoutUtility::GetSizes(rt));
    // The object's own size is hashed too, so a resize from elsewhere also triggers a new fit.
    h.Add(rt->rect().size());
    // A group on the object reports sizes as of its last layout: its own changes count too.
    if (auto* group = gameObject()->GetComponent<LayoutGroup>()) h.Add(group->NeedsLayout());
    return h.h;
}

// Call this after fitting: the signature includes the resulting size, so one taken earlier would
// differ at the next check and cause another rebuild.
void ContentSizeFitter::MarkLaidOut() {
    dirty_ = false;
    signature_ = Signature();
}

void ContentSizeFitter::LateUpdate() {
    if (NeedsLayout()) LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRoot(RectTransform::Of(gameObject())));
}

STONECLAW_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

STONECLAW_COMPONENT(ContentSizeFitter, FIELD(horizontalFit), FIELD(verticalFit));

} // namespace engine
