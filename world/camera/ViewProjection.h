#pragma once
// A camera's world-to-viewport and world-to-screen projection for callers that
// project many points a frame (the world widgets). It keeps what the projection
// derives from the camera (inverse rotation, aspect, pixel rect) and re-derives
// it whenever any input differs to the bit: the camera, its world position and
// rotation, projection mode, size, field of view, viewport rect, aspect
// override, target size. The results are those of Camera's own projections.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace game {

class ViewProjection {
public:
    /// What camera.WorldToViewportPoint(world) returns.
    engine::Vector3 WorldToViewportPoint(const engine::Camera& camera, const engine::Vector3& world);
    /// What camera.WorldToScreenPoint(world) returns.
    engine::Vector3 WorldToScreenPoint(const engine::Camera& camera, const engine::Vector3& world);

private:
    struct Inputs {
        int32_t camera = 0;
        engine::Vector3 position;
        engine::Quaternion rotation;
        bool orthographic = false;
        float orthographicSize = 0.0f;
        float fieldOfView = 0.0f;
        engine::Rect rect;
        float aspectOverride = 0.0f;
        const void* texture = nullptr;
        int width = 0, height = 0;
    };
    void Ready(const engine::Camera& camera);

    bool valid_ = false;
    Inputs inputs_;
    engine::Quaternion inverse_;
    float tanHalf_ = 0.0f;  // perspective: tan of half the field of view
    float aspect_ = 1.0f;
    engine::Rect pixelRect_;
};

} // namespace game
