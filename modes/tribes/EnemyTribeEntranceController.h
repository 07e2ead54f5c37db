#pragma once
// The place in the camp where one enemy tribe is raided: locked by the
// player's level, its region and the tribe before it, then open, then
// defeated for good (saved as "enemy_tribe_completed_" + id). While it is not
// defeated its corrupted layer shows and, once its region is open, it wears
// the entrance widget that opens the tribe's panel.
#include <cstdint>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class RegionController;

class EnemyTribeEntranceController : public engine::ComponentT<EnemyTribeEntranceController, HighlightableObject> {
public:
    static constexpr const char* kCompletedKeyPrefix = "enemy_tribe_completed_";

    // ---- authored ----
    /// The tribe's id in the enemy tribe sheet.
    std::string Id;
    /// Shown while the tribe is not defeated.
    engine::Ref<engine::GameObject> CorruptedLayer;
    /// Optional region that must be open first.
    engine::Ref<game::RegionController> RegionController;
    /// Optional entrance that must be defeated first.
    engine::Ref<EnemyTribeEntranceController> Prerequisite;

    // ---- run-time ----
    /// Defeated, as read at creation.
    bool Completed = false;
    /// The tribe's unlock level, read at creation.
    int32_t unlockLevel = 0;

    /// The save says the tribe is defeated.
    bool IsCompleted() const;
    /// No region, or the region is open.
    bool IsRegionUnlocked() const;
    /// The player's level has reached the tribe's and the region is open.
    bool IsUnlocked() const;
    /// No prerequisite, or the prerequisite is defeated.
    bool IsPrerequisiteComplete() const;
    /// Flies the camera to the first entrance of the prerequisite chain that can be raided
    /// and points the tutorial arrow at it; nothing without a prerequisite.
    void HighlightPrerequisite();
    /// The saved key of a tribe's defeat.
    static std::string CompletedKey(const std::string& tribeId) { return kCompletedKeyPrefix + tribeId; }
    /// The first entrance of the scene for the tribe, or null.
    static EnemyTribeEntranceController* Find(const std::string& tribeId);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelUp();
    void AttachWidget();
    bool subscribed_ = false;
};

} // namespace game
