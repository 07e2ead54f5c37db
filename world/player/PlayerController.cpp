#include "world/player/PlayerController.h"
#include "world/dinos/DinoController.h"
#include "world/player/PlayerIdleController.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <limits>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "ui/hud/JoystickHUD.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/land/CircleLandController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kOffsetEase = 0.5f;
constexpr float kFollowEase = 6.0f;

engine::Vector3 PointerScreen() {
    const engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0.0f};
}

// The instance and what its hp_ read, kept with the handle and manager counters of that
// moment: while both read the same, Instance() (cached, so it takes no search) returns the same
// player and its hp_ the same component, as a handle changes what it reads only when a slot is
// marked or released. hp_ is written only while a player sets itself up, which drops the keep.
// Widgets and boxes ask for the player's nearness a million times a run; health and position
// are still read afresh at every ask.
struct KeptPlayer {
    std::uint64_t handleEpoch = UINT64_MAX;  // a value the counter never reaches: matches no moment
    std::uint64_t singletonEpoch = 0;
    PlayerController* player = nullptr;
    const HPController* hp = nullptr;
};
KeptPlayer g_keptPlayer;
} // namespace

void PlayerController::AwakeSingleton() {
    SetUICamera(false);
    gameConfig_ = WorldConfig();
    npc_ = GetComponent<game::NPCController>();
    if (npc_) npc_->CannotKnockback = true;
    hp_ = GetComponent<game::HPController>();
    stats_ = GetComponent<game::PlayerStatController>();
    if (hp_) hp_->onDeathDelegate.Add(this, &PlayerController::OnDeath);
    g_keptPlayer.handleEpoch = UINT64_MAX;
    if (UICamera) {
        initialUICameraSize_ = UICamera->orthographicSize();
        initialUICameraLocalPos_ = UICamera->transform()->localPosition();
    }
    SetControl(true);
}

void PlayerController::OnDestroy() { StopRunSound(); }

void PlayerController::SetControl(bool isActive) {
    StopRunSound();
    if (!isActive) Stop();
    DisableControl = !isActive;
    if (JoystickHUD* joystick = JoystickHUD::Instance()) joystick->SetState(isActive);
}

void PlayerController::Stop() {
    if (!npc_) return;
    npc_->Stop(true);
    if (engine::Rigidbody* body = npc_->GetRigidbody()) body->Sleep();
}

void PlayerController::Revive() {
    if (hp_) hp_->Revive();
    SetControl(true);
}

void PlayerController::SetUICamera(bool active) {
    if (!UICamera) return;
    UICamera->gameObject()->SetActive(active);
    if (!active || !npc_ || !npc_->RenderTransform || !stats_ || !stats_->MountController) return;
    // Frame the current mount from the camera's first framing, so repeated opens do not drift.
    if (auto* size = stats_->MountController->GetComponent<Dino3DCameraRenderSize>()) {
        size->SetCamera(*UICamera, initialUICameraSize_, initialUICameraLocalPos_, 1.0f);
    }
}

bool PlayerController::IsAlive() const { return !hp_ || hp_->GetCurrentHP() > 0; }

namespace {
// Out of line: the many asks that find the keep standing save no registers for it.
[[gnu::noinline]] const KeptPlayer& TakePlayer() {
    const std::uint64_t handles = engine::detail::g_handleEpoch;
    const std::uint64_t managers = g_singletonEpoch;
    PlayerController* player = PlayerController::Instance();
    KeptPlayer& kept = g_keptPlayer;
    kept.player = player;
    kept.hp = player != nullptr ? player->HPController() : nullptr;
    // Kept only when the read moved neither counter and took no search: a search that found
    // no player may find one made since, which moves no counter.
    const bool still = handles == engine::detail::g_handleEpoch && managers == g_singletonEpoch;
    kept.handleEpoch = still && PlayerController::IsInstanceCached() ? handles : UINT64_MAX;
    kept.singletonEpoch = managers;
    return kept;
}

const KeptPlayer& Kept() {
    const KeptPlayer& kept = g_keptPlayer;
    if (kept.handleEpoch == engine::detail::g_handleEpoch && kept.singletonEpoch == g_singletonEpoch) [[likely]]
        return kept;
    return TakePlayer();
}
} // namespace

bool PlayerController::IsNearby(const engine::Transform* target, float mult) {
    const KeptPlayer& kept = Kept();
    return kept.player != nullptr && kept.player->Reaches(target, mult, kept.hp);
}

bool PlayerController::IsNearby(const engine::GameObject* target, float mult) {
    return engine::Object::IsValid(target) && IsNearby(target->transform(), mult);
}

bool PlayerController::Reaches(const engine::Transform* target, float mult, const game::HPController* hp) const {
    if (!engine::Object::IsValid(target) || (hp != nullptr && hp->GetCurrentHP() <= 0)) return false;
    // The target first, the player then, as ever; the difference whole, which lets the
    // compiler keep both positions in registers (only x and z are read of it).
    const engine::Vector3 a = target->position();
    const engine::Vector3 d = a - transform()->position();
    const float dx = d.x, dz = d.z;
    const float limit = gameConfig_ != nullptr ? gameConfig_->OrderContextUIProxDistanceSqr : 0.0f;
    return dx * dx + dz * dz < limit * mult;
}

