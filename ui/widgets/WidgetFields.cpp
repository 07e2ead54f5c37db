// The authored fields of the world widgets, their attachers and their manager.
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/ContextUIController.h"
#include "ui/widgets/FloatingContextUI.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

// ContextUI is registered without a base, and the widgets below build on it.
STONECLAW_COMPONENT(ContextUI, FIELD(Container), FIELD(DontOverlap), FIELD(IgnoreOverlap),
                    FIELD(OverlapRectTransformCheck));
// Each of these names its direct parent and lists only the fields it adds, so the damage text
// reaches ContextUI through FloatingTextContextUI and FloatingContextUI.
STONECLAW_COMPONENT_BASE(FloatingContextUI, ContextUI, FIELD(DestroyAfter));
STONECLAW_COMPONENT_BASE(FloatingTextContextUI, FloatingContextUI, FIELD(text));
STONECLAW_COMPONENT_BASE(DamageFloatingTextContextUI, FloatingTextContextUI, FIELD(AnimationTime));
STONECLAW_COMPONENT_BASE(OutOfViewContextUI, ContextUI, FIELD(OutOfIndicatorPos), FIELD(OutOfIndicatorRot),
                         FIELD(FadeOutCanvas));
STONECLAW_COMPONENT(ContextUIAttacher, FIELD(ContextUIId), FIELD(Offset), FIELD(Pivot), FIELD(AutoAttach));
// Registered by name alone, with no authored fields.
STONECLAW_COMPONENT(ContextUIController);

} // namespace game
