#pragma once
// The scene's camera rig: the scene object that carries the rendering camera.
// Other parts read its camera (projection of world points to the screen,
// widgets, floating texts) and switch its pointer handling off while input is
// blocked.
#include <cfloat>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace game {

class CameraController : public MonoBehaviourSingleton<CameraController> {
public:
    /// The rendering camera; the rig (this component's object) is what moves.
    engine::Ref<engine::Camera> Camera;
    /// When true the pointer is ignored entirely.
    bool disableInputs = false;
    /// Seconds since the scene loaded of the last press or tap-and-hold; FLT_MAX is "never".
    float lastTapTime = 0.0f;
};

} // namespace game
