/*
 * Follows the target and zooms in Step, while Update only saves wheel movement that no step has
 * read. The two share pendingWheel_ and lastStepFrame_.
 */
#include "fx/devtools/CamHolder.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void CamHolder::Start() { start_angle = transform()->position(); }

void CamHolder::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void CamHolder::Update() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    // If a step already ran in this frame it has read this wheel value, and keeping it would zoom
    // twice.
    if (wheel != 0.0f && lastStepFrame_ != engine::Time::frameCount()) pendingWheel_ = wheel;
}

void CamHolder::Step(float stepTime) {
    engine::Transform* self = transform();
    // With smooth 0.5 and a 0.02 s step, each step covers 1% of the remaining distance; the clamp
    // prevents overshooting.
    if (cam_target)
        self->SetPosition(engine::Vector3::Lerp(self->position(), cam_target->position(),
                                                engine::Mathf::Clamp01(smooth * stepTime)));
    lastStepFrame_ = engine::Time::frameCount();
    float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel == 0.0f) wheel = pendingWheel_;
    // Cleared before the camera check, so a kept turn is used at most once.
    pendingWheel_ = 0.0f;
    if (!cam) return;
    if (wheel < 0.0f) cam->SetFieldOfView(cam->fieldOfView() + zoomSpeed * stepTime);
    else if (wheel > 0.0f) cam->SetFieldOfView(cam->fieldOfView() - zoomSpeed * stepTime);
}

STONECLAW_COMPONENT(CamHolder, FIELD(cam_target), FIELD(smooth), FIELD(rotSpeed), FIELD(zoomSpeed), FIELD(cam));

} // namespace game
