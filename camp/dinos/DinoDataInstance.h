#pragma once
// One owned dinosaur: its kind, growth stage, stacks (its own currency, from
// eggs and rewards), the end of a running growth and its unlocked upgrades.
// The first five fields are saved; the caches are worked out on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/DataTable.h"
#include "core/data/DinoRecords.h"
#include "core/save/SaveJson.h"
#include "engine/util/Event.h"

namespace game {

class DinoDataInstance {
public:
    std::string id;
    /// 0-based index into the kind's stages; the last one is the adult.
    int32_t stage = 0;
    int32_t stacks = 0;
    /// Local seconds since 1970-01-01 at which the running growth ends; -1: none started.
    int64_t growthEndTime = -1;
    /// '1' per unlocked upgrade index, '0' locked; missing characters are locked.
    std::string upgrades;

    /// The dinosaur's power; -1 when not computed.
    int32_t powerCache = -1;
    /// Stacks still needed to finish it.
    int32_t remainingDropsCache = 0;
    /// Raised when this dinosaur changes (not saved).
    engine::Event<> onUpdated;

    /// A fresh record of the kind: stage 0, no stacks.
    static std::shared_ptr<DinoDataInstance> Create(const std::string& dinoId);

    /// At the last stage (true for a kind the sheets lack or without stages).
    bool IsMaxStage() const;
    /// The same for the kind's row `data` (what Data() gives), for callers that read it anyway.
    bool IsMaxStage(const DinoData* data) const;
    /// Adult, or one stage below it and able to start the last growth now (started, or
    /// holding the current stage's cost).
    bool IsMaxStageUpgradable() const;
    /// A growth was paid for (and not yet collected).
    bool IsGrowingStarted() const { return growthEndTime > 0; }
    /// Seconds from the local clock now to the growth's end (negative once passed).
    double GetRemainingDuration() const;
    /// The growth's end has passed (also for a growth never started).
    bool IsGrowingComplete() const { return GetRemainingDuration() <= 0; }
    /// Every upgrade of the kind is unlocked (true for a kind without upgrades).
    bool IsFullyUpgraded() const;
    /// The power, computing the caches first when needed.
    int32_t GetPower();
    /// Stacks promised but not added yet count as received.
    void RegisterDrops(int32_t count) { remainingDropsCache -= count; }
    /// Unlocks the upgrade without an event: pads with '0' up to the index, then refreshes.
    void UnlockUpgradeWithoutNotifying(int index);
    void NotifyUpdated() { onUpdated.Invoke(); }
    /// The upgrade at `index` is unlocked.
    bool IsUpgradeUnlocked(int index) const;
    /// It can still take stacks from rewards (computing the caches first when needed).
    bool IsAllowedToDrop();
    /// Power and the stacks still needed: the costs of the stages from the current one to
    /// the last and of the locked upgrades, minus the stacks held.
    void RefreshCaches();

    const DinoData* Data() const;

private:
    /// The kind's row, asked again every frame by the dinosaur buttons (not saved).
    KeptRow<std::string, DinoData> data_;
};

SAVE_RECORD(DinoDataInstance, id, stage, stacks, growthEndTime, upgrades)

} // namespace game
