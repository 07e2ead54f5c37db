#pragma once
// The camp's arena building: locked below the leaderboard's unlock level (the
// level-up that unlocks it flies the camera to it and points the arrow at it),
// and it tells its widget whether the rider stands in its zone. The zone stays
// deaf until the purchases service is ready.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class LastManStandingBuildingController
    : public engine::ComponentT<LastManStandingBuildingController, HighlightableObject> {
public:
    /// Shown only while unlocked.
    std::vector<engine::Ref<engine::GameObject>> UnlockedContainers;

    /// The building made last (the scene's one), or null.
    static LastManStandingBuildingController* Instance();

    bool IsLocked() const { return isLocked_; }
    bool IsPlayerInside() const { return isPlayerInside_; }

    void RefreshLock(bool forceContainerRefresh, bool animate);
    void OnLevelUp();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isLocked_ = true;
    bool isPlayerInside_ = false;
    bool listening_ = false;
};

} // namespace game
