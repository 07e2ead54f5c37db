#include "modes/boss/BossSpawnerController.h"

#include <algorithm>

#include "camp/dinos/EliteDinoController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/boss/BossController.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/boss/BossWinPanelController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
constexpr const char* kBossWidget = "hp_elite_context_ui";

bool Busy() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return SceneCache::Instance().IsAnyPanelOpen() || (highlight != nullptr && highlight->IsAnimating());
}

std::vector<SquadMemberAIController*> PresentSquad() {
    std::vector<SquadMemberAIController*> out;
    if (!PlayerSquadController::HasInstance()) return out;
    for (const auto& member : PlayerSquadController::Instance().GetSpawnedSquadMembers())
        if (member) out.push_back(member.Get());
    return out;
}
} // namespace

const BossData* BossSpawnerController::Boss() const { return DataLoader::Instance().GetBossData(CurrentBoss); }

int32_t BossSpawnerController::WaveCount() const {
    const BossData* boss = Boss();
    return boss != nullptr ? static_cast<int32_t>(boss->Waves.size()) : 0;
}

std::vector<NPCEnemyController*> BossSpawnerController::LivingDinos() const {
    std::vector<NPCEnemyController*> out;
    for (const auto& dino : livingDinos)
        if (dino) out.push_back(dino.Get());
    return out;
}

void BossSpawnerController::AwakeSingleton() {
    MonoBehaviourSingleton<BossSpawnerController>::AwakeSingleton();
    SceneCache& cache = SceneCache::Instance();
    if (!cache.ActiveBoss) {
        cache.ActiveBoss = std::make_shared<ActiveBossData>();
        cache.ActiveBoss->Id = kDefaultBoss;
    }
    CurrentBoss = cache.ActiveBoss->Id;
    CurrentWave = 0;
    BossController::ForceInitialize();
}

void BossSpawnerController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine BossSpawnerController::StartRoutine() {
    if (BossOverlayController* overlay = BossOverlayController::Instance()) overlay->ShowStart();
    co_await engine::Wait::Seconds(kStartSeconds);
    StartCoroutine(SpawnNextWave());
    if (PlayerController* player = PlayerController::Instance()) {
        if (HPController* hp = player->HPController()) {
            hp->RegenerateHP = false;
            hp->onReviveDelegate.Add(this, &BossSpawnerController::OnPlayerRespawn);
            playerHp_ = hp;
        }
    }
    for (SquadMemberAIController* member : PresentSquad())
        if (HPController* hp = member->GetHPController()) hp->RegenerateHP = false;
}

engine::Routine BossSpawnerController::SpawnNextWave() {
    co_await GiveWaveReward();
    const BossData* boss = Boss();
    if (boss == nullptr || CurrentWave >= WaveCount()) {
        co_await ShowWin();
        co_return;
    }
    const int32_t waves = WaveCount();
    const std::vector<BossWaveDinoSpawnData> entries = boss->Waves[static_cast<size_t>(CurrentWave)].Dinos;
    const bool bossWave = CurrentWave == waves - 1;
    if (BossOverlayController* overlay = BossOverlayController::Instance()) overlay->ShowWave(CurrentWave, waves);
    co_await engine::Wait::NextFrame();
    while (Busy()) co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    while (Busy()) co_await engine::Wait::NextFrame();
    co_await SpawnDinos(entries, bossWave);
}

engine::Routine BossSpawnerController::GiveWaveReward() {
    const BossData* boss = Boss();
    if (boss == nullptr || CurrentWave <= 0 || CurrentWave >= WaveCount()) co_return;
    const int32_t cleared = CurrentWave - 1;
    const std::vector<RewardMap> rewards = boss->Waves[static_cast<size_t>(cleared)].Reward;
    if (rewards.empty()) co_return;
    if (BossOverlayController* overlay = BossOverlayController::Instance()) overlay->ShowWaveEnd(cleared);
    for (const RewardMap& reward : rewards)
        if (DataLoader::Instance().GetItemData(reward.id) != nullptr)
            InventoryController::Instance().AddItem(reward.id, reward.amount);
    co_await engine::Wait::Seconds(kWaveRewardSeconds);
}

