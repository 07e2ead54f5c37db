/*
 * Runs a raid from the opening banner to the win panel as a chain of coroutines pushed on by enemy
 * deaths. AwakeSingleton deals the army into waves, Start plays the opening and launches wave 0,
 * and OnEnemyDeath counts kills and advances currentWave when few enemies remain. The step past
 * the last wave leads to a wait for the full kill total and then to ShowWin, which saves the
 * result. The coroutines are static and hold a Ref to the spawner, which they test again after
 * waiting before they touch it.
 */
#include "modes/tribes/EnemyTribeSpawnerController.h"

#include <algorithm>
#include <memory>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/perks/PerkEffectors.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "core/config/ConfigAssets.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
using engine::Wait;

HPController* PlayerHealth() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->HPController() : nullptr;
}

/// The health of every present squad member that is not dead, in squad order.
std::vector<HPController*> LivingSquadHealth() {
    std::vector<HPController*> out;
    for (const auto& member : PlayerSquadController::Instance().GetSpawnedSquadMembers()) {
        if (!member) continue;
        HPController* hp = member->GetComponent<HPController>();
        if (hp && !hp->IsDead()) out.push_back(hp);
    }
    return out;
}

// Polled by StartRoutine: the first wave is held back while a panel is open or the camera
// highlight is still playing.
bool PresentationHolds() {
    const CameraHighlightController* camera = CameraHighlightController::Instance();
    return SceneCache::Instance().IsAnyPanelOpen() || (camera && camera->IsAnimating());
}
} // namespace

std::vector<std::vector<EnemyTribeUnitData>>
EnemyTribeSpawnerController::PlaceUnitsIntoWaves(const std::vector<EnemyTribeUnitData>& units, int32_t waveCount) {
    std::vector<std::vector<EnemyTribeUnitData>> out;
    // Leaving here also keeps the divisions below from dividing by zero and a negative count from
    // becoming a huge size.
    if (waveCount < 1) return out;
    out.resize(static_cast<size_t>(waveCount));
    for (int32_t i = 0; i < waveCount; ++i) {
        for (const EnemyTribeUnitData& unit : units) {
            if (unit.Count < waveCount) continue;
            // 23 units over 5 waves give 4 to each of waves 0 to 3 and 4 + 3 = 7 to wave 4. A
            // count equal to waveCount gives one unit per wave.
            int32_t count = unit.Count / waveCount;
            if (i == waveCount - 1) count += unit.Count % waveCount;
            out[static_cast<size_t>(i)].emplace_back(unit.Prefab, count);
        }
    }
    for (const EnemyTribeUnitData& unit : units) {
        if (unit.Count >= waveCount) continue;
        // Each unit is drawn on its own: 3 units over 5 waves may put two into the same wave, as
        // two separate groups of 1. The draw has to stay below waveCount to be a valid index.
        for (int32_t n = 0; n < unit.Count; ++n)
            out[static_cast<size_t>(engine::Random::Range(0, waveCount))].emplace_back(unit.Prefab, 1);
    }
    return out;
}

// The player's health is added without a death check, unlike the squad's, so the list is empty
// only when there is no player health and no living member.
std::vector<HPController*> EnemyTribeSpawnerController::TargetCandidates() {
    std::vector<HPController*> out;
    if (HPController* player = PlayerHealth()) out.push_back(player);
    for (HPController* member : LivingSquadHealth()) out.push_back(member);
    return out;
}

HPController* EnemyTribeSpawnerController::GetRandomTarget() {
    const std::vector<HPController*> candidates = TargetCandidates();
    if (candidates.empty()) return nullptr;
    return engine::Random::Pick(candidates);
}

// A Ref whose unit is gone stays in the list until the next death sweeps it out, so the list's
// size can exceed this count.
int32_t EnemyTribeSpawnerController::LivingCount() const {
    return static_cast<int32_t>(std::count_if(livingEnemies.begin(), livingEnemies.end(),
                                              [](const auto& e) { return static_cast<bool>(e); }));
}

