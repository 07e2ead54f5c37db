#pragma once
// The player's collection of owned dinosaurs, saved under "dino_inventory".
// The starter kind "dino_c_0" is owned from the start, as an adult.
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

    /// Raised after any owned dinosaur changed (and was saved).
    engine::Event<> onUpdated;
    /// Raised with the id of a dinosaur that is adult or can start its last growth now.
    engine::Event<const std::string&> onDinoMaxStage;

    /// The owned record of the kind, or null.
    DinoDataInstance* Get(std::string_view id) const;
    /// The owned record in `record`; false when the kind is not owned.
    bool TryGet(std::string_view id, DinoDataInstance*& record) const;
    bool Has(std::string_view id) const { return Get(id) != nullptr; }
    /// The live collection, in the order the kinds were added.
    Items& GetAllDinos() { return *items_; }

    /// New marks live in memory only: a kind is new from its first grant until its screen shows it.
    void MarkNew(const std::string& id) { newItems_.insert(id); }
    bool IsNew(std::string_view id) const { return newItems_.find(id) != newItems_.end(); }
    void UnmarkNew(std::string_view id);
    /// Clears every new mark.
    void CleanNew() { newItems_.clear(); }

protected:
    void Initialize() override;

private:
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
    std::set<std::string, std::less<>> newItems_;
};

} // namespace game
