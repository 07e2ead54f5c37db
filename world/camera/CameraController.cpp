/*
 * Turns pointer and touch input into camera events, panning and zoom, then pulls the view back
 * inside its area. Each Update handles movement first, zoom second and the boundary last, so the
 * clamp sees the result of both. The movement step keeps its state between frames in previousPos,
 * dragging and the tap flags, and a pinch found by the zoom step suppresses the tap up that the
 * movement step would raise. World points come from GetWorldPosition, which drags and the clamp
 * share.
 */
#include "world/camera/CameraController.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/util/Utils.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace game {

namespace {
float Now() { return engine::Time::timeSinceLevelLoad(); }

/// One axis of the clamp: the rig coordinate that brings the view's low and high edges
/// (world coordinates) back inside centre ± half; an area of size 0 counts as out on both sides.
float ClampAxis(float rig, float low, float high, float centre, float half) {
    // A side is out when the view reaches past the area's edge on that side.
    const bool lowOut = half == 0.0f || low < centre - half;
    const bool highOut = half == 0.0f || high > centre + half;
    if (lowOut && highOut) return centre + half;
    // Shifts the rig by exactly the overshoot: with centre 0, half 10, a high edge at 12 and the
    // rig at 5, the rig goes to 3.
    if (highOut) return rig - (high - (centre + half));
    if (lowOut) return rig - (low - (centre - half));
    return rig;
}
engine::Vector3 PointerScreen() {
    const engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0.0f};
}
} // namespace

void CameraController::AwakeSingleton() {
    // Taken at creation, before a drag or a flight can move the rig, because ResetPos returns
    // here.
    startPos = transform()->position();
    gameConfig = WorldConfig();
}

void CameraController::Update() {
    UpdateCameraMovement();
    UpdateCameraZoom();
    UpdateCameraBoundary();
}

void CameraController::SetDisableInputs(bool disable) {
    disableInputs = disable;
    // Now() minus kNever is hugely negative, so the delay test in ExecuteTapAndHold fails until a
    // new press stores a real time.
    lastTapTime = kNever;
}

void CameraController::SetPosition(const engine::Vector3& pos) {
    const engine::Vector3 at{pos.x, pos.y, transform()->position().z};
    transform()->SetPosition(at);
    previousPos = at;
}

void CameraController::ResetPos() { transform()->SetPosition(startPos); }

void CameraController::SetLookAt(const engine::Vector3& pos) {
    if (Camera) Camera->transform()->LookAt(pos);
}

// Follows the projection, as SetSize does, so a pinch can read, change and write back one number
// for either kind of camera.
float CameraController::GetSize() const {
    if (!Camera) return 0.0f;
    return Camera->orthographic() ? Camera->orthographicSize() : Camera->fieldOfView();
}

void CameraController::SetSize(float size) {
    if (!Camera) return;
    if (Camera->orthographic()) {
        Camera->SetOrthographicSize(size);
    } else {
        Camera->SetFieldOfView(size);
    }
}

float CameraController::GetOrthographicSize() const { return Camera ? Camera->orthographicSize() : 0.0f; }

void CameraController::SetOrthographicSize(float size) {
    if (Camera) Camera->SetOrthographicSize(size);
}

