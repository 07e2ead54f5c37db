/*
 * Keeps the saved state behind boss fights: progress, pending rewards and the ticket stamp live in
 * Database, tickets in the inventory. Initialize must run first, since it builds the in-memory
 * records that progress calls look up. Damage flows through ProgressOngoingBoss, which stores it
 * and, on the completing call, lists the reward as pending; CollectBossReward later takes it off
 * that list and opens the panel. Ticket regeneration is not a running timer but is worked out from
 * the saved stamp whenever RefreshTicketRegenTime is called.
 */
#include "modes/boss/BossController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/scene/SceneCache.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/panels/DialogPanelController.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kFadeDelay = 2.0f;

int32_t MaxTickets() { return GameConfig::Current().BossTicketMaxAmount; }
int32_t RegenPeriod() { return GameConfig::Current().BossTicketRegenTime; }

engine::DateTime TicketStamp() {
    // With no saved stamp the current time stands in, so no time counts as elapsed.
    return Database::Instance().GetData(BossController::kTicketTimeKey, engine::Clock::Now());
}

/// Whole seconds from `from` to `to`, truncated toward zero.
int64_t WholeSeconds(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<int64_t>(std::trunc((to - from).TotalSeconds()));
}

std::shared_ptr<std::vector<std::string>> PendingList() {
    auto list = Database::Instance().GetData(BossController::kPendingRewardsKey,
                                             std::make_shared<std::vector<std::string>>());
    // A null saved value is replaced too, because callers dereference the result without a test.
    return list ? list : std::make_shared<std::vector<std::string>>();
}

/// The boss template's health and damage components (null when it cannot be built).
engine::GameObject* BossTemplate(const BossWaveDinoSpawnData& entry) {
    if (PrefabConfig::FindPrefab(entry.Prefab) == nullptr) return nullptr;
    return PrefabConfig::GetPrefabTemplate(entry.Prefab);
}
} // namespace

const BossWaveData* BossController::BossWave(std::string_view id) {
    const BossData* boss = DataLoader::Instance().GetBossData(id);
    if (boss == nullptr || boss->Waves.empty()) return nullptr;
    return &boss->Waves.back();
}

const BossWaveDinoSpawnData* BossController::BossEntry(std::string_view id) {
    const BossWaveData* wave = BossWave(id);
    if (wave == nullptr || wave->Dinos.empty()) return nullptr;
    return &wave->Dinos.back();
}

void BossController::ApplyCorruptedMaterial(engine::GameObject& object) {
    const std::string& material = GameConfig::Current().DinoCorruptedMaterial;
    if (material.empty()) return;
    // One material is created and shared by all the skins; an empty configured name leaves the
    // object's look unchanged. The search includes inactive children.
    auto shared = std::make_shared<engine::Material>(material);
    for (auto* skin : object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) skin->SetSharedMaterial(shared);
}

void BossController::Initialize() {
    Database& db = Database::Instance();
    // The saved flag limits the full starting stock to one grant, even after the player has spent
    // every ticket.
    if (!db.GetData(kFirstTimeTicketKey, false)) {
        InventoryController::Instance().AddItem(kTicketItem, MaxTickets());
        db.SetData(kFirstTimeTicketKey, true, true);
    }
    RefreshTicketRegenTime();
    for (const auto& [id, boss] : DataLoader::Instance().BossData) {
        auto record = db.GetData<std::shared_ptr<OngoingBossData>>(kOngoingPrefix + id, nullptr);
        if (!record) record = std::make_shared<OngoingBossData>();
        record->Progress = std::max(record->Progress, 0);
        // The total is not among the saved fields, so it is worked out again on each start and
        // follows changes in the boss data. Saved progress is kept and only raised to 0 if
        // negative.
        record->TotalProgress = GetBossTotalProgress(id);
        ongoingBossData[id] = record;
    }
}

namespace {
/// The boss's scaled health and damage (the template's, times the entry's factors, rounded);
/// false for an unknown boss or a template without them.
bool BossStats(std::string_view id, int32_t& health, int32_t& damage) {
    const BossWaveDinoSpawnData* entry = BossController::BossEntry(id);
    engine::GameObject* prefab = entry != nullptr ? BossTemplate(*entry) : nullptr;
    const HPController* hp = prefab != nullptr ? prefab->GetComponent<HPController>() : nullptr;
    if (hp == nullptr) return false;
    // A template with 200 health and a factor of 1.5 gives 300.
    health = engine::Mathf::RoundToInt(entry->HpMult * static_cast<float>(hp->HP));
    const NPCEnemyController* enemy = prefab->GetComponent<NPCEnemyController>();
    // A damage of -1 marks a template without an NPCEnemyController. The health stays usable for
    // progress, while GetBossPowerValue reports -1.
    damage = enemy != nullptr ? engine::Mathf::RoundToInt(entry->DmgMult * static_cast<float>(enemy->Damage)) : -1;
    return true;
}
} // namespace

int32_t BossController::GetBossTotalProgress(std::string_view id) const {
    int32_t health = 0, damage = 0;
    return BossStats(id, health, damage) ? health : -1;
}

int32_t BossController::GetBossPowerValue(std::string_view id) const {
    int32_t health = 0, damage = 0;
    if (!BossStats(id, health, damage) || damage < 0) return -1;
    return GameUtils::StatToPower(PlayerStat::Hp, static_cast<float>(health)) +
           GameUtils::StatToPower(PlayerStat::Damage, static_cast<float>(damage));
}

std::shared_ptr<OngoingBossData> BossController::GetOngoingBossData(std::string_view id) const {
    auto it = ongoingBossData.find(id);
    // Only ids present in the boss data at Initialize have a record; any other id gives null,
    // which callers must handle.
    return it != ongoingBossData.end() ? it->second : nullptr;
}

