#include "ui/widgets/ContextUI.h"

#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/camera/CameraController.h"

namespace game {

void ContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) {
    attached = attachedObject;
    pivot = pivotObject;
    data = entry;
    if (pivot) cachedPivotTransform = pivot->transform();
    else if (attached) cachedPivotTransform = attached->transform();
    else cachedPivotTransform.Reset();
    cachedTransform = transform();
}

void ContextUI::UpdateContextUI() {
    if (!IsAttached()) {
        engine::Destroy(gameObject());
        return;
    }
    if (IsVisible()) UpdatePositioning();
}

void ContextUI::UpdatePositioning() {
    engine::Transform* followed = cachedPivotTransform.Get();
    engine::Transform* own = cachedTransform.Get();
    CameraController* rig = CameraController::Instance();
    if (followed == nullptr || own == nullptr || rig == nullptr || !rig->Camera) return;
    const engine::Vector3& s = rig->Camera->Project(followed->position() + offset, projected).screen;
    own->SetPosition({s.x - overlapOffsetX, s.y, 0.0f});
}

STONECLAW_COMPONENT(ContextUI, FIELD(Container), FIELD(DontOverlap), FIELD(IgnoreOverlap),
                    FIELD(OverlapRectTransformCheck));

} // namespace game
