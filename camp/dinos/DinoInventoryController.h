#pragma once
// The player's collection of owned dinosaurs, saved under "dino_inventory".
// The starter kind "dino_c_0" is owned from the start, as an adult.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "camp/dinos/DinoDataInstance.h"
#include "core/Singleton.h"
#include "core/util/SameText.h"
#include "engine/util/Event.h"
#include "engine/util/OrderedMap.h"

namespace game {

class DinoInventoryController : public Singleton<DinoInventoryController> {
public:
    using Items = engine::OrderedMap<std::string, std::shared_ptr<DinoDataInstance>>;

    /// Save key of the collection.
    static constexpr const char* DB_KEY = "dino_inventory";

    /// Raised after every change, after the changed record's own onUpdated.
    engine::Event<> onUpdated;
    /// A dinosaur became adult or able to start its last growth (id).
    engine::Event<const std::string&> onDinoMaxStage;
    /// A dinosaur needs no more stacks (id).
    engine::Event<const std::string&> onDinoFullyUpgraded;

    /// Gives stacks, adding (and marking new) a kind not owned yet.
    void Add(const std::string& id, int32_t stacks);
    /// Takes up to `stacks`; false when the kind is not owned. The record stays at 0.
    bool Remove(const std::string& id, int32_t stacks);
    /// Pays the current stage's cost and starts its timer; false when not owned, adult or short.
    bool StartGrowth(const std::string& id);
    /// Ends the running growth at once (the caller has paid); false when not owned.
    bool SpeedUp(const std::string& id);
    /// Moves to the next stage (the caller checked the timer); false when not owned or adult.
    bool GrowUp(const std::string& id);
    /// Pays and unlocks an upgrade; false when not owned, unlocked, short or the index is wrong.
    bool UnlockUpgrade(const std::string& id, int upgradeIndex);
    /// A dinosaur bought grown for money: owned (added with 0 stacks when not), at its last
    /// stage with no growth running, written to the device, then the record's and the
    /// controller's onUpdated and onDinoMaxStage. No task step. False (logged) for a kind
    /// the sheets do not know or without stages.
    bool GrantAdult(const std::string& id);
    /// Stores the collection under DB_KEY with the save flag.
    void Save();

    /// The owned record of the kind, or null.
    DinoDataInstance* Get(std::string_view id) const;
    /// The owned record in `record`; false when the kind is not owned.
    bool TryGet(std::string_view id, DinoDataInstance*& record) const;
    bool Has(std::string_view id) const { return Get(id) != nullptr; }
    /// The live collection, in the order the kinds were added.
    Items& GetAllDinos() { return *items_; }

    /// New marks live in memory only: a kind is new from its first grant until its screen shows it.
    void MarkNew(const std::string& id) { newItems_.insert(id); }
    bool IsNew(std::string_view id) const {
        // The dinosaur button asks this of every kind each frame, and a few kinds at most are
        // marked: comparing the marks in place (length first) costs less than hashing the name.
        if (newItems_.size() <= kFewNew) {
            for (const std::string& mark : newItems_)
                if (SameText(mark, id)) return true;
            return false;
        }
        return newItems_.find(id) != newItems_.end();
    }
    void UnmarkNew(std::string_view id);
    /// Clears every new mark.
    void CleanNew() { newItems_.clear(); }

protected:
    void Initialize() override;

private:
    /// Saves, then raises the record's and the controller's onUpdated.
    void Changed(DinoDataInstance& record);
    /// The two events of a dinosaur that grew or received stacks.
    void NotifyProgress(DinoDataInstance& record);

    /// Only asked whether it holds a name (the dinosaur button asks for every kind each
    /// frame): up to kFewNew marks are compared in turn, more are found by hash.
    static constexpr size_t kFewNew = 8;
    std::unordered_set<std::string, TextHash, std::equal_to<>> newItems_;
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
};

} // namespace game