bool BossController::IsCompleted(std::string_view id) const {
    auto record = GetOngoingBossData(id);
    // A boss whose template gives no health (-1) is broken content, never beaten at once.
    return record && record->TotalProgress > 0 && record->Progress >= record->TotalProgress;
}

void BossController::ProgressOngoingBoss(const std::string& id, int32_t progress) {
    auto record = GetOngoingBossData(id);
    if (!record || IsCompleted(id)) return;
    // Adding in 64 bits avoids overflow before the cap at the largest int32. Negative progress
    // counts as 0, so damage already dealt is never taken back.
    const int64_t sum = static_cast<int64_t>(record->Progress) + std::max(progress, 0);
    record->Progress = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    Database& db = Database::Instance();
    db.SetData(kOngoingPrefix + id, record, true);
    // Completed bosses return at the top, so what follows runs only on the call that crosses the
    // total.
    if (!IsCompleted(id)) return;
    auto pending = PendingList();
    // An id is listed at most once, so one win cannot queue two rewards.
    if (std::find(pending->begin(), pending->end(), id) == pending->end()) pending->push_back(id);
    db.SetData(kPendingRewardsKey, pending, true);
    TaskController::Instance().Track(TaskType::Boss, 1, std::nullopt);
}

bool BossController::IsRewardPending(std::string_view id) const {
    auto pending = PendingList();
    return std::find(pending->begin(), pending->end(), id) != pending->end();
}

// Returns a copy, so a caller can loop over it while CollectBossReward erases ids from the stored
// list.
std::vector<std::string> BossController::PendingRewards() const { return *PendingList(); }

void BossController::CollectBossReward(const std::string& id) {
    // A beaten boss stays completed, so completion alone would pay on every call. Being on the
    // pending list is what limits it to once.
    if (!CanCollectBossReward(id) || !IsRewardPending(id)) return;
    const BossWaveData* wave = BossWave(id);
    // Checked before the list is touched, so a reward that cannot be looked up stays pending.
    if (wave == nullptr) return;
    auto pending = PendingList();
    std::erase(*pending, id);
    Database::Instance().SetData(kPendingRewardsKey, pending, true);
    // The panel's paid form saves the rolled rewards as its own pending record in the same
    // forced save that drops ours: a run ended on the panel shows them again, paid once.
    RewardPanelController::RewardPaid(GameUtils::UnpackDinoRarityRewards(wave->Reward), false,
                                      [] {
                                          if (DialogPanelController* dialog = DialogPanelController::Instance())
                                              dialog->PlayDialog(kCompleteDialog);
                                      },
                                      0.0f, true, "default");
}

void BossController::LoadBossScene(const std::string& id) {
    // The id is captured by value because the fade may call this after the caller's string is
    // gone.
    auto covered = [id] {
        SceneCache::Instance().ActiveBoss = std::make_shared<ActiveBossData>();
        SceneCache::Instance().ActiveBoss->Id = id;
        engine::SceneManager::LoadScene(kBossScene);
    };
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, kFadeSeconds, kFadeDelay);
    } else {
        // Without a loading screen there is nothing to wait for, so the scene loads at once.
        covered();
    }
}

int32_t BossController::GetTicketAmounts() const { return InventoryController::Instance().GetAmount(kTicketItem); }

// A stock above the maximum also counts as full.
bool BossController::IsMaxTicket() const { return GetTicketAmounts() >= MaxTickets(); }

int32_t BossController::GetNextTicketRegenTime() const {
    if (IsMaxTicket()) return kNoRegen;
    const int64_t left = RegenPeriod() - WholeSeconds(TicketStamp(), engine::Clock::Now());
    // With a period of 600 and a stamp 100 seconds old, 500 remain. An overdue ticket gives 0, not
    // a negative time.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kNoRegen));
}

void BossController::RefreshTicketRegenTime() {
    // A full stock gains nothing and leaves the stamp alone; ConsumeTicket sets a new one when the
    // stock is next spent from.
    if (IsMaxTicket()) return;
    const int32_t period = RegenPeriod();
    // A period of zero or less means no regeneration, and stopping here keeps the division below
    // from dividing by zero.
    if (period <= 0) return;
    const engine::DateTime last = TicketStamp();
    const int64_t s = WholeSeconds(last, engine::Clock::Now());
    // A spend from a full stock stamps one period ahead: up to that, nothing has regenerated.
    // Further ahead (the device clock moved back) counts by its distance.
    if (s < 0 && -s <= period) return;
    const int64_t a = std::llabs(s);
    int64_t n = static_cast<int64_t>(static_cast<float>(a) / static_cast<float>(period));
    // Capped because more than a full stock can never be credited, however long the absence.
    n = std::min<int64_t>(n, MaxTickets());
    if (n <= 0) return;
    for (int64_t i = 0; i < n; ++i) {
        if (IsMaxTicket()) break;
        InventoryController::Instance().AddItem(kTicketItem, 1);
    }
    // The stamp moves by whole periods instead of jumping to now, which keeps the remainder: with
    // period 600 and 1500 seconds elapsed, two tickets are credited, the stamp moves 1200 and 300
    // seconds count towards the next.
    Database::Instance().SetData(kTicketTimeKey, last.AddSeconds(static_cast<double>(n * period)), true);
}

void BossController::ConsumeTicket() {
    if (!HasTicket()) return;
    // Tested before the ticket is removed, while the stock still shows as full. Below the maximum
    // the stamp stays, so time already gathered towards the next ticket is not lost.
    if (IsMaxTicket())
        Database::Instance().SetData(kTicketTimeKey, engine::Clock::Now().AddSeconds(RegenPeriod()), true);
    InventoryController::Instance().RemoveItems(kTicketItem, 1);
}

} // namespace game