void EnemyTribeSpawnerController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    SceneCache& cache = SceneCache::Instance();
    // The fallback record goes into the shared cache rather than a local, so ShowWin later finds
    // it there and can mark it as won.
    if (!cache.ActiveEnemyTribe) {
        cache.ActiveEnemyTribe = std::make_shared<ActiveEnemyTribeData>();
        cache.ActiveEnemyTribe->Id = kFallbackTribe;
    }
    const EnemyTribeData* row = DataLoader::Instance().GetEnemyTribeData(cache.ActiveEnemyTribe->Id);
    if (row == nullptr) {
        // A raid on nothing would be won at once: stand still instead.
        engine::Debug::LogError("EnemyTribeSpawnerController: no enemy tribe \"" + cache.ActiveEnemyTribe->Id +
                                "\" in ENEMY_TRIBES; the raid does not start");
        return;
    }
    tribeData = *row;
    // Start launches nothing without this flag, so after the early return above no wave spawns and
    // no win is saved.
    hasTribe_ = true;
    waves = PlaceUnitsIntoWaves(tribeData.Units, Waves);
}

void EnemyTribeSpawnerController::Start() {
    if (hasTribe_) StartCoroutine(StartRoutine(engine::Ref<EnemyTribeSpawnerController>(this)));
}

engine::Routine EnemyTribeSpawnerController::StartRoutine(engine::Ref<EnemyTribeSpawnerController> self) {
    // The raid's banners are the boss fight's.
    if (BossOverlayController* banners = BossOverlayController::Instance()) banners->ShowStart();
    co_await Wait::Seconds(3.0f);
    co_await Wait::While([] { return PresentationHolds(); });
    if (!self) co_return;
    self->StartWaveRoutine();
    if (HPController* player = PlayerHealth()) {
        player->RegenerateHP = false;
        player->onReviveDelegate.Add(self.Get(), &EnemyTribeSpawnerController::OnPlayerRespawn);
        // Remembers the exact health object that was subscribed to, so OnSceneUnloaded can take
        // the revive handler off that same object.
        self->playerHp_ = engine::Ref<HPController>(player);
    }
    // Members dead at this moment are passed over here; OnPlayerRespawn switches their
    // regeneration off when it revives the squad.
    for (HPController* member : LivingSquadHealth()) member->RegenerateHP = false;
}

