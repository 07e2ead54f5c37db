#include "ui/hud/IdlePlayHUD.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/player/PlayerIdleController.h"

namespace game {

void IdlePlayHUD::AwakeSingleton() {
    if (Toggle) Toggle->onValueChanged.Add(this, &IdlePlayHUD::OnToggle);
}

void IdlePlayHUD::OnDestroy() {
    if (Toggle) Toggle->onValueChanged.Remove(this, &IdlePlayHUD::OnToggle);
}

void IdlePlayHUD::Start() {
    // The camp's start: idle play goes on where the last visit left it.
    PlayerIdleController& idle = PlayerIdleController::Instance();
    idle.LoadCache();
    if (idle.IsIdle) idle.Play();
    Show(idle.IsIdle);
}

void IdlePlayHUD::OnToggle(bool on) {
    PlayerIdleController& idle = PlayerIdleController::Instance();
    if (on)
        idle.Play();
    else
        idle.Stop();
    idle.SaveCache();
    Show(idle.IsIdle);
}

void IdlePlayHUD::Update() {
    // A drag on the joystick turns idle play off behind the switch's back.
    if (!PlayerIdleController::HasInstance()) return;
    const bool on = PlayerIdleController::Instance().IsIdle;
    if (Toggle && Toggle->isOn() != on) Show(on);
}

void IdlePlayHUD::Show(bool on) {
    if (Toggle) Toggle->SetIsOnWithoutNotify(on);
    if (OnMarker && OnMarker->activeSelf() != on) OnMarker->SetActive(on);
}

STONECLAW_COMPONENT(IdlePlayHUD, FIELD(Toggle), FIELD(OnMarker));

} // namespace game