engine::Routine BossSpawnerController::SpawnDinos(std::vector<BossWaveDinoSpawnData> entries, bool bossWave) {
    for (size_t i = 0; i < entries.size(); ++i) {
        while (Busy()) co_await engine::Wait::NextFrame();
        co_await Spawn(entries[i], bossWave, bossWave && i + 1 == entries.size());
        if (!bossWave) co_await engine::Wait::Seconds(kEntryPause);
    }
}

engine::Vector3 BossSpawnerController::PickDinoPlace(const engine::Vector3& player) const {
    std::vector<engine::Vector3> points;
    for (const auto& point : DinoSpawnPoints)
        if (point) points.push_back(point->position());
    if (points.empty()) return engine::Vector3::zero();
    std::stable_sort(points.begin(), points.end(), [&](const engine::Vector3& a, const engine::Vector3& b) {
        return (a - player).sqrMagnitude() > (b - player).sqrMagnitude();
    });
    const int half = static_cast<int>(points.size()) / 2;
    const engine::Vector3 p = points[static_cast<size_t>(half > 0 ? engine::Random::Range(0, half) : 0)];
    engine::Vector3 u = p.normalized();
    const float rx = engine::Random::Range(-2.0f, 2.0f);
    const float rz = engine::Random::Range(-2.0f, 2.0f);
    u = (u + engine::Vector3(rx, 0.0f, rz)).normalized();
    const float distance = p.magnitude();
    return {u.x * distance, 0.0f, u.z * distance};
}

engine::Routine BossSpawnerController::Spawn(BossWaveDinoSpawnData entry, bool bossWave, bool isBoss) {
    const std::string* prefab = PrefabConfig::FindPrefab(entry.Prefab);
    for (int32_t n = 0; n < entry.Count; ++n) {
        co_await engine::Wait::Seconds(engine::Random::Range(0.2f, 0.4f));
        if (prefab == nullptr) continue;
        engine::Vector3 place;
        engine::Transform* point = nullptr;
        if (bossWave) {
            std::vector<engine::Transform*> points;
            for (const auto& p : BossSpawnPoints)
                if (p) points.push_back(p.Get());
            if (!points.empty()) {
                point = points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
                place = {point->position().x, 0.0f, point->position().z};
            }
        } else {
            const PlayerController* player = PlayerController::Instance();
            place = PickDinoPlace(player != nullptr ? player->transform()->position() : engine::Vector3::zero());
            for (const auto& p : DinoSpawnPoints)
                if (p) point = p.Get();
        }
        engine::GameObject* dino =
            engine::Prefabs::Instantiate(*prefab, place, engine::Quaternion::identity(), transform());
        auto* enemy = dino != nullptr ? dino->GetComponent<NPCEnemyController>() : nullptr;
        HPController* hp = dino != nullptr ? dino->GetComponent<HPController>() : nullptr;
        if (enemy == nullptr || hp == nullptr) {
            engine::Debug::LogError("boss fight: the template \"" + entry.Prefab + "\" makes no enemy");
            if (dino != nullptr) engine::Destroy(dino);
            continue;
        }
        enemy->ScalePowerSeparately(entry.HpMult, entry.DmgMult);
        if (point != nullptr && point->parent() != nullptr && point->parent() != transform())
            dino->transform()->SetParent(point->parent(), false);
        HPController* target = GetRandomTarget();
        const PlayerController* player = PlayerController::Instance();
        if (bossWave && target != nullptr) {
            dino->transform()->LookAt(target->transform()->position());
        } else if (player != nullptr) {
            dino->transform()->LookAt(player->transform()->position());
        }
        hp->onDeathDelegate.Add(this, &BossSpawnerController::OnDinoDeath);
        enemy->onTargetLost.Add(this, &BossSpawnerController::OnDinoTargetLost);
        hp->RegenerateHP = false;
        if (target != nullptr) enemy->AttackTarget(target);
        BossController::ApplyCorruptedMaterial(*dino);
        if (isBoss) {
            auto record = BossController::Instance().GetOngoingBossData(CurrentBoss);
            hp->Hit(record ? record->Progress : 0, nullptr);
            hp->onBeingHit.Add(this, &BossSpawnerController::OnBossHit);
            dino->AddComponent<EliteDinoController>()->Setup("boss", -1.0f, false);
            if (auto* attacher = dino->GetComponent<ContextUIAttacher>()) {
                attacher->DeattachContextUI();
                attacher->ContextUIId = kBossWidget;
                attacher->AttachContextUI();
            }
            if (CameraHighlightController* highlight = CameraHighlightController::Instance())
                highlight->Highlight(dino, 1.0f);
            boss_ = enemy;
        }
        livingDinos.emplace_back(enemy);
    }
}

