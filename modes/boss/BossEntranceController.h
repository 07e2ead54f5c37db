#pragma once
// A boss cave in the camp: locked (player level, region), waiting for the
// boss before it in the chain, open, or done. Shows the corrupted layer until
// the boss is beaten, carries the cave's world widget, and flies the camera
// to the cave when it unlocks.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "world/camera/HighlightableObject.h"

namespace game {

struct BossData;
class RegionController;

class BossEntranceController : public engine::ComponentT<BossEntranceController, HighlightableObject> {
public:
    static constexpr float kHighlightZoomTime = 1.0f;

    std::string Id;
    engine::Ref<engine::GameObject> CorruptedLayer;
    engine::Ref<game::RegionController> RegionController;
    engine::Ref<BossEntranceController> Prerequisite;

    /// Taken once at creation.
    bool Completed = false;
    const game::BossData* BossData = nullptr;

    bool IsUnlocked() const;
    bool IsRegionUnlocked() const;
    bool IsCompleted() const;
    bool IsPrerequisiteComplete() const;
    /// The first entrance of the chain whose own prerequisite is done (this one when it has none).
    BossEntranceController* FirstOpenOfChain();
    /// Flies the camera to the first unbeaten entrance of the chain and points the arrow at it.
    void HighlightPrerequisite();
    /// The player's level rose: the highlight at unlock, the widget once the region is open.
    void OnLevelUp();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AttachWidget();
    bool levelSubscribed_ = false;
};

} // namespace game
