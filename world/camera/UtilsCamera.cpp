// The Utils members that reach the camera rig itself, kept beside it so that
// core's utilities never include world/.
#include <cfloat>

#include "core/util/Utils.h"
#include "world/camera/CameraController.h"

namespace game {

engine::Camera* Utils::GetRigCamera() {
    CameraController* rig = CameraController::Instance();
    return rig != nullptr ? rig->Camera.Get() : nullptr;
}

void Utils::SetInputState(bool enabled) {
    engine::Ref<engine::EventSystem>& cached = currentEventSystem();
    if (!cached) cached = engine::EventSystem::current();
    if (cached) cached->SetEnabled(enabled);
    if (CameraController* rig = CameraController::Instance()) {
        rig->lastTapTime = FLT_MAX;
        rig->disableInputs = !enabled;
    }
}

} // namespace game