engine::Routine BossSpawnerController::ShowWin() {
    co_await engine::Wait::Seconds(kEndSeconds);
    if (BossOverlayController* overlay = BossOverlayController::Instance()) overlay->ShowEnd();
    co_await engine::Wait::Seconds(kEndSeconds);
    if (BossController::Instance().CanCollectBossReward(CurrentBoss))
        if (BossWinPanelController* panel = BossWinPanelController::Instance()) panel->Display();
}

HPController* BossSpawnerController::GetRandomTarget() const {
    std::vector<HPController*> targets;
    if (PlayerController* player = PlayerController::Instance())
        if (HPController* hp = player->HPController()) targets.push_back(hp);
    for (SquadMemberAIController* member : PresentSquad()) {
        HPController* hp = member->GetHPController();
        if (hp != nullptr && !hp->IsDead()) targets.push_back(hp);
    }
    if (targets.empty()) return nullptr;
    return targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
}

void BossSpawnerController::OnDinoDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy) {
    (void)killer;
    // A dinosaur destroyed while alive (the scene going) is no kill and no boss progress.
    if (fromDestroy) return;
    auto* enemy = hpController.GetComponent<NPCEnemyController>();
    std::erase_if(livingDinos, [enemy](const engine::Ref<NPCEnemyController>& d) { return !d || d.Get() == enemy; });
    ++CurrentWaveKills;
    if (hpController.GetComponent<EliteDinoController>() != nullptr) {
        BossController& bosses = BossController::Instance();
        if (auto record = bosses.GetOngoingBossData(CurrentBoss))
            bosses.ProgressOngoingBoss(CurrentBoss, record->TotalProgress - record->Progress);
    }
    const BossData* boss = Boss();
    if (boss == nullptr || CurrentWave >= WaveCount()) return;
    if (CurrentWaveKills < boss->Waves[static_cast<size_t>(CurrentWave)].DinoCount) return;
    CurrentWaveKills = 0;
    ++CurrentWave;
    StartCoroutine(SpawnNextWave());
}

void BossSpawnerController::OnBossHit(HPController& hpController, int32_t damage, engine::GameObject* source) {
    (void)hpController;
    (void)source;
    BossController::Instance().ProgressOngoingBoss(CurrentBoss, damage);
}

void BossSpawnerController::OnDinoTargetLost(NPCEnemyController& enemy) {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || player->HPController() == nullptr || player->HPController()->IsDead()) return;
    if (HPController* target = GetRandomTarget()) enemy.AttackTarget(target);
}

void BossSpawnerController::OnPlayerRespawn(HPController& hpController) {
    std::vector<HPController*> targets{&hpController};
    PlayerSquadController::Instance().ReviveSquad();
    for (SquadMemberAIController* member : PresentSquad()) {
        HPController* hp = member->GetHPController();
        if (hp == nullptr) continue;
        hp->HealFull();
        hp->RegenerateHP = false;
        targets.push_back(hp);
    }
    for (NPCEnemyController* enemy : LivingDinos())
        enemy->AttackTarget(targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))]);
}

void BossSpawnerController::OnSceneUnloaded(engine::Scene scene) {
    if (playerHp_) playerHp_->onReviveDelegate.Remove(this, &BossSpawnerController::OnPlayerRespawn);
    MonoBehaviourSingleton<BossSpawnerController>::OnSceneUnloaded(scene);
}

STONECLAW_COMPONENT(BossSpawnerController, FIELD(DinoSpawnPoints), FIELD(BossSpawnPoints));

} // namespace game
