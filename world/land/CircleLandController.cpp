/*
 * Keeps the healed circle, centred on the world origin, and animates its growth. Diameter is the
 * target, currentDiameter the size in force now, which Update moves towards the target at a steady
 * speed, and currentMaxDiameter the limit applied to what GetDiameter reports. IncreaseDiameter
 * either jumps to the new size or runs a camera sequence of three phases, each started by the one
 * before, with player input off until EndCinematic. The tweens and the delayed call carry this
 * object as their target, so OnDestroy can stop them.
 */
#include "world/land/CircleLandController.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ScriptableAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/util/Utils.h"
#include "economy/notifications/NotificationsManager.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
// The smallest positive float: a saved value below it is zero or negative, and two diameters
// further apart than it count as different.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kPhaseOneSeconds = 1.0f;
constexpr float kPhaseTwoSeconds = 2.5f;
// Counted from the start of phase two, whose tween lasts 2.5 seconds, so the view rests for about
// another 2.5 seconds before phase three.
constexpr float kPhaseThreeDelay = 5.0f;
constexpr float kPhaseThreeSeconds = 1.0f;

// The scene name is part of the key, so each scene keeps its own diameter.
std::string SavedDiameterKey() {
    return std::string(CircleLandController::kSavedDiameterPrefix) + engine::SceneManager::GetActiveScene().name();
}

// Flattens the point to y = 0 and pulls it back to the rim when it lies outside. With r = 5 the
// point (6, 8) is 10 away and becomes (3, 4). The root is taken only for points outside.
engine::Vector3 ClampToRadius(const engine::Vector3& position, float r) {
    engine::Vector3 p{position.x, 0.0f, position.z};
    const float d2 = p.x * p.x + p.z * p.z;
    if (d2 > r * r) {
        const float d = std::sqrt(d2);
        p.x = p.x / d * r;
        p.z = p.z / d * r;
    }
    return p;
}

// Centres the object on the origin at its present height and uses the diameter as its x and z
// scale. The vertical scale is kept or set to 1.
void PlaceOnGround(const engine::Ref<engine::GameObject>& object, float diameter, bool keepVerticalScale) {
    if (!object) return;
    engine::Transform* t = object->transform();
    const engine::Vector3 p = t->position();
    t->SetPosition({0.0f, p.y, 0.0f});
    const float y = keepVerticalScale ? t->localScale().y : 1.0f;
    t->SetLocalScale({diameter, y, diameter});
}

PlayerController* Player() { return PlayerController::Instance(); }
CameraController* Rig() { return CameraController::Instance(); }
} // namespace

float CircleLandController::SavedDiameter() { return Database::Instance().GetData(SavedDiameterKey(), 0.0f); }

void CircleLandController::SetSavedDiameter(float diameter) {
    Database::Instance().SetData(SavedDiameterKey(), diameter, true);
}

void CircleLandController::AwakeSingleton() {
    if (UpgradeCircleVFX) UpgradeCircleVFX->SetActive(false);
    gameConfig_ = WorldConfig();
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &CircleLandController::OnLevelUp);
    // The maximum comes from the authored diameter, before the saved one replaces it.
    UpdateMaxMask(true);
    const float saved = SavedDiameter();
    // No usable save yet: the authored diameter becomes the first saved one, which OnLevelUp then
    // adds to.
    if (saved < kTiny) {
        SetSavedDiameter(Diameter);
    } else {
        Diameter = saved;
    }
    // Starts at the target, so loading a scene shows no growth animation.
    currentDiameter = Diameter;
    UpdateMasks();
}

void CircleLandController::OnDestroy() {
    // The level controller may already be gone at teardown, so it is asked for only if it still
    // exists.
    if (PlayerLevelXPController::HasInstance()) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &CircleLandController::OnLevelUp);
    }
    engine::Tweens::KillTweensOf(this);
}

bool CircleLandController::IsInsideHealed(const engine::Vector3& position, float DiameterOffset) const {
    // The offset widens the diameter, not the radius: at diameter 20 an offset of 2 gives 22, a
    // radius of 11. Comparing squares, d * d / 4, saves a root. A point exactly on the rim is
    // outside.
    const float d = currentDiameter + DiameterOffset;
    return position.x * position.x + position.z * position.z < d * d / 4.0f;
}

bool CircleLandController::IsInsideMax(const engine::Vector3& position) const {
    return position.x * position.x + position.z * position.z < currentMaxDiameter * currentMaxDiameter / 4.0f;
}

