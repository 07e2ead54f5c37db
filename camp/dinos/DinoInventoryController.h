#pragma once
// The player's collection of owned dinosaurs, saved under "dino_inventory".
// The starter kind "dino_c_0" is owned from the start, as an adult.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "camp/dinos/DinoDataInstance.h"
#include "core/Singleton.h"
#include "engine/util/Event.h"
#include "engine/util/OrderedMap.h"

namespace game {

class DinoInventoryController : public Singleton<DinoInventoryController> {
public:
    using Items = engine::OrderedMap<std::string, std::shared_ptr<DinoDataInstance>>;

    /// Save key of the collection.
    static constexpr const char* DB_KEY = "dino_inventory";

    /// Raised after every change of the collection.
    engine::Event<> onUpdated;
    /// A dinosaur is adult or can start its last growth now (id).
    engine::Event<const std::string&> onDinoMaxStage;
    /// A dinosaur needs no more stacks (id).
    engine::Event<const std::string&> onDinoFullyUpgraded;

    /// Adds stacks of a kind, owning it (marked new) when it was not.
    void Add(const std::string& id, int32_t stacks);
    /// Stores the collection under DB_KEY with the save flag.
    void Save();
    void MarkNew(const std::string& id) { newItems_.insert(id); }
    bool IsNew(const std::string& id) const { return newItems_.count(id) != 0; }
    void UnmarkNew(const std::string& id) { newItems_.erase(id); }
    void CleanNew() { newItems_.clear(); }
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
    std::set<std::string> newItems_;
};

} // namespace game