bool PlayerController::Animating() const {
    CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || CircleLandController::IsCircleAnimating();
}

void PlayerController::Update() {
    const bool animating = Animating();
    // Control follows the animations: a switch-off by other code holds only while one plays.
    if (animating != DisableControl) SetControl(!animating);
    if (animating || DisableControl || !IsAlive()) return;
    UpdateCharacterMovement();
    CheckInsideCircle();
}

void PlayerController::LateUpdate() {
    if (Animating() || DisableControl || !IsAlive()) return;
    UpdateCameraPos();
}

void PlayerController::UpdateCharacterMovement() {
    JoystickHUD* joystick = JoystickHUD::Instance();
    CameraController* rig = CameraController::Instance();
    if (engine::Input::GetMouseButtonDown(0)) {
        StartMousePos = PointerScreen();
        return;
    }
    if (rig != nullptr && rig->IsDragging()) {
        TakeOverFromIdlePlay();
        const engine::Vector3 d = PointerScreen() - StartMousePos;
        Direction = engine::Vector3(d.x, 0.0f, d.y).normalized();
        if (npc_) npc_->SetMovementDir(Direction, false);
        if (joystick != nullptr) {
            joystick->SetState(true);
            joystick->Use(StartMousePos, d);
        }
    } else {
        if (joystick != nullptr) joystick->SetDefault();
        Stop();
        if (joystick != nullptr) joystick->SetState(false);
    }
    if (!npc_ || !npc_->IsAccelerating() || SceneCache::Instance().IsAnyPanelOpen()) {
        StopRunSound();
    } else {
        PlayRunSound();
    }
}

void PlayerController::TakeOverFromIdlePlay() {
    // A drag on the joystick is the player taking the rider back from idle play.
    if (!PlayerIdleController::HasInstance()) return;
    PlayerIdleController& idle = PlayerIdleController::Instance();
    if (!idle.IsIdle) return;
    idle.Stop();
    idle.SaveCache();
}

void PlayerController::CheckInsideCircle() {
    CircleLandController* circle = CircleLandController::Instance();
    if (circle == nullptr) return;
    engine::Rigidbody* body = npc_ ? npc_->GetRigidbody() : nullptr;
    engine::Transform* t = body != nullptr ? body->transform() : transform();
    engine::Vector3 p = t->position();
    if (!IgnoreCircleBoundaries) p = circle->ClampInsideHealed(p, 0.0f);
    p = circle->ClampInsideMax(p);
    if (body != nullptr) {
        body->SetPosition(p);
    } else {
        t->SetPosition(p);
    }
}

void PlayerController::UpdateCameraPos() {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr || gameConfig_ == nullptr) return;
    const bool accelerating = npc_ && npc_->IsAccelerating();
    const engine::Vector3 targetOffset =
        accelerating ? Direction * gameConfig_->CameraForwardOffset : engine::Vector3::zero();
    float targetSize = accelerating ? gameConfig_->CameraOrthoSizeAccelerating : gameConfig_->CameraOrthoSizeBasic;
    if (npc_ && npc_->movementSpeedBoostDuration > kTiny) targetSize = gameConfig_->CameraOrthoSizeSpeedboost;

    const float dt = engine::Time::deltaTime();
    CameraForwardOffset += (targetOffset - CameraForwardOffset) * engine::Mathf::Clamp(dt * kOffsetEase, 0.0f, 1.0f);
    engine::Transform* r = rig->transform();
    const engine::Vector3 goal = transform()->position() + CameraForwardOffset;
    r->SetPosition(r->position() + (goal - r->position()) * engine::Mathf::Clamp(dt * kFollowEase, 0.0f, 1.0f));
    const float zoom = ZoomOut ? gameConfig_->CameraZoomMult : 1.0f;
    const float size = rig->GetOrthographicSize();
    rig->SetOrthographicSize(size + (targetSize * zoom * CameraZoomRatio - size) * engine::Mathf::Clamp(dt, 0.0f, 1.0f));
}

void PlayerController::OnDeath(game::HPController& npc, engine::GameObject* killer, bool fromDestroy) {
    (void)npc;
    (void)killer;
    if (engine::Ref<PlayerController>(this)) SetControl(false);
    if (!fromDestroy) onDeathDelegate.Invoke(*this);
}

void PlayerController::PlayRunSound() {
    if (runSound_) return;
    runSound_ = AudioController::TryPlay2D(RunSFX, false);
    if (!runSound_) return;
    if (runSound_->audioSource) runSound_->audioSource->SetLoop(true);
    if (runSound_->autoDestroy) runSound_->autoDestroy->Stop();
}

void PlayerController::StopRunSound() {
    if (!runSound_) return;
    if (runSound_->audioSource) runSound_->audioSource->SetLoop(false);
    if (runSound_->autoDestroy) {
        runSound_->autoDestroy->destroyAfter = kTiny;
        runSound_->autoDestroy->ResetAutoDestroy();
    }
    runSound_.reset();
}

STONECLAW_COMPONENT(PlayerController, FIELD(IgnoreCircleBoundaries), FIELD(RunSFX), FIELD(CameraZoomRatio),
                   FIELD(UICamera));

} // namespace game