engine::Vector3 CircleLandController::ClampInsideHealed(const engine::Vector3& position, float offset) const {
    // Here the offset is taken from the radius, so diameter 20 with offset 2 keeps points within 8
    // of the centre.
    return ClampToRadius(position, currentDiameter / 2.0f - offset);
}

engine::Vector3 CircleLandController::ClampInsideMax(const engine::Vector3& position) const {
    return ClampToRadius(position, currentMaxDiameter / 2.0f);
}

float CircleLandController::GetDiameter() const { return std::min(currentDiameter, currentMaxDiameter); }

void CircleLandController::UpdateMaxMask(bool usePlayerLevel) {
    if (usePlayerLevel) {
        float growth = 0.0f;
        // Sums the growth of every level in the table, not just those reached, so the limit is the
        // size at the end of all levels.
        for (const auto& row : DataLoader::Instance().LevelXPData) growth += row.expandCircleBy;
        currentMaxDiameter = Diameter + MaxAddedDiameter + growth;
    }
    PlaceOnGround(MaxMasks3D, currentMaxDiameter, true);
    PlaceOnGround(MaxCircleVFX, currentMaxDiameter, false);
}

void CircleLandController::UpdateMasks() {
    // Once the circle is full, the healing mask is drawn a margin larger than the limit, and the
    // ring effect below is switched off.
    const float margin = currentDiameter >= currentMaxDiameter ? kFullMaskMargin : 0.0f;
    PlaceOnGround(HealingMasks3D, GetDiameter() + margin, true);
    if (HealingCircleVFX) {
        PlaceOnGround(HealingCircleVFX, currentDiameter, false);
        HealingCircleVFX->SetActive(currentDiameter < currentMaxDiameter);
    }
}

void CircleLandController::Update() {
    if (!(std::fabs(Diameter - currentDiameter) > kTiny)) return;
    const float step = engine::Time::deltaTime() * SyncAnimationSpeed;
    if (Diameter > currentDiameter) {
        // The min and max stop the step at the target exactly, which lets the test at the top end
        // the animation. From 20 to 21 at speed 2 with frames of 0.1 seconds, each step is 0.2 and
        // about five are needed.
        currentDiameter = std::min(currentDiameter + step, Diameter);
    } else {
        currentDiameter = std::max(currentDiameter - step, Diameter);
    }
    // Listeners get the radius, half of currentDiameter.
    onCircleChange.Invoke(currentDiameter / 2.0f);
    UpdateMasks();
}

void CircleLandController::OverrideDiameter(float diameter, float maxDiameter, bool usePlayerLevel) {
    // The limit is recomputed or redrawn only when a different one is passed in.
    if (maxDiameter != currentMaxDiameter) {
        currentMaxDiameter = maxDiameter;
        UpdateMaxMask(usePlayerLevel);
    }
    diameter = std::min(diameter, currentMaxDiameter);
    // Both values are set together, so Update finds no difference and the change shows at once
    // instead of being animated.
    currentDiameter = diameter;
    Diameter = diameter;
    UpdateMasks();
    onCircleChange.Invoke(currentDiameter / 2.0f);
}

void CircleLandController::OnLevelUp() {
    // Only the saved value grows here. The circle on screen waits for IncreaseDiameter, while the
    // gain is already stored.
    SetSavedDiameter(SavedDiameter() + PlayerLevelXPController::Instance().LevelXPData().expandCircleBy);
}

void CircleLandController::IncreaseDiameter(float amount, bool animate) {
    if (animate) {
        PlayGrowthCinematic(amount);
        return;
    }
    Diameter += amount;
    // Passing the present limit skips UpdateMaxMask, which would add the level growth on top of
    // the already enlarged Diameter. OverrideDiameter also cuts the new target down to that limit.
    OverrideDiameter(Diameter, currentMaxDiameter, true);
}

void CircleLandController::AskNotificationPermission() const {
    const int32_t level = PlayerLevelXPController::Instance().level();
    if (gameConfig_ != nullptr && level >= gameConfig_->AppNotifRequestLevel) {
        if (auto notifications = ScriptableAssets::Find(NotificationsManager::ASSET_ID).As<NotificationsManager>()) {
            notifications->RequestPermission();
        }
    }
}