engine::Vector3 CameraController::GetWorldPosition(const engine::Vector3& screenPosition) const {
    if (!Camera) return {};
    const float depth =
        Camera->orthographic() ? 0.0f : std::fabs(Camera->transform()->position().z - transform()->position().z);
    return Camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

void CameraController::UpdateCameraMovement() {
    // Disabled input drops a drag at once, without raising onDragEnd, and forgets the press point
    // so that no drag resumes from it later.
    if (disableInputs) {
        dragging = false;
        previousPos.reset();
        return;
    }
    // The drag ends one frame after the release. During the release frame dragging is still true,
    // which keeps the tap up test at the end from taking the release for a tap.
    if (disableDragNextFrame) {
        dragging = false;
        disableDragNextFrame = false;
        previousPos.reset();
        onDragEnd.Invoke();
    }
    const int touches = engine::Input::touchCount();
    if (engine::Input::PointerDown() && touches <= 1) {
        isPinching = false;
        dragging = false;
        if (!Utils::IsOnUI()) {
            tapDownOnUI = false;
            previousPos = GetWorldPosition(PointerScreen());
            onTapDown.Invoke();
            lastTapTime = Now();
            // The frame of the press only records it; drag and hold are tested from the next frame
            // on.
            return;
        }
        // Remembered until the next press, so a press begun on UI raises no tap up even when
        // released beside it.
        tapDownOnUI = true;
        previousPos.reset();
    }

    if (dragging) {
        if (engine::Input::PointerHeld() && previousPos && touches < 2) {
            if (disableControl) {
                onTapHoldDown.Invoke();
            } else {
                // previousPos stays: the ground point first pressed stays under the finger.
                const engine::Vector3 w = GetWorldPosition(PointerScreen());
                const engine::Vector3 p = *previousPos;
                // Moves the rig by the gap between the pressed point and the point now under the
                // finger: pressed at x 4 and now over x 6, the rig moves by -2 and x 4 is under
                // the finger again. Height is left alone.
                transform()->SetPosition(transform()->position() + engine::Vector3(p.x - w.x, 0.0f, p.z - w.z));
            }
        } else if (engine::Input::PointerUp()) {
            disableDragNextFrame = true;
        }
    } else if (engine::Input::PointerHeld() && !Utils::IsOnUI()) {
        // A second finger cancels the press before it becomes a drag, and with the press point
        // gone the finger that remains cannot start one.
        if (touches >= 2) {
            dragging = false;
            previousPos.reset();
            return;
        }
        if (previousPos) {
            const engine::Vector3 w = GetWorldPosition(PointerScreen());
            // The threshold is squared, about 0.022 world units: a move of 0.02 gives 0.0004 and
            // stays a press, while 0.03 gives 0.0009 and starts a drag.
            if ((*previousPos - w).sqrMagnitude() > kDragThresholdSqr) {
                dragging = true;
                onDrag.Invoke();
                return;
            }
        } else {
            ExecuteTapAndHold();
        }
    }

    // A tap up needs a press that began off UI, never became a drag and is released off UI.
    if (!dragging && !tapDownOnUI && engine::Input::PointerUp() && !Utils::IsOnUI() && touches <= 1) {
        if (!isPinching) onTapUp.Invoke();
        isPinching = false;
    }
}

void CameraController::ExecuteTapAndHold() {
    const float delay = gameConfig != nullptr ? gameConfig->TapAndHoldDelay : 0.15f;
    // Restarting the time makes the event repeat while this keeps being called, each time after
    // more than the delay; without a config the delay is 0.15 seconds.
    if (Now() - lastTapTime > delay) {
        onTapHoldDown.Invoke();
        lastTapTime = Now();
    }
}

void CameraController::UpdateCameraZoom() {
    if (disableInputs || disableZoom || engine::Input::touchCount() != 2 || !Camera) return;
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (Utils::IsOnUI(a.position) || Utils::IsOnUI(b.position)) return;
    // Taking each finger's last movement away gives its previous position, and so the previous
    // spread.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    const float delta = before - now;
    if (std::fabs(delta) > kPinchThreshold) {
        isPinching = true;
        // One pixel of spread changes the size by one: fingers going from 100 to 120 apart give
        // -20, so size 28 becomes 8. The clamp then holds it within zoomBoundary.
        SetSize(engine::Mathf::Clamp(GetSize() + delta, zoomBoundary.x, zoomBoundary.y));
    }
}

void CameraController::UpdateCameraBoundary() {
    if (ignoreBoundaries || disableControl) return;
    ForceUpgradeCameraBoundaries();
}

void CameraController::ForceUpgradeCameraBoundaries() {
    if (!Camera) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The edges are measured through the middle of each screen side, all before the rig moves, so
    // both axes are corrected from the same view.
    const float right = GetWorldPosition({w, h * 0.5f, 0}).x;
    const float left = GetWorldPosition({0, h * 0.5f, 0}).x;
    const float top = GetWorldPosition({w * 0.5f, h, 0}).z;
    const float bottom = GetWorldPosition({w * 0.5f, 0, 0}).z;

    engine::Vector3 rig = transform()->position();
    // worldBoundary holds its centre in x and y, hence the half sizes; its y and height apply to
    // world z.
    rig.x = ClampAxis(rig.x, left, right, worldBoundary.x, worldBoundary.width * 0.5f);
    rig.z = ClampAxis(rig.z, bottom, top, worldBoundary.y, worldBoundary.height * 0.5f);
    transform()->SetPosition(rig);
}

// Only the authored settings are registered; press and drag state starts from the defaults in the
// class.
STONECLAW_COMPONENT(CameraController, FIELD(Camera), FIELD(worldBoundary), FIELD(zoomBoundary),
                   FIELD(ignoreBoundaries), FIELD(disableZoom), FIELD(disableControl));

} // namespace game
