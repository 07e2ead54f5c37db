#pragma once
// The circle of healed land around the world origin inside which the player
// may walk, harvest and build, and the larger maximum circle the healed one
// never passes. The healed circle grows with the player's level, through a
// short camera cinematic; in the arena it shrinks continuously. Both circles
// are measured on the ground plane (x and z).
#include <memory>
#include <functional>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "core/scene/WorldPause.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class GameConfig;

class CircleLandController : public MonoBehaviourSingleton<CircleLandController> {
public:
    using OnCircleChange = engine::Event<float>;
    /// Save key prefix of the healed diameter, followed by the active scene's name.
    static constexpr const char* kSavedDiameterPrefix = "saved_diameter_";
    /// Extra width of the healing mask once the healed circle has reached the maximum.
    static constexpr float kFullMaskMargin = 4.0f;

    // ---- authored ----
    /// Ground masks sized to the healed and the maximum circles.
    engine::Ref<engine::GameObject> HealingMasks3D;
    engine::Ref<engine::GameObject> MaxMasks3D;
    /// Target diameter of the healed circle; replaced by the saved value at creation.
    float Diameter = 1.0f;
    /// Margin of the maximum circle beyond the healed circle's full growth.
    float MaxAddedDiameter = 0.0f;
    /// The diameter above which the cinematic zooms no further.
    int MaxDiameterZoom = 100;
    /// Units per second at which the displayed diameter follows Diameter.
    float SyncAnimationSpeed = 25.0f;
    /// Edge ring of the healed circle, growth wave of the cinematic, edge ring of the maximum circle.
    engine::Ref<engine::GameObject> HealingCircleVFX;
    engine::Ref<engine::GameObject> UpgradeCircleVFX;
    engine::Ref<engine::GameObject> MaxCircleVFX;

    // ---- run-time state ----
    /// The displayed healed diameter, easing toward Diameter.
    float currentDiameter = 0.0f;
    float currentMaxDiameter = 0.0f;
    /// The growth cinematic is playing.
    PauseFlag IsAnimating = false;
    /// Raised with the current radius.
    OnCircleChange onCircleChange;

    /// The saved healed diameter of the active scene (0 when none).
    static float SavedDiameter();
    static void SetSavedDiameter(float diameter);

    /// x² + z² < (currentDiameter + DiameterOffset)² / 4.
    bool IsInsideHealed(const engine::Vector3& position, float DiameterOffset) const;
    bool IsInsideMax(const engine::Vector3& position) const;
    /// The point moved onto the healed circle shrunk by `offset` when strictly outside; height 0 always.
    engine::Vector3 ClampInsideHealed(const engine::Vector3& position, float offset) const;
    engine::Vector3 ClampInsideMax(const engine::Vector3& position) const;
    bool IsMaxCircle() const { return currentDiameter >= currentMaxDiameter; }
    float GetDiameter() const;
    /// A land circle exists and its growth cinematic plays.
    static bool IsCircleAnimating() {
        const CircleLandController* circle = Instance();
        return circle != nullptr && circle->IsAnimating;
    }

    /// Subscribes `callback` under `key` and calls it at once with the current radius.
    template <class K>
    void AddToDelegate(K* key, std::function<void(float)> callback) {
        onCircleChange.Add(key, callback);
        callback(currentDiameter / 2.0f);
    }
    template <class K>
    void RemoveFromDelegate(K* key) {
        onCircleChange.Remove(key);
    }

    /// Grows the target diameter: through the camera cinematic with animate, else at once
    /// (keeping the maximum, counting the level sheet).
    void IncreaseDiameter(float amount, bool animate);
    /// Replaces both circles (the diameter is kept within the maximum) and raises the change.
    void OverrideDiameter(float currentDiameter, float maxDiameter, bool usePlayerLevel);
    /// Saves the diameter grown by the new level's expansion; the visible growth comes later.
    void OnLevelUp();

protected:
    void AwakeSingleton() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateMaxMask(bool usePlayerLevel);
    void UpdateMasks();
    void AskNotificationPermission() const;
    void PlayGrowthCinematic(float amount);
    // Phases of the cinematic; each does nothing once the controller, rig or player is gone.
    void StartPhaseTwo(float amount, float from);
    void StartPhaseThree(float from, float to);
    void EndCinematic();

    std::shared_ptr<const GameConfig> gameConfig_;
};

} // namespace game
