#pragma once
// A chest dropped by the chest spawner that holds resources rolled from the
// level's video-chest row. Its widget takes one payment (free, a rewarded
// video or gems) and then calls Reward, which hands the contents to the
// reward panel. A gem chest holds four times as much, twice as many kinds and
// bones on top.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/RewardMap.h"
#include "engine/object/ComponentT.h"
#include "engine/util/OrderedMap.h"
#include "world/player/KeptPlayerLookup.h"

namespace game {

class ChestRVController : public engine::ComponentT<ChestRVController> {
public:
    // ---- authored ----
    /// Contents added when the chest is created.
    std::vector<RewardMap> GuaranteeResources;
    /// Taken for free.
    bool IsFree = false;
    /// Costs gems (when not free) and holds more.
    bool IsHC = false;
    /// Roll resources from the level's video-chest row.
    bool AddDyanmicResources = true;
    /// The player may take it; false while it drops.
    bool Interactable = true;

    bool IsPlayerActivated() const { return playerActivated_; }
    bool Rewarded() const { return rewarded_; }
    /// A gem chest that is not free: four times the amounts, twice the draws, bones on top.
    bool IsPaidHC() const { return IsHC && !IsFree; }
    /// Whether a payment may still be taken for it (it stands and has not been taken).
    bool CanGrant() const;

    /// Gives the contents through the reward panel (its paid form when gems paid for it) and
    /// goes; nothing when already taken.
    void Reward(bool paid = false);
    /// Adds to the contents; a count of 0 or less is ignored.
    void AddRewardItem(const std::string& itemId, int32_t count);
    const engine::OrderedMap<std::string, int32_t>& GetRewardItems() const { return RewardItems; }
    /// Draws the level's resources into the contents (see the class comment).
    void AddDynamicResources();
    /// Empties the contents (guaranteed ones too) and draws again.
    void RerollDynamicResources();
    /// The larger of ChestRVMinResourceAmount and the level's meat multiplier applied to 2.
    static int32_t GetMeatAmount();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::OrderedMap<std::string, int32_t> RewardItems;
    bool playerActivated_ = false;
    bool rewarded_ = false;
    /// Every body in the zone is asked for its player each fixed step.
    KeptPlayerLookup players_;
};

} // namespace game
