/*
 * Sets a camera's orthographic size from the authored value and shifts its local height to match,
 * from either the camera's live state or a given start.
 */
#include "fx/render/Dino3DCameraRenderSize.h"

#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void Dino3DCameraRenderSize::OffsetCamera(engine::Camera& dino3DCamera, float mult) const {
    const float old = dino3DCamera.orthographicSize();
    SetCamera(dino3DCamera, old, dino3DCamera.transform()->localPosition(), mult);
}

void Dino3DCameraRenderSize::SetCamera(engine::Camera& dino3DCamera, float orthoSize,
                                       const engine::Vector3& startPosition, float mult) const {
    const float size = static_cast<float>(CameraSize);
    dino3DCamera.SetOrthographicSize(size * mult);
    // With CameraSize 6, a start size of 4 and mult 2, the size becomes 12 and the camera rises 2
    // x 2 x 0.125 = 0.5.
    dino3DCamera.transform()->SetLocalPosition(startPosition + engine::Vector3::up() * ((size - orthoSize) * mult * 0.125f));
}

STONECLAW_COMPONENT(Dino3DCameraRenderSize, FIELD(CameraSize));

} // namespace game
