#pragma once
// The scene's player character. Turns the on-screen joystick drag into a
// movement direction, keeps the player inside the land circle, makes the
// camera follow and zoom after all per-frame updates, loops the run sound
// while moving and announces the player's death. Other code reaches the
// player's locomotion, health and stats through it.
#include <memory>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/util/Event.h"
#include "fx/audio/AudioController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

class GameConfig;
class HPController;
class NPCController;
class PlayerStatController;

class PlayerController final : public MonoBehaviourSingleton<PlayerController> {
public:
    using OnPlayerDeath = engine::Event<PlayerController&>;

    // ---- authored ----
    /// The player may leave the healed circle (the maximum circle still holds).
    bool IgnoreCircleBoundaries = false;
    /// Sound id of the looping run sound.
    std::string RunSFX;
    /// Extra factor on the camera's target size.
    float CameraZoomRatio = 1.0f;
    /// Renders the current mount for the upgrade panel.
    engine::Ref<engine::Camera> UICamera;

    // ---- run-time state ----
    bool ZoomOut = false;
    bool DisableControl = false;
    /// The eased look-ahead offset of the camera.
    engine::Vector3 CameraForwardOffset;
    /// Screen point where the current touch began.
    engine::Vector3 StartMousePos;
    /// The last joystick direction.
    engine::Vector3 Direction;
    /// Raised when the player dies (not when its object is destroyed).
    OnPlayerDeath onDeathDelegate;

    // The player's locomotion, health and stat components (types named game:: from here on,
    // since these accessors take the type names inside the class).
    game::NPCController* NPCController() const { return npc_.Get(); }
    game::HPController* HPController() const { return hp_.Get(); }
    game::PlayerStatController* PlayerStatController() const { return stats_.Get(); }

    /// Stops the run sound; switching off also stops the player; shows or hides the joystick.
    void SetControl(bool isActive);
    /// Halts the locomotion at once and puts the body to sleep.
    void Stop();
    /// Full health back and control on.
    void Revive();
    void SetZoom(bool zoomOut) { ZoomOut = zoomOut; }
    /// Shows or hides the mount camera of the upgrade panel.
    void SetUICamera(bool active);
    /// Whether there is a player and `target` is near it.
    static bool IsNearby(const engine::Transform* target, float mult);
    /// The same for a scene object (false when it is gone).
    static bool IsNearby(const engine::GameObject* target, float mult);
    /// Horizontal squared distance below the proximity distance x mult; false while dead.
    bool IsNearMe(const engine::Transform* target, float mult) const { return Reaches(target, mult, hp_.Get()); }
    /// The tuning values the player runs on.
    const std::shared_ptr<const GameConfig>& gameConfig() const { return gameConfig_; }
    /// Alive: no health component, or points above 0.
    bool IsAlive() const;

    /// One movement step from the joystick (per frame while control is on).
    void UpdateCharacterMovement();
    void TakeOverFromIdlePlay();
    /// Keeps the player inside the healed and the maximum circles.
    void CheckInsideCircle();
    /// Eases the camera rig and its size toward the player.
    void UpdateCameraPos();

protected:
    void AwakeSingleton() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// IsNearMe with `hp` standing for what hp_ reads (the player's health component or null).
    bool Reaches(const engine::Transform* target, float mult, const game::HPController* hp) const;
    bool Animating() const;
    void OnDeath(game::HPController& npc, engine::GameObject* killer, bool fromDestroy);
    void PlayRunSound();
    void StopRunSound();

    std::shared_ptr<const GameConfig> gameConfig_;
    engine::Ref<game::NPCController> npc_;
    engine::Ref<game::HPController> hp_;
    engine::Ref<game::PlayerStatController> stats_;
    AudioController::Item runSound_;
    float initialUICameraSize_ = 0.0f;
    engine::Vector3 initialUICameraLocalPos_;
};

} // namespace game