void EnemyTribeSpawnerController::StartWaveRoutine() {
    // Enemy deaths are also reported on destruction, so a call can come while the spawner itself
    // is going away; no routine is started then.
    if (!IsAlive() || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(SpawnNextWave(engine::Ref<EnemyTribeSpawnerController>(this)));
}

engine::Routine EnemyTribeSpawnerController::SpawnNextWave(engine::Ref<EnemyTribeSpawnerController> self) {
    if (!self) co_return;
    if (self->currentWave < static_cast<int32_t>(self->waves.size())) {
        co_await SpawnEnemies(self, self->waves[static_cast<size_t>(self->currentWave)]);
        co_return;
    }
    // Reached once currentWave equals the number of waves, while the last enemies may still be
    // fighting: with a threshold of 10, the death that leaves 9 alive leads here and the wait
    // covers those 9. It ends only if TotalUnits is no larger than the number of units dealt into
    // the waves.
    co_await Wait::While([self] { return self && self->TotalKills < self->tribeData.TotalUnits; });
    if (!self) co_return;
    self->winning_ = true;
    co_await Wait::Seconds(2.0f);
    co_await ShowWin(self);
}

// The group list is taken by value, so the coroutine keeps its own copy across its waits and does
// not depend on the waves member staying unchanged.
engine::Routine EnemyTribeSpawnerController::SpawnEnemies(engine::Ref<EnemyTribeSpawnerController> self,
                                                          std::vector<EnemyTribeUnitData> enemyUnitGroup) {
    if (!self) co_return;
    // While this is set, OnEnemyDeath still counts kills but starts no wave, which keeps a new
    // wave from being launched on top of one still being placed.
    self->isSpawning = true;
    for (EnemyTribeUnitData group : enemyUnitGroup) {
        co_await Spawn(self, std::move(group));
        if (!self) co_return;
    }
    self->isSpawning = false;
}

engine::Routine EnemyTribeSpawnerController::Spawn(engine::Ref<EnemyTribeSpawnerController> self,
                                                   EnemyTribeUnitData spawnData) {
    if (!self) co_return;
    std::vector<engine::Transform*> points;
    for (const auto& point : self->EnemySpawnPoints)
        if (point) points.push_back(point.Get());
    // Distances are measured once, when the group starts; units that appear later in the same
    // group keep this order even if the player has moved. Without a player the world origin is
    // used.
    const engine::Vector3 from = PlayerController::Instance() ? PlayerController::Instance()->transform()->position()
                                                              : engine::Vector3::zero();
    // Farthest first, which SpawnUnit relies on when it picks from the front half. Squared lengths
    // give the same order as lengths without the square roots.
    std::stable_sort(points.begin(), points.end(), [&from](engine::Transform* a, engine::Transform* b) {
        return (a->position() - from).sqrMagnitude() > (b->position() - from).sqrMagnitude();
    });
    for (int32_t n = 0; n < spawnData.Count; ++n) {
        // The wait comes before each unit, so a group of 8 takes about 2 seconds to appear.
        co_await Wait::Seconds(0.25f);
        if (!self) co_return;
        self->SpawnUnit(spawnData.Prefab, points);
    }
}

void EnemyTribeSpawnerController::SpawnUnit(const std::string& prefab, const std::vector<engine::Transform*>& sorted) {
    engine::Transform* point = nullptr;
    if (!sorted.empty()) {
        // With 5 sorted points halfList is 2 and the draw picks index 0 or 1, the two farthest. A
        // single point gives 0 and is used directly, avoiding a draw from an empty range.
        const int32_t halfList = static_cast<int32_t>(sorted.size()) / 2;
        point = sorted[static_cast<size_t>(halfList == 0 ? 0 : engine::Random::Range(0, halfList))];
    }
    engine::Vector3 place;
    if (point) {
        const engine::Vector3 p = point->position();
        // Turns the point's direction from the world origin at random but keeps its distance from
        // there. For p = (0, 0, 10) with rx = 1 and rz = 0, the direction (1, 0, 1) normalizes to
        // about (0.71, 0, 0.71) and the place becomes (7.1, 0, 7.1). Height is set to 0.
        engine::Vector3 u = p.normalized();
        const float rx = engine::Random::Range(-2.0f, 2.0f);
        const float rz = engine::Random::Range(-2.0f, 2.0f);
        u = (u + engine::Vector3(rx, 0.0f, rz)).normalized();
        place = engine::Vector3(u.x * p.magnitude(), 0.0f, u.z * p.magnitude());
    }
    const std::string* id = PrefabConfig::FindPrefab(prefab);
    engine::GameObject* unit =
        id ? engine::Prefabs::Instantiate(*id, place, engine::Quaternion::identity(), transform()) : nullptr;
    NPCEnemyController* enemy = unit ? unit->GetComponent<NPCEnemyController>() : nullptr;
    // An unknown template, a failed instantiation, a missing enemy component and missing health
    // all end as a null hp, so the one test below handles the four cases.
    HPController* hp = enemy ? enemy->GetHPController() : nullptr;
    if (hp == nullptr) {
        // Counted as fallen, so a broken template cannot hold the raid open for ever.
        engine::Debug::LogError("EnemyTribeSpawnerController: the unit template \"" + prefab + "\" of \"" +
                                tribeData.Id + "\" makes no enemy with health; counted as defeated");
        if (unit) engine::Destroy(unit);
        // No death handler is attached yet, so destroying the unit above cannot count it a second
        // time.
        ++TotalKills;
        return;
    }
    enemy->ScalePowerSeparately(tribeData.HpMult, tribeData.DmgMult);
    if (NPCController* npc = enemy->GetNPCController()) npc->MultiplyMoveSpeed(tribeData.SpeedMult);
    if (point) {
        // The unit was created under the spawner; it moves under the spawn point's parent with its
        // local position unchanged, so its world position now depends on that parent's transform.
        const engine::Vector3 local = unit->transform()->localPosition();
        unit->transform()->SetParent(point->parent(), false);
        unit->transform()->SetLocalPosition(local);
    }
    HPController* target = GetRandomTarget();
    if (target) unit->transform()->LookAt(target->transform()->position());
    // Both handlers are attached before AttackTarget, so a death or lost target that follows from
    // the attack is already heard.
    hp->onDeathDelegate.Add(this, &EnemyTribeSpawnerController::OnEnemyDeath);
    enemy->onTargetLost.Add(this, &EnemyTribeSpawnerController::OnEnemyTargetLost);
    hp->RegenerateHP = false;
    if (target) enemy->AttackTarget(target);
    if (auto* healer = unit->GetComponent<AoEHealingPerkEffector>())
        healer->HealingAmount = engine::Mathf::RoundToInt(tribeData.HpMult * static_cast<float>(healer->HealingAmount));
    // With HpMult 1.5, a MaxArmor of 20 becomes 30. CurrentArmor is set afterwards, otherwise the
    // unit would enter with its unscaled armor.
    if (auto* armor = unit->GetComponent<ArmorPerkEffector>()) {
        armor->MaxArmor = engine::Mathf::RoundToInt(tribeData.HpMult * static_cast<float>(armor->MaxArmor));
        armor->CurrentArmor = armor->MaxArmor;
    }
    livingEnemies.emplace_back(enemy);
}

void EnemyTribeSpawnerController::OnEnemyDeath(HPController& hpController, engine::GameObject* killer,
                                               bool fromDestroy) {
    (void)killer;
    (void)fromDestroy;
    // Unsubscribing first means that a unit which dies and is destroyed later counts as one kill.
    hpController.onDeathDelegate.Remove(this, &EnemyTribeSpawnerController::OnEnemyDeath);
    NPCEnemyController* enemy = hpController.GetComponent<NPCEnemyController>();
    // Has to come before LivingCount, because the dying unit's Ref may still be valid and would be
    // counted as living.
    std::erase_if(livingEnemies, [enemy](const auto& e) { return !e || e.Get() == enemy; });
    ++TotalKills;
    // With a threshold of 10, a death leaving 10 units starts nothing and one leaving 9 does. The
    // bound lets currentWave climb to the number of waves and no further: with 20 waves, the step
    // from 19 to 20 starts the win wait, and later deaths start nothing more.
    if (LivingCount() < SpawnNextWaveWhenEnemiesReach && currentWave < static_cast<int32_t>(waves.size()) &&
        !isSpawning) {
        ++currentWave;
        StartWaveRoutine();
    }
}

void EnemyTribeSpawnerController::OnEnemyTargetLost(NPCEnemyController& enemyController) {
    PlayerController* player = PlayerController::Instance();
    if (!enemyController.IsAlive() || !player || !player->IsAlive()) return;
    // The draw does not know which target was lost, so the same one can come up again if it is
    // still a candidate.
    enemyController.AttackTarget(GetRandomTarget());
}

void EnemyTribeSpawnerController::OnPlayerRespawn(HPController& hpController) {
    std::vector<HPController*> targets{&hpController};
    PlayerSquadController& squad = PlayerSquadController::Instance();
    // The squad is revived before its members are read, so they can be healed and offered as
    // targets along with the player.
    squad.ReviveSquad();
    for (const auto& member : squad.GetSpawnedSquadMembers()) {
        if (!member) continue;
        HPController* hp = member->GetComponent<HPController>();
        if (!hp) continue;
        hp->HealFull();
        hp->RegenerateHP = false;
        targets.push_back(hp);
    }
    // Each enemy draws its own target, which spreads the attack. The list cannot be empty, since
    // it began with the revived player's health.
    for (const auto& enemy : livingEnemies)
        if (enemy) enemy->AttackTarget(engine::Random::Pick(targets));
}

engine::Routine EnemyTribeSpawnerController::ShowWin(engine::Ref<EnemyTribeSpawnerController> self) {
    co_await Wait::Seconds(0.5f);
    if (BossOverlayController* banners = BossOverlayController::Instance()) banners->ShowEnd();
    co_await Wait::Seconds(2.5f);
    if (!self) co_return;
    Database& db = Database::Instance();
    // Saved before the panel opens. The camp entrance builds its key with the same CompletedKey
    // and reads it in its Awake, so both sides must keep using that helper.
    db.SetData(EnemyTribeEntranceController::CompletedKey(self->tribeData.Id), true, true);
    // Kept until the camp hands it to the reward panel, so a stop before then loses nothing.
    db.SetData(UnpaidKey(self->tribeData.Id), true, true);
    if (SceneCache::Instance().ActiveEnemyTribe) SceneCache::Instance().ActiveEnemyTribe->IsWon = true;
    if (EnemyTribeWinPanel* panel = EnemyTribeWinPanel::Instance()) panel->Display();
}

void EnemyTribeSpawnerController::OnSceneUnloaded(engine::Scene scene) {
    // The Ref is empty if the opening did not get as far as subscribing or the player's health is
    // already gone; there is nothing to remove then.
    if (playerHp_) playerHp_->onReviveDelegate.Remove(this, &EnemyTribeSpawnerController::OnPlayerRespawn);
    playerHp_.Reset();
    MonoBehaviourSingleton::OnSceneUnloaded(scene);
}

STONECLAW_COMPONENT(EnemyTribeSpawnerController, FIELD(EnemySpawnPoints), FIELD(Waves),
                    FIELD(SpawnNextWaveWhenEnemiesReach));

} // namespace game
