/*
 * Fades a canvas group out after the player is hit. Attach subscribes OnHit to the current
 * player's health and runs again at every spawn; OnHit calls ShowFrame, and Update lowers
 * lerpValue and copies it to the alpha. hp_ remembers which health is subscribed, so that Detach
 * can undo it.
 */
#include "fx/effects/PlayerHitFrameController.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {

void PlayerHitFrameController::Awake() {
    group_ = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    lerpValue = 0.0f;
    if (group_) group_->SetAlpha(0.0f);
}

void PlayerHitFrameController::Start() {
    // A player that spawned before this point raised its event unheard, so it is attached
    // directly.
    if (PlayerController* player = PlayerController::Instance()) Attach(*player);
    PlayerSpawnerController::onPlayerSpawn().Add(this, &PlayerHitFrameController::Attach);
    listening_ = true;
}

void PlayerHitFrameController::OnDestroy() {
    Detach();
    // The flag is set only in Start, so an object destroyed before that has nothing to remove.
    if (listening_) PlayerSpawnerController::onPlayerSpawn().Remove(this, &PlayerHitFrameController::Attach);
}

void PlayerHitFrameController::Detach() {
    if (hp_) hp_->onBeingHit.Remove(this, &PlayerHitFrameController::OnHit);
    hp_ = {};
}

void PlayerHitFrameController::Attach(PlayerController& player) {
    // Dropping the old subscription first keeps one hit from being reported twice when the same
    // player is attached again.
    Detach();
    if (HPController* hp = player.HPController()) {
        hp->onBeingHit.Add(this, &PlayerHitFrameController::OnHit);
        hp_ = engine::Ref<HPController>(hp);
    }
    lerpValue = 0.0f;
    if (group_) group_->SetAlpha(0.0f);
}

void PlayerHitFrameController::OnHit(HPController&, int32_t, engine::GameObject*) { ShowFrame(); }

void PlayerHitFrameController::Update() {
    if (lerpValue <= 0.0f) return;
    lerpValue -= engine::Time::deltaTime() * LerpSpeed;
    // The last step may pass zero, for example from 0.01 to -0.04; the alpha is held at 0 and the
    // next update returns early.
    if (group_) group_->SetAlpha(lerpValue > 0.0f ? lerpValue : 0.0f);
}

STONECLAW_COMPONENT(PlayerHitFrameController, FIELD(LerpSpeed));

} // namespace game
