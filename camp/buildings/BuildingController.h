#pragma once
// A camp building with levels. The sheet row of its current level gives the
// order to fill, the construction time, and the experience and rewards of the
// next level. A full order starts a timed construction (its end is a local
// date-time, so it runs on while the game is closed); once the time is over
// the player collects it, which grants the rewards, raises the level, changes
// the building's look and loads the next order. Level, construction flag and
// end time are saved under "b_level_", "b_upgrade_ongoing" and
// "b_upgrade_end_time" followed by the persistent id.
#include <cstdint>
#include <string>
#include <vector>

#include "camp/orders/OrderController.h"
#include "core/ProcessLocal.h"
#include "core/data/CampRecords.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"

namespace game {

class OrderBox;

class BuildingController : public engine::ComponentT<BuildingController, OrderController> {
public:
    using OnUpgrade = engine::Event<BuildingController&>;

    static constexpr const char* kLevelKeyPrefix = "b_level_";
    static constexpr const char* kUpgradeOngoingKeyPrefix = "b_upgrade_ongoing";
    static constexpr const char* kUpgradeEndTimeKeyPrefix = "b_upgrade_end_time";
    /// How far a look sinks or rises when it changes, and how long it takes.
    static constexpr float kLookTravel = 15.0f;
    static constexpr float kLookSeconds = 1.0f;

    // ---- authored ----
    /// Building kind: keys the sheet rows.
    std::string Id;
    /// The building's order box (may be absent).
    engine::Ref<game::OrderBox> OrderBox;
    /// Added to both sheet unlock levels.
    int32_t AddedUnlockLevel = 0;
    /// One look per level (index = level).
    std::vector<engine::Ref<engine::GameObject>> LevelRenders;
    /// Looks accumulate instead of replacing each other.
    bool ProgressiveUnlockRenders = false;

    // ---- run-time state ----
    /// The sheet row of the current level (null until loaded).
    const BuildingUpgradeData* CurrentBuildingUpgradeData = nullptr;
    int32_t level = 0;
    /// No sheet row exists for `level`.
    bool isMaxLevel = false;
    /// A look is moving.
    bool isAnimating = false;
    bool wasUnlocked = false;
    engine::Ref<engine::GameObject> upgradeEffectSmoke;
    engine::Ref<engine::GameObject> upgradeEffectScaffolding;
    /// Raised after a level was gained; the static one for every building, after it.
    OnUpgrade onUpgrade;
    static inline ProcessLocal<OnUpgrade> staticOnUpgrade{"BuildingController::staticOnUpgrade"};

    /// A construction runs or waits to be collected.
    bool isUpgradeOngoing() const { return _isUpgradeOngoing; }
    void SetIsUpgradeOngoing(bool ongoing);
    /// When the construction ends (local); the zero date when none.
    engine::DateTime upgradeEndTime() const { return _upgradeEndTime; }
    void SetUpgradeEndTime(const engine::DateTime& end);

    virtual void LoadSavedData();
    /// Runs the creation step and LoadSavedData when nothing is loaded yet.
    void ForceLoadSaveData();
    virtual void LoadOngoingUpgradeIfAny();
    void CheckOrderCompletion() override;
    /// Sets the end time (now + the total time) and the flag, with a tap and a sound.
    void StartUpgrade();
    virtual int32_t GetTotalUpgradeTime() const;
    /// Seconds to the end time; 0 when none or past.
    float GetRemainingUpgradeTime() const;
    bool IsUnderConstruction() const override { return _isUpgradeOngoing; }
    bool IsLockedOrAnimating() const;
    bool IsHidden() const override;
    /// The row's unlock level plus AddedUnlockLevel; -1 without a row.
    int32_t GetBuildingUnlockLevel() const;
    /// The level the unlock compares with: the player's.
    virtual int32_t GetLevelCheck() const;
    bool IsBuildingUnlocked() const { return GetLevelCheck() >= GetBuildingUnlockLevel(); }
    virtual void OnLevelUp();
    void OnLanguageChange();
    virtual void UpdateLevelUnlock();
    virtual void UpdateLevelRenders();
    void Highlight() override;
    /// The look change and the timer of a construction (started now or resumed).
    virtual void UpgradeAnimation(bool justStarted);
    /// The player collects a finished construction.
    void CompleteConstruction();
    virtual void CompleteUpgradeInternal();
    virtual void CompleteUpgradeInternalVFX();
    /// Developer tools: the level gain at once, when the order and the building are unlocked.
    void ForceCompleteUpgrade();

    std::string LevelKey() const { return kLevelKeyPrefix + std::to_string(SavedId()); }
    std::string UpgradeOngoingKey() const { return kUpgradeOngoingKeyPrefix + std::to_string(SavedId()); }
    std::string UpgradeEndTimeKey() const { return kUpgradeEndTimeKeyPrefix + std::to_string(SavedId()); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The order unlock level of a row.
    int32_t OrderUnlockLevelOf(const BuildingUpgradeData& row) const { return row.minPlayerLevel + AddedUnlockLevel; }
    engine::GameObject* LookAt(int32_t index) const;
    /// Refreshes and shows the box's widget when unlocked; the box shows while unlocked below max.
    void RefreshBox(bool unlocked);

private:
    void OnConstructionFinished();
    void GrantLevelRewards(const BuildingUpgradeData& finished);

    bool _isUpgradeOngoing = false;
    engine::DateTime _upgradeEndTime;
    engine::Tween countdown_;
    bool subscribedLevelUp_ = false;
};

} // namespace game
