/*
 * Tests world points against the rig camera's viewport, where the screen spans 0 to 1.
 */
#include "core/util/Utils.h"

#include "engine/render/Camera.h"

namespace game {

bool Utils::IsVisible(const engine::Vector3& worldPos) {
    const engine::Camera* camera = GetRigCamera();
    if (camera == nullptr) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPos);
    // Strict bounds: x = 1.05 passes, 1.1 fails.
    return v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f && v.z > -0.1f;
}

} // namespace game
