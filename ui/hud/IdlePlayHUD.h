#pragma once
// The "Auto" switch on the HUD: on, the rider plays the camp by itself (idle
// auto-play); off, it waits for the player's finger. The switch is saved; the
// camp's start reads it and plays on when it was on. A drag on the joystick
// turns it off.
#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class IdlePlayHUD : public MonoBehaviourSingleton<IdlePlayHUD> {
public:
    // ---- authored ----
    engine::Ref<engine::Toggle> Toggle;
    /// Shown while idle play is on.
    engine::Ref<engine::GameObject> OnMarker;

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnToggle(bool on);
    void Show(bool on);
};

} // namespace game
