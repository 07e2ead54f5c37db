#pragma once
// The scene's camera rig: a component on the object that carries the rendering
// camera. Each frame it turns the pointer and touches into five events (tap
// down, tap up, tap-and-hold, drag, drag end), pans the rig by dragging, zooms
// by pinching and keeps the view inside a rectangle of the ground plane.
// Other parts read its camera, its `dragging` flag, and move the rig themselves
// (player follow, highlight flights, the land circle cinematic).
#include <memory>
#include <cfloat>
#include <optional>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/util/Event.h"

namespace game {

class GameConfig;

class CameraController : public MonoBehaviourSingleton<CameraController> {
public:
    /// Squared world distance the press point must move by before a press becomes a drag.
    static constexpr float kDragThresholdSqr = 0.0005f;
    /// Screen pixels a pinch must change the finger spread by before it zooms.
    static constexpr float kPinchThreshold = 0.05f;
    /// "Never": no tap-and-hold fires until a new press.
    static constexpr float kNever = FLT_MAX;

    using OnTapDown = engine::Event<>;
    using OnTapUp = engine::Event<>;
    using OnTapHoldDown = engine::Event<>;
    using OnDrag = engine::Event<>;
    using OnDragEnd = engine::Event<>;

    // ---- authored ----
    /// The rendering camera; the rig (this component's object) is what moves.
    engine::Ref<engine::Camera> Camera;
    /// The area the view stays in: x and y are the world x and z of its centre.
    engine::Rect worldBoundary;
    /// Minimum and maximum orthographic size (or field of view for a perspective camera).
    engine::Vector2 zoomBoundary{5.0f, 30.0f};
    /// Never clamp the view.
    bool ignoreBoundaries = false;
    /// Pinching does nothing.
    bool disableZoom = true;
    /// A drag raises tap-and-hold each frame instead of panning; the view is not clamped.
    bool disableControl = false;

    // ---- run-time state ----
    /// The pointer is ignored entirely.
    bool disableInputs = false;
    bool dragging = false;
    /// The pointer was released during a drag; the drag ends at the start of the next frame.
    bool disableDragNextFrame = false;
    /// The world point under the pointer when it went down.
    std::optional<engine::Vector3> previousPos;
    /// The rig's position at creation.
    engine::Vector3 startPos;
    OnTapDown onTapDown;
    OnTapUp onTapUp;
    OnTapHoldDown onTapHoldDown;
    OnDrag onDrag;
    OnDragEnd onDragEnd;
    /// Seconds since the scene loaded of the last press or tap-and-hold; kNever after a reset.
    float lastTapTime = 0.0f;
    std::shared_ptr<const GameConfig> gameConfig;
    /// The last press began over UI.
    bool tapDownOnUI = false;
    /// A pinch step happened since the last press; suppresses that press's tap up.
    bool isPinching = false;

    void DisableControl(bool disable) { disableControl = disable; }
    void IgnoreBoundaries(bool ignore) { ignoreBoundaries = ignore; }
    /// Sets disableInputs and silences tap-and-hold until the next press.
    void SetDisableInputs(bool disable);
    void ResetTapAndHold() { lastTapTime = kNever; }
    /// Moves the rig to (pos.x, pos.y, its own z) and stores that point as the press point.
    void SetPosition(const engine::Vector3& pos);
    /// Back to the position the rig had at creation.
    void ResetPos();
    /// Turns the camera (not the rig) to look at pos.
    void SetLookAt(const engine::Vector3& pos);
    bool IsDragging() const { return dragging; }
    /// Clamps the view unless boundaries are ignored or control is disabled.
    void UpdateCameraBoundary();
    /// Clamps the view unconditionally.
    void ForceUpgradeCameraBoundaries();
    /// The world point of a screen point (depth 0 for an orthographic camera, else the
    /// z distance between camera and rig); the argument's z is not used.
    engine::Vector3 GetWorldPosition(const engine::Vector3& screenPosition) const;

    // Per-frame steps.
    void UpdateCameraMovement();
    void UpdateCameraZoom();
    void ExecuteTapAndHold();

    /// The camera's size: orthographic size, or field of view for a perspective camera.
    float GetSize() const;
    void SetSize(float size);
    /// The camera's orthographic size whatever its projection (what flights and the
    /// player follow ease); 0 without a camera.
    float GetOrthographicSize() const;
    void SetOrthographicSize(float size);

protected:
    void AwakeSingleton() override;
    void Update() override;
};

} // namespace game
