#pragma once
// A chest standing in the world. When the player walks into it (inside the
// healed land circle, a second after it appeared) it opens: it plays its
// triggers and sound and bursts its contents as produce that flies to the
// player's harvester. A one-time chest is remembered under "rewarded_" + its
// persistent id and never comes back. ChestRandomProduceController rolls its
// contents from the resources ready in the land circle when it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/RewardMap.h"
#include "core/ids/UniqueID.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/OrderedMap.h"
#include "world/player/KeptPlayerLookup.h"

namespace game {

class AutoDestroy;
class HarvesterController;
struct ItemData;

class ChestController : public engine::ComponentT<ChestController> {
public:
    static constexpr const char* kRewardedKeyPrefix = "rewarded_";
    /// Seconds between two produce items of a burst.
    static constexpr float kProduceInterval = 0.015f;

    // ---- authored ----
    /// Where the contents burst from (the chest itself when unset).
    engine::Ref<engine::GameObject> SpawnPivot;
    /// Contents added when the chest is created.
    std::vector<RewardMap> GuaranteedResources;
    /// Never comes back once rewarded (saved).
    bool RewardOneTime = false;
    /// The camera highlights the chest when the player walks in.
    bool HighlightOnTrigger = true;
    /// Destroyed after the burst.
    std::vector<engine::Ref<engine::GameObject>> DestroyWhenRewarded;
    /// Hidden at creation, shown when rewarded.
    std::vector<engine::Ref<engine::GameObject>> ActiveWhenRewarded;
    /// Receives the select and open triggers; enabled only inside the land circle.
    engine::Ref<engine::Animator> Animator;
    float OpenAnimDelay = 1.1f;
    std::string SelectAnimTrigger = "Select";
    std::string OpenAnimTrigger = "Open";
    /// Shown only while the chest stands inside the healed land circle.
    std::vector<engine::Ref<engine::GameObject>> ActiveWhenInCircle;

    // ---- run-time state ----
    /// The object's self-destruct component, restarted after opening.
    engine::Ref<game::AutoDestroy> AutoDestroy;
    /// Seconds since the scene was loaded, taken at creation.
    float timer = 0.0f;
    engine::Ref<game::UniqueID> UniqueID;
    /// Item id to number of produce items.
    engine::OrderedMap<std::string, int32_t> SpawnItems;

    bool Rewarded() const { return rewarded_; }
    /// The save key of this chest ("rewarded_" + its id).
    std::string RewardedKey() const;

    /// Opens the chest; the burst's length in seconds, 0 when it was already rewarded.
    virtual float Reward(bool highlight);
    /// Adds to the contents; a count of 0 or less is ignored.
    void AddReward(const std::string& itemId, int32_t count);
    const engine::OrderedMap<std::string, int32_t>& GetSpawnItems() const { return SpawnItems; }
    int32_t GetTotalRewardAmount() const;
    /// Schedules the index-th produce item of the burst.
    void SpawnProduce(engine::Ref<HarvesterController> harvesterController, int32_t index, const ItemData& itemData,
                      engine::Vector3 position);
    void SetInCircle(bool active);
    void OnCircleChange(float radius);
    /// The chest stands inside the healed circle (or there is none).
    bool IsInCircle() const { return inCircle_; }
    /// Whether the trigger would open it now for that body (the body is the player).
    bool CanOpenByTrigger() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerStay(engine::Collider& other) override;

    bool rewarded_ = false;
    /// Every body in the zone is asked for its player each fixed step.
    KeptPlayerLookup players_;

private:
    void OpenBurst(engine::Ref<HarvesterController> harvester);

    bool inCircle_ = true;
    bool subscribed_ = false;
};

/// A chest whose contents are rolled, when it opens, from the resources ready in the land circle.
class ChestRandomProduceController : public engine::ComponentT<ChestRandomProduceController, ChestController> {
public:
    float Reward(bool highlight) override;
    /// Adds the level's produce count shared out over the ready resource kinds.
    void RollContents();
};

} // namespace game
