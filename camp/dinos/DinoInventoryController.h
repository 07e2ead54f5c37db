#pragma once
// The player's collection of owned dinosaurs, saved under "dino_inventory".
// The starter kind "dino_c_0" is owned from the start, as an adult.
#include <memory>
#include <string>
#include <string_view>

#include "camp/dinos/DinoDataInstance.h"
#include "core/Singleton.h"
#include "engine/util/OrderedMap.h"

namespace game {

class DinoInventoryController : public Singleton<DinoInventoryController> {
public:
    using Items = engine::OrderedMap<std::string, std::shared_ptr<DinoDataInstance>>;

    /// Save key of the collection.
    static constexpr const char* DB_KEY = "dino_inventory";

    /// The owned record of the kind, or null.
    DinoDataInstance* Get(std::string_view id) const;
    /// The owned record in `record`; false when the kind is not owned.
    bool TryGet(std::string_view id, DinoDataInstance*& record) const;
    bool Has(std::string_view id) const { return Get(id) != nullptr; }
    /// The live collection, in the order the kinds were added.
    Items& GetAllDinos() { return *items_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
};

} // namespace game