void CircleLandController::PlayGrowthCinematic(float amount) {
    // With nothing to grow there is no sequence, but the permission question that normally ends it
    // is still asked.
    if (amount <= 0.0f) {
        AskNotificationPermission();
        return;
    }
    CameraController* rig = Rig();
    if (rig == nullptr || Player() == nullptr) return;
    IsAnimating = true;
    Utils::SetInputState(false);
    // Paired with RemoveBlocker in EndCinematic.
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->AddBlocker(this);

    const float from = rig->GetSize();
    // Phase one frames the old size, since Diameter is raised only in phase two. The min stops the
    // zoom for large circles: with a factor of 0.5 and MaxDiameterZoom 40, a diameter of 60 gives
    // 20, not 30.
    const float to = gameConfig_->CameraZoomPerRadiusUnit * std::min(Diameter, static_cast<float>(MaxDiameterZoom));
    const engine::Vector3 playerStart = Player()->transform()->position();
    engine::Ref<CircleLandController> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kPhaseOneSeconds,
                          [from, to, playerStart](float t) {
                              CameraController* r = Rig();
                              if (r == nullptr || Player() == nullptr) return;
                              r->SetSize(engine::Mathf::LerpUnclamped(from, to, t));
                              r->transform()->SetPosition(engine::Vector3::LerpUnclamped(playerStart, {}, t));
                          })
        .SetEase(engine::Ease::InOutQuart)
        .SetTarget(this)
        .OnStart([] {
            if (PlayerController* player = Player()) player->SetControl(false);
        })
        .OnComplete([self, amount, from] {
            // The camera size from before the sequence is handed through the phases so that phase
            // three can return to it.
            if (self) self->StartPhaseTwo(amount, from);
        });
}

void CircleLandController::StartPhaseTwo(float amount, float from) {
    CameraController* rig = Rig();
    if (rig == nullptr || Player() == nullptr) return;
    // From here Update widens the healed land at its own speed, while the wave effect and the
    // camera follow the tween below.
    Diameter += amount;
    const float to = gameConfig_->CameraZoomPerRadiusUnit * std::min(Diameter, static_cast<float>(MaxDiameterZoom));
    const float sizeNow = rig->GetSize();
    const float diameter = Diameter;
    engine::Ref<engine::GameObject> wave = UpgradeCircleVFX;
    if (wave) {
        wave->SetActive(true);
        wave->transform()->SetLocalScale({0.0f, 1.0f, 0.0f});
    }
    engine::Tweens::Value(0.0f, 1.0f, kPhaseTwoSeconds,
                          [sizeNow, to, diameter, wave](float t) {
                              CameraController* r = Rig();
                              if (r == nullptr || Player() == nullptr) return;
                              const float d = engine::Mathf::LerpUnclamped(0.0f, diameter, t);
                              if (wave) wave->transform()->SetLocalScale({d, 1.0f, d});
                              r->SetSize(engine::Mathf::LerpUnclamped(sizeNow, to, t));
                          })
        .SetEase(engine::Ease::OutExpo)
        .SetTarget(this);
    engine::Ref<CircleLandController> self(this);
    engine::Tweens::DelayedCall(kPhaseThreeDelay, [self, from, to] {
        if (self) self->StartPhaseThree(from, to);
    }).SetTarget(this);
}

void CircleLandController::StartPhaseThree(float from, float to) {
    if (Rig() == nullptr || Player() == nullptr) return;
    engine::Ref<CircleLandController> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kPhaseThreeSeconds,
                          [from, to](float t) {
                              CameraController* r = Rig();
                              PlayerController* player = Player();
                              if (r == nullptr || player == nullptr) return;
                              r->SetSize(engine::Mathf::LerpUnclamped(to, from, t));
                              // Reads the player's position each frame, so the camera ends on the
                              // player wherever they stand by then.
                              r->transform()->SetPosition(
                                  engine::Vector3::LerpUnclamped({}, player->transform()->position(), t));
                          })
        .SetEase(engine::Ease::InOutQuart)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->EndCinematic();
        });
}

void CircleLandController::EndCinematic() {
    if (Rig() == nullptr || Player() == nullptr) return;
    // Undoes what PlayGrowthCinematic switched off, before the permission question is asked.
    Utils::SetInputState(true);
    Player()->SetControl(true);
    IsAnimating = false;
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->RemoveBlocker(this);
    AskNotificationPermission();
}

STONECLAW_COMPONENT(CircleLandController, FIELD(HealingMasks3D), FIELD(MaxMasks3D), FIELD(Diameter),
                   FIELD(MaxAddedDiameter), FIELD(MaxDiameterZoom), FIELD(SyncAnimationSpeed), FIELD(HealingCircleVFX),
                   FIELD(UpgradeCircleVFX), FIELD(MaxCircleVFX));

} // namespace game
