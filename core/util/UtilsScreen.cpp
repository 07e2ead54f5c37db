#include "core/util/Utils.h"

#include "world/camera/CameraController.h"

namespace game {

bool Utils::IsVisible(const engine::Vector3& worldPos) {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr || !rig->Camera) return false;
    const engine::Vector3 v = rig->Camera->WorldToViewportPoint(worldPos);
    return v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f && v.z > -0.1f;
}

} // namespace game
