#pragma once
// The trigger zone in front of a building (or any order controller) where the
// player stands to hand over carried items. After an activation delay it takes
// items from the player's harvester line by line into the order, faster the
// longer the player stays, flies a copy of each delivered item into the box,
// shows an activation gauge and prices a gem skip of the rest of the order.
#include <cstdint>
#include <string>
#include <vector>

#include "camp/orders/OrderController.h"
#include "core/ProcessLocal.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "world/player/KeptPlayerLookup.h"

namespace game {

class ContextUIAttacher;
class GameConfig;
class HarvesterController;
class PlayerController;

class OrderBox : public engine::ComponentT<OrderBox> {
public:
    /// Items delivered per step as a share of what a line still needs (1 below 50).
    static constexpr int32_t kBatchDivisor = 25;
    /// Seconds each delivery takes off the wait before the next one.
    static constexpr float kSpeedUpPerDelivery = 0.001f;
    /// Seconds of the flight of a delivered item into the box.
    static constexpr float kCollectionFlightSeconds = 0.75f;

    // ---- authored ----
    /// Pay first with what the player holds most of.
    bool SinkBasedOnWalletSurplus = false;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::GameObject> FillContainer;
    engine::Ref<engine::GameObject> ConstructionContainer;  // may be absent
    engine::Ref<engine::GameObject> OrderLevelContainer;
    engine::Ref<engine::GameObject> HighlightContainer;  // may be absent
    /// Title, unlock level and level labels.
    engine::Ref<engine::Text> OrderName;
    engine::Ref<engine::Text> OrderUnlockLevel;
    engine::Ref<engine::Text> OrderLevel;

    // ---- run-time state ----
    /// The order this box feeds.
    engine::Ref<game::OrderController> OrderController;
    /// Seconds the player has stood in the zone.
    float currentSinkResourceActivationDelay = 0.0f;
    /// Seconds since the last delivery step.
    float currentSinkResourceAddStackDelay = 0.0f;
    /// Time since scene load of the last delivery sound.
    float vibrationDelay = 0.0f;
    /// Deliveries since the player entered.
    int32_t count = 0;
    /// Found on the same object on first use.
    engine::Ref<game::ContextUIAttacher> ContextUIAttacher;
    /// The builder perk was active when the player entered.
    bool IsBuilderBossPerkActive = false;

    /// Called by the building at its creation.
    void Init(game::OrderController& controller);
    void OnHighlightStateChange(game::OrderController& controller);
    /// Labels and containers from the controller's state.
    virtual void Refresh();
    /// Attaches the box's world widget.
    void ShowContextUI();
    /// Standing time over the activation delay, 0..1.
    float GetActivationPerc() const;
    /// The gauge over the box (driven by its widget each frame).
    void UpdateFillContainer();
    /// The gem price of finishing the order at once.
    int32_t GetHCSkipPrice() const;
    /// Restarts the activation wait.
    void ResetDelayTimer();

    /// One delivery step from `harvester` by the box's rule; true when items were delivered.
    bool Sink(HarvesterController& harvester);
    /// Flies a copy of the item from `from` into the box.
    void AnimateCollection(const std::string& id, const engine::Transform& from);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    bool SinkAllowed(const PlayerController& player) const;
    bool IsPlayer(const engine::Collider& other) { return players_.Of(other) != nullptr; }
    /// Walks `lines` lines, at the indexes into the order that `lineOrder` lists or, when it is
    /// null, in list order, and delivers to the first it can.
    bool SinkLines(HarvesterController& harvester, size_t lines, const size_t* lineOrder);
    std::vector<size_t> SurplusLineOrder(const HarvesterController& harvester) const;
    std::vector<size_t> ListLineOrder() const;
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    const GameConfig* gameConfig_ = nullptr;
    /// Every body in the zone is asked for its player each fixed step.
    KeptPlayerLookup players_;
};

/// The camp's main building box; the last one created is the instance.
class CampBuildingOrderBox : public engine::ComponentT<CampBuildingOrderBox, OrderBox> {
public:
    static CampBuildingOrderBox* Instance() { return instance_->Get(); }

protected:
    void Awake() override { *instance_ = this; }

private:
    static inline ProcessLocal<engine::Ref<CampBuildingOrderBox>> instance_{"CampBuildingOrderBox::Instance"};
};

} // namespace game
