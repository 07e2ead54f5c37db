/*
 * Reads the input axes and keys once per frame and moves and turns its own transform, scaling both
 * by the frame time so speed does not depend on frame rate.
 */
#include "fx/devtools/CamController.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void CamController::Update() { Step(engine::Time::deltaTime()); }

void CamController::Step(float deltaTime) {
    using engine::Input;
    currentPosition = {Input::GetAxis("Vertical") * speed * deltaTime, 0.0f,
                       -(Input::GetAxis("Horizontal") * speed) * deltaTime};
    engine::Transform* self = transform();
    // Moves before turning, so this frame's step follows the old heading; holding Q and E together
    // cancels the turn.
    self->Translate(currentPosition, engine::Space::Self);
    const float turn = rotSpeed * deltaTime;
    if (Input::GetKey(engine::KeyCode::Q)) self->Rotate(engine::Vector3{0.0f, turn, 0.0f}, engine::Space::Self);
    if (Input::GetKey(engine::KeyCode::E)) self->Rotate(engine::Vector3{0.0f, -turn, 0.0f}, engine::Space::Self);
}

STONECLAW_COMPONENT(CamController, FIELD(speed), FIELD(rotSpeed));

} // namespace game
