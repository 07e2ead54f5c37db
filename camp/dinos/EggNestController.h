#pragma once
// A one-time offer standing in the camp: once its region is open its widget
// offers, while the player stands by, a dinosaur drawn by rarity for gems or a
// rewarded video. Paid and continued from the reward panel, the nest is saved as
// bought ("egg_next_purchased_" + the persistent id) and never comes back. A
// nest whose Id names no store row is refused: it logs and offers nothing.
#include <optional>
#include <string>

#include "core/data/AdventureRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class RegionController;
class UniqueID;

class EggNestController : public engine::ComponentT<EggNestController> {
public:
    static constexpr const char* kPurchasedPrefix = "egg_next_purchased_";
    /// Given instead of a dinosaur the player cannot receive any more.
    static constexpr const char* kReplaceMaxGacha = "bone_1";

    // ---- authored ----
    /// The store row of the offer (its rarity drops and gem price).
    std::string Id;
    /// Paid by a rewarded video rather than gems (read by the widget).
    bool IsRV = false;
    /// The region that must be open; none: always open.
    engine::Ref<game::RegionController> RegionController;

    // ---- run-time ----
    engine::Ref<game::UniqueID> UniqueID;

    /// The offer's store row; null for a nest refused for want of one.
    const game::StoreData* StoreData() const { return storeData_ ? &*storeData_ : nullptr; }
    bool IsPlayerNearby() const { return isPlayerNearby_; }
    /// No region, or the region is open.
    bool IsUnlocked() const;
    /// Whether a payment now would be granted: the nest has its row and no reward is under way.
    bool CanReward() const;
    /// Hands the nest's drawn dinosaurs to the reward panel (after the widget's payment);
    /// Continue saves the nest as bought and removes it. False when it cannot reward.
    bool Reward();
    /// The save key of this nest.
    std::string PurchasedKey() const;
    /// Whether the nest with that persistent id was bought.
    static bool IsPurchased(uint32_t uniqueId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnLevelUp();
    void AttachWidget();
    void OnRewardContinued();
    void Unsubscribe();

    std::optional<game::StoreData> storeData_;
    bool isPlayerNearby_ = false;
    bool subscribed_ = false;
    bool rewarding_ = false;
};

} // namespace game
