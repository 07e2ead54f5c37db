/*
 * Gives highlight targets their default arrival behaviour: a haptic tap gated on visibility, and
 * an action that runs once.
 */
#include "world/camera/HighlightableObject.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include "core/config/GameConfig.h"
#include "core/util/Utils.h"
#include "platform/Platform.h"

namespace game {

void HighlightableObject::Awake() { gameConfig = WorldConfig(); }

void HighlightableObject::TriggerHighlightAction() {
    if (!HighlightAction) return;
    // Moved out and cleared before the call, so an action that sets a new HighlightAction on this
    // object does not have it wiped afterwards.
    Action action = std::move(HighlightAction);
    HighlightAction = nullptr;
    action(*this);
}

void HighlightableObject::Highlight() {
    if (Utils::IsVisible(transform()->position())) {
        platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    }
}

STONECLAW_COMPONENT(HighlightableObject, FIELD(CameraZoom), FIELD(ZoomDuration), FIELD(DialogId),
                   FIELD(PunchScaleOnHighlight));

} // namespace game
