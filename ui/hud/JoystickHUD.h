#pragma once
// The on-screen joystick shown under the player's finger while it drags to
// walk: a ring where the touch began and a knob a third of the ring's width
// away from its centre, in the direction of the drag. Driven by the player.
#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class JoystickHUD : public MonoBehaviourSingleton<JoystickHUD> {
public:
    /// The ring.
    engine::Ref<engine::RectTransform> OuterCircle;
    /// The knob, a child of the ring.
    engine::Ref<engine::RectTransform> InnerCircle;

    /// Shows or hides the ring (with the knob under it).
    void SetState(bool active);
    /// Puts the ring back where it rests and the knob at its centre.
    void SetDefault();
    /// Puts the ring at the touch's start and the knob toward movementDir.
    void Use(const engine::Vector3& startPos, const engine::Vector3& movementDir);
    /// The ring is shown.
    bool isActive() const;
    bool initialised() const { return init_; }

protected:
    void Start() override;

private:
    engine::Vector3 startPos_;
    bool init_ = false;
};

} // namespace game
