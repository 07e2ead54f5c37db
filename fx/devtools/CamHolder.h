#pragma once
// A camera rig on a developer's machine: every physics step it glides towards
// its target and the mouse wheel zooms its camera (down widens the field of
// view, up narrows it). The game never uses it.
//
// The wheel moves in frames, the zoom in physics steps: a turn in a frame
// that ran no step is kept for the next step rather than lost.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace game {

class CamHolder : public engine::ComponentT<CamHolder> {
public:
    /// The object followed.
    engine::Ref<engine::Transform> cam_target;
    /// Share of the way to the target per second.
    float smooth = 0.5f;
    /// Authored, unused.
    float rotSpeed = 50.0f;
    /// Degrees of field of view per second of wheel movement.
    float zoomSpeed = 3.0f;
    engine::Ref<engine::Camera> cam;
    /// The rig's place when it started (kept, unused).
    engine::Vector3 start_angle;

    /// One physics step: follow, then zoom by the wheel's direction this frame.
    void Step(float stepTime);

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    /// The wheel of a frame no step saw yet (0: none).
    float pendingWheel_ = 0.0f;
    int lastStepFrame_ = -1;
};

} // namespace game
