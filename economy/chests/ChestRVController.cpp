/*
 * Fills a resource chest when it is created and hands the contents over once. Guaranteed amounts
 * and random draws add up in RewardItems, keyed by item id; Reward passes them to the reward
 * panel, counts the chest for the tasks and destroys it. The trigger handlers set playerActivated_
 * while the player stands in the zone and the chest may be taken.
 */
#include "economy/chests/ChestRVController.h"

#include <algorithm>
#include <vector>

#include "camp/tasks/TaskController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "economy/chests/RewardMapFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

void ChestRVController::Awake() {
    for (const RewardMap& r : GuaranteeResources) AddRewardItem(r.id, r.amount);
    AddDynamicResources();
}

// An empty chest goes on its first frame (the spawner drops none: it looks before the drop).
void ChestRVController::Start() {
    if (RewardItems.empty()) engine::Destroy(gameObject());
}

bool ChestRVController::CanGrant() const { return IsAlive() && !rewarded_ && Interactable; }

void ChestRVController::AddRewardItem(const std::string& itemId, int32_t count) {
    if (count <= 0) return;
    // Repeated ids add up instead of replacing each other: 5 and then 3 of one item make 8.
    RewardItems[itemId] += count;
}

int32_t ChestRVController::GetMeatAmount() {
    return std::max(GameConfig::Current().ChestRVMinResourceAmount,
                    PlayerStatSingleton::Instance().GetMeatMultiplier(2.0f));
}

void ChestRVController::AddDynamicResources() {
    if (!AddDyanmicResources) return;
    const int32_t level = PlayerLevelXPController::Instance().level();
    const DynamicRVData* row = DataLoader::Instance().GetDynamicRVData(level);
    if (row == nullptr || row->chestRVRewardCount <= 0 || row->dynamicChestResourceMap.empty()) return;
    const GameConfig& config = GameConfig::Current();
    std::vector<RewardMap> pool;
    for (const RewardMap& r : row->dynamicChestResourceMap)
        pool.emplace_back(r.id, std::max(r.amount, config.ChestRVMinResourceAmount));
    // Meat is one more entry in the pool, so it can be drawn or missed like the others.
    if (level >= config.UnlockPlayerUpgradeAt) pool.emplace_back("meat", GetMeatAmount());
    const bool paid = IsPaidHC();
    const int32_t draws = row->chestRVRewardCount * (paid ? 2 : 1);
    // Each pool entry is drawn at most once, as the pick leaves the pool. With a row count of 2
    // and five entries, a paid gem chest draws 4 and turns an amount of 10 into 40; with three
    // entries it stops after 3.
    for (int32_t i = 0; i < draws && !pool.empty(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        AddRewardItem(pool[static_cast<size_t>(pick)].id, pool[static_cast<size_t>(pick)].amount * (paid ? 4 : 1));
        pool.erase(pool.begin() + pick);
    }
    if (paid) {
        AddRewardItem("bone_0", 20);
        AddRewardItem("bone_1", 1);
    }
}

void ChestRVController::RerollDynamicResources() {
    // IsFree and IsHC may have changed since Awake drew, so the earlier draw is dropped rather
    // than added to. With AddDyanmicResources off the chest ends up empty.
    RewardItems.clear();
    AddDynamicResources();
}

void ChestRVController::Reward(bool paid) {
    if (rewarded_ || !IsAlive()) return;
    // Set before the panel is called, so a second call cannot give the contents twice.
    rewarded_ = true;
    if (!RewardItems.empty()) {
        std::vector<RewardMap> contents;
        for (const auto& entry : RewardItems) contents.emplace_back(entry.first, entry.second);
        const bool canDouble = !IsPaidHC();
        if (paid) {
            // Saved with the gems just taken, so a kill before Continue shows it again.
            RewardPanelController::RewardPaid(contents, canDouble, nullptr, 0.0f, true, "default");
        } else if (RewardPanelController* panel = RewardPanelController::Instance()) {
            panel->Reward(contents, canDouble, nullptr, 0.0f, true, "default");
        }
    }
    TaskController::Instance().Track(TaskType::OpenChest, 1, std::nullopt);
    engine::Destroy(gameObject());
}

void ChestRVController::OnTriggerStay(engine::Collider& other) {
    if (!rewarded_ && Interactable && players_.Of(other) != nullptr) playerActivated_ = true;
}

void ChestRVController::OnTriggerExit(engine::Collider& other) {
    if (!rewarded_ && other.GetComponent<PlayerController>() != nullptr) playerActivated_ = false;
}

STONECLAW_COMPONENT(ChestRVController, FIELD(GuaranteeResources), FIELD(IsFree), FIELD(IsHC),
                    FIELD(AddDyanmicResources), FIELD(Interactable));

} // namespace game
