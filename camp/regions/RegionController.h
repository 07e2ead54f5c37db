#pragma once
// A part of the camp's land locked until the player's level reaches
// UnlockLevel: invisible walls that name the opening level when bumped into,
// fog, locked dinosaur spawn points and hidden objects. The level-up that
// reaches it flies the camera there once the panels have closed, clears the
// fog and pops the objects up. Nothing of it is saved: the level decides.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class CollisionListener;
class DinoGroupSpawnPoint;

class RegionController : public engine::ComponentT<RegionController, HighlightableObject> {
public:
    static constexpr float kFogOffSeconds = 4.0f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPopStep = 0.1f;

    // ---- authored ----
    /// The player level (counted from 0) from which the region is open.
    int32_t UnlockLevel = 0;
    engine::Ref<engine::ParticleSystem> Fog;
    /// The walls of the locked region.
    std::vector<engine::Ref<CollisionListener>> Colliders;
    std::vector<engine::Ref<DinoGroupSpawnPoint>> SpawnPoints;
    /// Shown only while open.
    std::vector<engine::Ref<engine::GameObject>> ShowAfterUnlock;

    bool IsUnlocked() const;
    /// "UI.Label.UnlocksAtDynamic" with the opening level as the player counts it (from 1).
    std::string UnlockText() const;
    /// Walls, fog, spawn points and objects to the lock state; animated: the fog fades and the
    /// objects pop in one after another.
    void RefreshLock(bool isAnimated);
    void OnLevelUp();
    void Highlight() override;
    void HighlightCompleted() override;
    /// A wall's collision: the player bumping into it sees the opening level.
    void OnCollision(const engine::Collision& collision);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine HighlightAfterLevelUpPanel(engine::Ref<RegionController> self);
    void Subscribe(bool on);
    bool subscribed_ = false;
    bool highlightQueued_ = false;
};

} // namespace game
