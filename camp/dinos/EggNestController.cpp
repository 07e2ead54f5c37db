/*
 * Runs a camp nest that can be bought once. Awake removes a nest already bought or copies its
 * store row; Start then shows the widget, or waits for level-ups until the region is open. Reward
 * hands over the drawn dinosaurs, and OnRewardContinued records the purchase and destroys the
 * nest.
 */
#include "camp/dinos/EggNestController.h"

#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/regions/RegionController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

std::string EggNestController::PurchasedKey() const {
    // Id 7 gives "egg_next_purchased_7". IsPurchased builds the same text by itself, so the two
    // must change together.
    return kPurchasedPrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

bool EggNestController::IsPurchased(uint32_t uniqueId) {
    return Database::Instance().GetData(kPurchasedPrefix + std::to_string(uniqueId), false);
}

void EggNestController::Awake() {
    // Must come before PurchasedKey, which reads this reference and would otherwise end the key in
    // 0.
    UniqueID = GetComponent<game::UniqueID>();
    if (Database::Instance().GetData(PurchasedKey(), false)) {
        engine::Destroy(gameObject());
        return;
    }
    if (const game::StoreData* row = DataLoader::Instance().GetStoreData(Id)) {
        storeData_ = *row;
    } else {
        // Without its row the nest has nothing to draw from: it offers nothing rather than
        // take a payment it cannot reward.
        engine::Debug::LogError("Egg nest " + gameObject()->name() + ": no store row \"" + Id + "\"");
    }
}

void EggNestController::Start() {
    // Awake may have destroyed the nest or found no row; either way no widget appears and nothing
    // is subscribed.
    if (!IsAlive() || !storeData_) return;
    if (IsUnlocked()) {
        AttachWidget();
        return;
    }
    // An open region is noticed only at a level-up, when OnLevelUp asks IsUnlocked again.
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &EggNestController::OnLevelUp);
    subscribed_ = true;
}

void EggNestController::OnDestroy() { Unsubscribe(); }

void EggNestController::Unsubscribe() {
    // Reached from both OnLevelUp and OnDestroy; the flag makes the second call, or one on a nest
    // that never subscribed, do nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EggNestController::OnLevelUp);
}

void EggNestController::OnLevelUp() {
    if (!IsUnlocked()) return;
    // Stops listening once the region is open, so later level-ups don't attach the widget again.
    Unsubscribe();
    AttachWidget();
}

void EggNestController::AttachWidget() {
    if (auto* attacher = GetComponent<ContextUIAttacher>()) attacher->AttachContextUI();
}

bool EggNestController::IsUnlocked() const { return !RegionController || RegionController->IsUnlocked(); }

void EggNestController::OnTriggerEnter(engine::Collider& other) {
    // Other colliders entering the trigger are ignored, so only the player changes the flag.
    if (other.GetComponent<PlayerController>() != nullptr) isPlayerNearby_ = true;
}

void EggNestController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() != nullptr) isPlayerNearby_ = false;
}

// rewarding_ is not reset once set, so a nest rewards at most once in its lifetime. The widget can
// ask this before taking a payment.
bool EggNestController::CanReward() const { return IsAlive() && storeData_ && !rewarding_ && IsUnlocked(); }

bool EggNestController::Reward() {
    if (!CanReward()) {
        // Only a missing row is logged; a closed region or a reward under way is refused silently.
        if (IsAlive() && !storeData_)
            engine::Debug::LogError("Egg nest " + gameObject()->name() + ": no store row \"" + Id + "\" to reward");
        return false;
    }
    // Set before the panel is called, so a repeated call while the reward is showing is refused.
    rewarding_ = true;
    const std::vector<RewardMap> rewards = GameUtils::UnpackDinoRarityRewards(storeData_->rarityDrop);
    // The nest may be gone when the player continues; the Ref then gives null and the callback
    // does nothing.
    engine::Ref<EggNestController> self(this);
    auto onContinue = [self] {
        if (EggNestController* nest = self.Get()) nest->OnRewardContinued();
    };
    if (RewardPanelController* panel = RewardPanelController::Instance()) {
        RewardPayload payload;
        payload.replace_max_gacha = kReplaceMaxGacha;
        panel->Reward(rewards, false, onContinue, 0.0f, false, "default", payload);
    } else {
        // No reward panel in this scene: the dinosaurs are granted at once.
        for (const RewardMap& reward : rewards) DinoInventoryController::Instance().Add(reward.id, reward.amount);
        // Runs the same ending as the panel's Continue, so the nest is saved as bought and removed
        // here too.
        onContinue();
    }
    return true;
}

void EggNestController::OnRewardContinued() {
    // Written while the nest still exists, since the key needs its UniqueID; Awake reads it on the
    // next load and removes the nest.
    Database::Instance().SetData(PurchasedKey(), true, true);
    if (auto* attacher = GetComponent<ContextUIAttacher>()) attacher->DeattachContextUI();
    engine::Destroy(gameObject());
}

STONECLAW_COMPONENT(EggNestController, FIELD(Id), FIELD(IsRV), FIELD(RegionController));

} // namespace game
