#pragma once
// The box beside a harvest building where workers stack what they carry: it
// counts items up to its capacity and shows them as a grid of objects (rows,
// then columns, then floors). The counts are saved under "stacked_c_" + the
// persistent id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ids/UniqueID.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/OrderedMap.h"

namespace game {

class StackBox : public engine::ComponentT<StackBox> {
public:
    using Counts = engine::OrderedMap<std::string, int32_t>;
    static constexpr const char* kCountsKeyPrefix = "stacked_c_";
    /// Seconds of the move of a placed item into its cell.
    static constexpr float kPlaceSeconds = 0.4f;

    // ---- authored ----
    /// Capacity in items (set by the owning building).
    int32_t MaxSize = 10;
    /// Parent and origin of the pile (the box itself when absent).
    engine::Ref<engine::GameObject> StackStartPivot;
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

    /// Items held, 0..MaxSize.
    int32_t CurrentStack() const { return currentStack_; }
    bool IsMax() const { return currentStack_ >= MaxSize; }
    /// Counts `amount` of an item while there is room, and saves the counts.
    void AddStack(int32_t amount, const std::string& produceId);
    /// Places a carried object (may be null) in the next cell, then counts one item.
    void Add3DStack(engine::GameObject* object, const std::string& produceId, bool animate);
    /// Empties the box (without saving); destroys the objects when asked.
    void Cleanup(bool destroy3DStack);

protected:
    void Awake() override;

private:
    void CalculateRowColumFloors();
    void Position3DStack(engine::GameObject* object, bool animate);

    int32_t currentStack_ = 0;
};

} // namespace game
