/*
 * Waits for the healed circle to reach this object, then shows it once and remembers that in the
 * save data. Start reads the saved flag and either removes the component or subscribes to the
 * circle; each change then runs OnCircleChange, which unsubscribes after the first success.
 */
#include "world/inclusion/CircleInclusionHighlightController.h"

#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {

// The key must stay the same between loads: id 42 gives "included_42", and an object without an id
// uses 0.
std::string CircleInclusionHighlightController::IncludedKey() const {
    return std::string(kIncludedPrefix) + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void CircleInclusionHighlightController::Start() {
    // Has to come before IncludedKey, which builds the key from this id.
    UniqueID = GetComponent<game::UniqueID>();
    wasInclude = Database::Instance().GetData(IncludedKey(), false);
    CircleLandController* circle = CircleLandController::Instance();
    if (wasInclude || circle == nullptr) {
        DestroyComponent();
        return;
    }
    // The virtual call reaches the most derived reaction.
    circle->AddToDelegate(this, [this](float radius) { OnCircleChange(radius); });
}

void CircleInclusionHighlightController::OnDestroy() { Unsubscribe(); }

void CircleInclusionHighlightController::Unsubscribe() {
    if (CircleLandController* circle = CircleLandController::Instance()) circle->RemoveFromDelegate(this);
}

void CircleInclusionHighlightController::DestroyComponent() {
    if (DestroyGObjectIfIncluded) {
        engine::Destroy(gameObject());
    } else {
        engine::Destroy(this);
    }
}

void CircleInclusionHighlightController::OnCircleChange(float diameter) {
    (void)diameter;
    CircleLandController* circle = CircleLandController::Instance();
    // Most changes end here, still subscribed, until the healed land covers the object's position.
    if (circle == nullptr || !circle->IsInsideHealed(transform()->position(), 0.0f)) return;
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->Highlight(this, 1.0f);
    Database::Instance().SetData(IncludedKey(), true, true);
    // Leaving the delegate keeps later circle changes from highlighting and saving again.
    Unsubscribe();
}

STONECLAW_COMPONENT_BASE(CircleInclusionHighlightController, HighlightableObject, FIELD(DestroyGObjectIfIncluded),
                         FIELD(ArrowWhenHighlight));

} // namespace game
