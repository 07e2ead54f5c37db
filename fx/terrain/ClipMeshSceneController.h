#pragma once
// The scene's terrain controller: cuts or fills circles on request through a
// brush of its own, keeps permanent holes that are cut again whenever an area
// around them is filled, and, while restoring is on, fills the ground again
// RestoreTimer seconds after the player's last cut within reach. Its lists live
// with the scene; nothing is saved.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "fx/terrain/StaticCircleClipper.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructibleTrunk;

class ClipMeshSceneController : public MonoBehaviourSingleton<ClipMeshSceneController> {
public:
    /// A pending fill of the player's cut.
    struct RestoreClip {
        float Timer = 0.0f;
        engine::Vector3 Position;
    };
    /// A hole that fills never close.
    struct PermanentClip {
        engine::Vector3 Position;
        float Diameter = 0.0f;
        int SegmentCount = 0;
    };

    /// The brush this controller moves and fires.
    engine::Ref<game::StaticCircleClipper> StaticCircleClipper;
    bool RestoreClipEnabled = true;
    /// Seconds a restore point waits.
    float RestoreTimer = 1.0f;
    /// Diameter of a restore fill, and the reach within which a cut postpones a point.
    float RestoreDiameter = 15.0f;
    /// Least time between two samplings of a restore point.
    float RestoreClipCacheTimePeriod = 0.0f;
    /// Pending restore points, oldest first.
    std::vector<RestoreClip> RestoreClips;
    /// Permanent holes in the order they were added.
    std::vector<PermanentClip> PermanentClips;
    /// Time since the scene loaded at the last sampling.
    float lastCollectedRestoreClip = 0.0f;

    /// Cuts (Sub) or fills (Add) a circle of `Diameter` with `SegmentCount` corners at
    /// `WorldPosition`. A fill cuts the permanent holes within 2 x (their diameter +
    /// `Diameter`) again; a cut postpones the restore points within reach unless
    /// `IgnoreRestoreReset`.
    void Clip(ClipType clipType, const engine::Vector3& WorldPosition, float Diameter, int SegmentCount,
              engine::GameObject* Source, bool IgnoreRestoreReset);
    /// Adds a permanent hole and cuts it.
    void AddPermanentClip(const engine::Vector3& Position, float Diameter, int SegmentCount);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMeshEdited(engine::GameObject* source, DestructibleTrunk& trunk, const IClip& clip);
    bool subscribed_ = false;
};

} // namespace game
