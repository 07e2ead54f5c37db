/*
 * Turns world points into viewport and pixel coordinates by plain arithmetic on values kept from
 * the camera. Both projections pass through Ready first, and the screen one builds on the viewport
 * one, so a point costs one check. An instance holds the inputs of a single camera, so alternating
 * two cameras on it derives everything again at each switch.
 */
#include "world/camera/ViewProjection.h"

#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace game {

namespace {
// As the camera keeps a division by a depth of zero finite.
float NonZero(float v) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(v) >= kTiny) return v;
    return v < 0.0f ? -kTiny : kTiny;
}

template <class T>
bool Bits(const T& a, const T& b) {
    // Compares stored bits, not values: 0.0 and -0.0 differ, while a NaN matches an identical NaN
    // and so does not force a new derivation on every call.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

void ViewProjection::Ready(const engine::Camera& camera) {
    // Read first what changes most (the pose); the rest only while that holds.
    const engine::Transform* t = camera.transform();
    const engine::Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    // Null when the camera draws to the screen, so the size is compared beside the address: a
    // resized window leaves the address unchanged.
    const engine::RenderTexture* texture = camera.targetTexture().get();
    const int width = texture ? texture->width() : engine::Screen::width();
    const int height = texture ? texture->height() : engine::Screen::height();
    Inputs& in = inputs_;
    if (valid_ && Bits(position, in.position) && Bits(rotation, in.rotation) && in.camera == camera.GetInstanceID() &&
        in.orthographic == camera.orthographic() && Bits(in.orthographicSize, camera.orthographicSize()) &&
        Bits(in.fieldOfView, camera.fieldOfView()) && Bits(in.rect, camera.rect()) &&
        Bits(in.aspectOverride, camera.aspectOverride()) && in.texture == texture && in.width == width &&
        in.height == height)
        return;
    in.camera = camera.GetInstanceID();
    in.position = position;
    in.rotation = rotation;
    in.orthographic = camera.orthographic();
    in.orthographicSize = camera.orthographicSize();
    in.fieldOfView = camera.fieldOfView();
    in.rect = camera.rect();
    in.aspectOverride = camera.aspectOverride();
    in.texture = texture;
    in.width = width;
    in.height = height;
    inverse_ = engine::Quaternion::Inverse(rotation);
    tanHalf_ = std::tan(in.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    aspect_ = camera.aspect();
    pixelRect_ = camera.pixelRect();
    valid_ = true;
}

engine::Vector3 ViewProjection::WorldToViewportPoint(const engine::Camera& camera, const engine::Vector3& world) {
    Ready(camera);
    const engine::Vector3 c = inverse_ * (world - inputs_.position);
    // Half the view's height at the point's depth. With orthographic size 15 and aspect 2 the half
    // width is 30, so c.x = 15 gives 0.5 + 15 / 60 = 0.75.
    const float halfHeight = inputs_.orthographic ? inputs_.orthographicSize : NonZero(c.z) * tanHalf_;
    const float halfWidth = halfHeight * aspect_;
    return {0.5f + c.x / (2.0f * halfWidth), 0.5f + c.y / (2.0f * halfHeight), c.z};
}

engine::Vector3 ViewProjection::WorldToScreenPoint(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 v = WorldToViewportPoint(camera, world);
    const engine::Rect& r = pixelRect_;
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

} // namespace game
