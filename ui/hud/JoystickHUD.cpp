/*
 * Moves and shows the joystick's ring and knob. Start records the ring's resting place, and until
 * then Use and SetDefault do nothing, so the ring cannot be moved before its rest position is
 * known.
 */
#include "ui/hud/JoystickHUD.h"
#include "engine/scene/ComponentRegistry.h"

#include "engine/object/GameObject.h"

namespace game {

void JoystickHUD::Start() {
    SetState(true);
    if (OuterCircle) startPos_ = OuterCircle->transform()->localPosition();
    init_ = true;
}

void JoystickHUD::SetState(bool active) {
    if (OuterCircle) OuterCircle->gameObject()->SetActive(active);
}

bool JoystickHUD::isActive() const { return OuterCircle && OuterCircle->gameObject()->activeSelf(); }

// Uses local positions, unlike Use, which places both circles in world space.
void JoystickHUD::SetDefault() {
    if (!init_ || !OuterCircle || !InnerCircle) return;
    OuterCircle->transform()->SetLocalPosition(startPos_);
    InnerCircle->transform()->SetLocalPosition(engine::Vector3::zero());
}

void JoystickHUD::Use(const engine::Vector3& startPos, const engine::Vector3& movementDir) {
    if (!init_ || !OuterCircle || !InnerCircle) return;
    OuterCircle->transform()->SetPosition(startPos);
    const auto corners = OuterCircle->GetWorldCorners();
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const float width = corners[2].x - corners[0].x;
    // Only the drag's direction counts, not its length: a ring 300 wide puts the knob 100 from
    // startPos.
    const engine::Vector3 d = movementDir.normalized();
    InnerCircle->transform()->SetPosition(startPos + d * (width / 3.0f));
}

STONECLAW_COMPONENT(JoystickHUD, FIELD(OuterCircle), FIELD(InnerCircle));

} // namespace game
