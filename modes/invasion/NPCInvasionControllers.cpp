/*
 * Stages the arrival of the band and ties its enemies to the spawner's circle. SpawnEnemyCircle
 * stores the job and asks for the camera highlight, which leads to HighLightStart; after the intro
 * delay CallBand launches one flight per enemy, and each flight ends in Land, which creates the
 * enemy and reports it through the callback. Once the highlight completes, a leader not meant to
 * stay shrinks away. Steps after HighLightStart run from tweens, so they hold engine refs and test
 * them before use.
 */
#include "modes/invasion/NPCInvasionControllers.h"

#include <cmath>
#include <numbers>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "fx/audio/AudioController.h"
#include "modes/invasion/InvasionSpawner.h"
#include "world/camera/CameraHighlightController.h"

namespace game {

// ---- enemy ----

void NPCInvasionEnemyController::SelectIdlePos() {
    // Without a spawner there is no circle to roam, so the ordinary camp choice of idle place
    // applies.
    if (InvasionSpawner* spawner = InvasionSpawner::Instance())
        idlePos = spawner->GetRandomPosInside();
    else
        NPCEnemyController::SelectIdlePos();
}

bool NPCInvasionEnemyController::IsTargetHPInvalid() const {
    // The base verdict comes first, so the circle can only add a reason to drop a target, never
    // keep one the base rejects.
    if (NPCEnemyController::IsTargetHPInvalid()) return true;
    InvasionSpawner* spawner = InvasionSpawner::Instance();
    return spawner != nullptr && TargetHPController &&
           !spawner->IsInside(TargetHPController->transform()->position(), false);
}

// ---- leader ----

void NPCInvasionLeaderController::SpawnEnemyCircle(std::string enemyPrefabId, int spawnCount, Callback start,
                                                   Callback end, EnemyCallback onSpawn) {
    // Everything is stored before the highlight is requested, because without a camera controller
    // HighLightStart runs at once and already reads OnSpawnCallback.
    EnemyNPCPrefabId = std::move(enemyPrefabId);
    SpawnCount = spawnCount;
    StartSpawnCallback = std::move(start);
    EndSpawnCallback = std::move(end);
    OnSpawnCallback = std::move(onSpawn);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance())
        highlight->Highlight(this, 1.0f);
    else
        HighLightStart();
}

// Spreads the flights so that the last one lands at SpawnTime. With a ZoomDuration of 6 s and 10
// enemies: IntroTime 3, SpawnTime 4, step (4 - 1.5) / 10 = 0.25 s. A count of zero returns 0
// instead of dividing by it.
float NPCInvasionLeaderController::FlightStep() const {
    return SpawnCount > 0 ? (SpawnTime() - IntroTime() / 2.0f) / static_cast<float>(SpawnCount) : 0.0f;
}

void NPCInvasionLeaderController::HighLightStart() {
    // A leader that stays is reported as a band member in addition to SpawnCount, before the
    // others fly, provided its object also carries the enemy component.
    if (!DestroyOnEnd && OnSpawnCallback) {
        if (auto* self = GetComponent<NPCInvasionEnemyController>()) OnSpawnCallback(self);
    }
    engine::Ref<NPCInvasionLeaderController> self(this);
    engine::Tweens::DelayedCall(IntroTime(), [self] {
        if (self) self->CallBand();
    }).SetTarget(this);
}

void NPCInvasionLeaderController::CallBand() {
    if (Animator && !ActionAnimTrigger.empty()) Animator->SetTrigger(ActionAnimTrigger);
    AudioController::TryPlay2D("success", true);
    // Runs before any landing place is drawn from the spawner below.
    if (StartSpawnCallback) StartSpawnCallback();
    const float step = FlightStep();
    InvasionSpawner* spawner = InvasionSpawner::Instance();
    auto effects = StaticScriptable<VFXConfig>::Instance();
    engine::Ref<NPCInvasionLeaderController> self(this);
    for (int i = 0; i < SpawnCount; ++i) {
        // All trails appear at the leader immediately; each then waits for its own delay before
        // moving. A missing trail only loses the visual, since completion still calls Land.
        engine::GameObject* trail =
            effects ? effects->TrySpawn("invasion_spawn_trail", transform()->position()) : nullptr;
        engine::Ref<engine::GameObject> trailRef(trail);
        const engine::Vector3 landing =
            spawner != nullptr ? spawner->GetRandomPosInside() : transform()->position();
        engine::Tweens::Value(0.0f, 1.0f, step,
                              [self, trailRef, landing](float v) {
                                  if (!self || !trailRef) return;
                                  const float t = std::clamp(v, 0.0f, 1.0f);
                                  // The start point is read anew on each update, so a trail still
                                  // in flight follows a leader that moves. Height ignores the
                                  // ground: 1 at launch, 11 at v = 0.5, back to 1 on landing.
                                  const engine::Vector3 from = self->transform()->position();
                                  trailRef->transform()->SetPosition(
                                      {from.x + (landing.x - from.x) * t,
                                       1.0f + 10.0f * std::sin(v * std::numbers::pi_v<float>),
                                       from.z + (landing.z - from.z) * t});
                              })
            .SetDelay(IntroTime() / 2.0f + step * static_cast<float>(i))
            .OnComplete([self, trailRef, landing] {
                if (self) self->Land(trailRef, landing);
            })
            .SetTarget(this);
    }
    engine::Tweens::DelayedCall(SpawnTime(), [self] {
        if (self && self->EndSpawnCallback) self->EndSpawnCallback();
    }).SetTarget(this);
}

void NPCInvasionLeaderController::Land(engine::Ref<engine::GameObject> trail, engine::Vector3 landing) {
    AudioController::TryPlay2D("bell_ring_short", true);
    // Scheduled ahead of the prefab lookup, so the trail is cleaned up even when no enemy can be
    // created. In that case the callback is skipped and the band is one smaller.
    if (trail) engine::Destroy(trail.Get(), 5.0f);
    const std::string* templateId = PrefabConfig::FindPrefab(EnemyNPCPrefabId);
    engine::GameObject* enemy =
        templateId != nullptr
            ? engine::Prefabs::Instantiate(*templateId, landing, engine::Quaternion::identity())
            : nullptr;
    if (enemy == nullptr) return;
    const auto config = StaticScriptable<GameConfig>::Instance();
    if (auto effects = StaticScriptable<VFXConfig>::Instance();
        effects && config && !config->HighlightVFX.empty())
        effects->TrySpawn(config->HighlightVFX, landing);
    if (auto* joined = enemy->GetComponent<NPCInvasionEnemyController>(); joined && OnSpawnCallback)
        OnSpawnCallback(joined);
}

void NPCInvasionLeaderController::HighlightCompleted() {
    // A leader that fights on must keep its scale and object, so nothing happens to it here.
    if (!DestroyOnEnd) return;
    engine::Ref<engine::GameObject> object(gameObject());
    engine::Tweens::Scale(*transform(), engine::Vector3::zero(), 0.5f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([object] {
            if (object) engine::Destroy(object.Get());
        });
}

STONECLAW_COMPONENT_BASE(NPCInvasionEnemyController, NPCEnemyController);
STONECLAW_COMPONENT_BASE(NPCInvasionLeaderController, HighlightableObject, FIELD(Animator),
                         FIELD(ActionAnimTrigger), FIELD(DestroyOnEnd));

} // namespace game
