#pragma once
// The box beside a harvest building where workers stack what they carry: it
// counts items up to its capacity and shows them as a grid of objects (rows,
// then columns, then floors). It keeps producing while the game is away
// (offline collection) and hands its whole content to the player standing in
// its trigger zone. The counts are saved under "stacked_c_" and the moment it
// last stopped counting offline time under "stacked_t_", each followed by the
// persistent id (its own object's, else its building's).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/CampRecords.h"
#include "core/ids/UniqueID.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/util/OrderedMap.h"

namespace game {

class ContextUIAttacher;

class StackBox : public engine::ComponentT<StackBox> {
public:
    using Counts = engine::OrderedMap<std::string, int32_t>;
    static constexpr const char* kCountsKeyPrefix = "stacked_c_";
    static constexpr const char* kTimeKeyPrefix = "stacked_t_";
    /// Seconds of the move of a placed item into its cell.
    static constexpr float kPlaceSeconds = 0.4f;
    /// Seconds of an item's flight to the collector.
    static constexpr float kCollectSeconds = 0.3f;

    // ---- authored ----
    /// Capacity in items (set by the owning building).
    int32_t MaxSize = 10;
    /// Item produced while away; empty disables offline collection.
    std::string OfflineCollectProduceId;
    /// Items per offline interval (the building's active worker count).
    int32_t OfflineEarningsMult = 1;
    /// Parent and origin of the pile (the box itself when absent).
    engine::Ref<engine::GameObject> StackStartPivot;
    /// Where the building's workers queue when idle.
    engine::Ref<engine::GameObject> WorkerIdlePivot;
    int32_t MaxRows = 5;
    int32_t MaxColumns = 5;
    int32_t MaxFloor = 2;
    float RowSize = 1.0f;
    float ColumnSize = 1.0f;
    float FloorSize = 1.0f;
    engine::Ref<game::UniqueID> UniqueID;

    // ---- run-time state ----
    std::shared_ptr<Counts> collectedHarvestProduce = std::make_shared<Counts>();
    std::vector<engine::Ref<engine::GameObject>> stacked3dObjects;
    int32_t row = 0;
    int32_t column = 0;
    int32_t floor = 0;
    bool enableOfflineCollect = true;
    /// Level time of the last haptic tap (or of the player's entry).
    float vibrationDelay = 0.0f;
    engine::Ref<game::ContextUIAttacher> ContextUIAttacher;

    /// Items held, 0..MaxSize.
    int32_t CurrentStack() const { return currentStack_; }
    bool IsMax() const { return currentStack_ >= MaxSize; }
    bool IsMaxFloor() const { return floor >= MaxFloor; }
    /// Counts `amount` of an item while there is room, and saves the counts.
    void AddStack(int32_t amount, const std::string& produceId);
    /// Places a carried object (may be null) in the next cell, then counts one item.
    void Add3DStack(engine::GameObject* object, const std::string& produceId, bool animate);
    /// Makes the item's produce object (stripped of its behaviour and body), places it, counts it.
    void Add3DStack(const ItemData& itemData);
    /// Empties the box (without saving); destroys the objects when asked.
    void Cleanup(bool destroy3DStack);
    /// The capacity the owning building sets; the saved items are restored once it is known.
    void SetMaxSize(int32_t maxSize);
    /// Restores the saved items (once), up to MaxSize, saving what it keeps.
    void LoadSavedStacks();
    /// Adds what the box produced while away and saves the time (see the README).
    void LoadOfflineCollectProduce();
    void SetOfflineCollect(bool enable) { enableOfflineCollect = enable; }
    /// Attaches (true) or detaches the box's widget through its attacher.
    void SetContextUI(bool active);
    void SaveStackedItems();
    Counts GetSavedStackedItems();
    void SaveStackTime();
    /// Seconds since the saved time (0 when none).
    float GetSaveStackElapseTime();
    /// The visible items fly to the collector and are destroyed on arrival.
    void Animate3dStackCollection(engine::Transform* collector);
    /// Hands everything to the player's harvester; false when nothing moved.
    bool CollectBy(engine::GameObject& player);
    void OnPause(bool pause);
    void OnQuit() { SaveStackTime(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void CalculateRowColumFloors();
    void Position3DStack(engine::GameObject* object, bool animate);
    void FindUniqueID();
    std::string CountsKey() const;
    std::string TimeKey() const;

    int32_t currentStack_ = 0;
    bool restored_ = false;
    bool listening_ = false;
};

} // namespace game
