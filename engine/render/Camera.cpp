/*
 * Turns world points into viewport and screen points and back, builds rays, matrices and the
 * frustum from the same settings, and keeps the list of enabled cameras that main() and its
 * neighbours walk. Forward projection reads two cached terms: the frame (settings and target size)
 * and the pose (position, rotation and its inverse). Both are compared with their inputs on use
 * and derived again on a mismatch. Each derivation raises a shared counter, and a caller's memo
 * holds only while that counter stands still.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/SameBits.h"
#include "engine/object/Transform.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Enabled cameras on active objects, in creation order. Kept by OnEnable/OnDisable, so
// Camera::main() costs a walk over a handful of cameras and nothing per frame.
std::vector<Camera*>& Enabled() {
    // Both statics are set up on the first call, so the reset handler is registered once, however
    // often the list is asked for.
    static std::vector<Camera*> cameras;
    // Teardown disables every camera first; this only guards against a path that does not.
    static const int resetHandle = Engine::AddResetHandler([] { cameras.clear(); });
    (void)resetHandle;
    return cameras;
}

} // namespace

// The cached frame and pose, their known flags, the render count and the history are left at their
// defaults: the copy derives its own terms on first use. The target texture is shared with the
// source.
Camera::Camera(const Camera& other)
    : ComponentT(other), orthographic_(other.orthographic_), orthographicSize_(other.orthographicSize_),
      fieldOfView_(other.fieldOfView_), near_(other.near_), far_(other.far_), depth_(other.depth_),
      cullingMask_(other.cullingMask_), clearFlags_(other.clearFlags_), backgroundColor_(other.backgroundColor_),
      rect_(other.rect_), aspectOverride_(other.aspectOverride_), targetTexture_(other.targetTexture_) {}

void Camera::OnEnable() {
    auto& list = Enabled();
    // The list stays sorted by instance ID, so a camera enabled again returns to its old place
    // instead of the end. With 3 and 8 listed, 5 goes in between.
    auto at = std::lower_bound(list.begin(), list.end(), this,
                               [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    if (at == list.end() || *at != this) list.insert(at, this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        // Among several tagged cameras the one with the lowest instance ID wins, since the list is
        // in that order.
        if (c->IsAlive() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// Returns a copy of the list, so the caller may enable or disable cameras while walking it; the
// pointers own nothing.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled()) {
        if (c->IsAlive()) out.push_back(c);
    }
    return out;
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : Enabled()) n += c->IsAlive() ? 1 : 0;
    return n;
}

// A setter forgets the derived terms only when it changes a value: the rig sets the zoom
// every frame, mostly to what it was.
template <class T>
void Camera::Change(T& field, const T& value) {
    // Leaving early also keeps derivations_ still, so memos filled before the call stay valid.
    if (SameBits(field, value)) return;
    field = value;
    // Only the flag drops here; the next CurrentFrame() derives, so several setters in a row cost
    // one derivation.
    frameKnown_ = false;
}

void Camera::SetOrthographic(bool value) { Change(orthographic_, value); }
void Camera::SetOrthographicSize(float size) { Change(orthographicSize_, size); }
// The upper limit keeps the half angle at 89.5 degrees or less, short of 90 where the tangent
// blows up. The clamped value is what gets compared: 200 followed by 300 stores 179 once and
// changes nothing the second time.
void Camera::SetFieldOfView(float degrees) { Change(fieldOfView_, Mathf::Clamp(degrees, 0.00001f, 179.0f)); }
void Camera::SetRect(const Rect& r) { Change(rect_, r); }
void Camera::SetAspect(float aspect) { Change(aspectOverride_, aspect); }

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
    frameKnown_ = false;
}

void Camera::TargetSize(int& width, int& height) const {
    if (targetTexture_) {
        width = targetTexture_->width();
        height = targetTexture_->height();
    } else {
        width = Screen::width();
        height = Screen::height();
    }
}

// The checks stay small enough to be inlined into the projections, which run them on
// every call; the derivations are kept out of line.
inline const Camera::Frame& Camera::CurrentFrame() const {
    int w = 0, h = 0;
    // Asked afresh on every use, because a resized screen or texture calls no setter of the
    // camera.
    TargetSize(w, h);
    const Frame& f = frame_;
    if (frameKnown_ && f.texture == targetTexture_.get() && f.width == w && f.height == h) [[likely]]
        return f;
    return DeriveFrame(w, h);
}

// Refills frame_ in place, so references and Projection objects obtained earlier see the new
// values too.
[[gnu::noinline]] const Camera::Frame& Camera::DeriveFrame(int w, int h) const {
    const RenderTexture* texture = targetTexture_.get();
    Frame& f = frame_;
    f.texture = texture;
    f.width = w;
    f.height = h;
    // The part of the viewport rect that lies on the target.
    float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // On a 1000 by 500 target, a rect at x 0.5 with width 1 is cut to 0.5..1 and gives {500, 0,
    // 500, 500}, hence an aspect of 1.
    f.pixelRect = {x0 * fw, y0 * fh, (x1 - x0) * fw, (y1 - y0) * fh};
    if (aspectOverride_ > 0.0f) f.aspect = aspectOverride_;
    else f.aspect = f.pixelRect.height > 0.0f ? f.pixelRect.width / f.pixelRect.height : 1.0f;
    // Read only for a perspective view; switching the kind forgets the frame.
    f.tanHalf = orthographic_ ? 0.0f : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // The same products the projection formed per point: half the height (the size), half the
    // width (that times the aspect), each doubled. The size's setter forgets the frame.
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * f.aspect;
    // With size 5 and aspect 2 the spans are 20 and 10, so a point 5 units right of the centre
    // lands at viewport x 0.5 + 5 / 20 = 0.75.
    f.spanX = 2.0f * halfWidth;
    f.spanY = 2.0f * halfHeight;
    frameKnown_ = true;
    // Frame and pose share one counter because a memo depends on both: a change in either makes it
    // stale.
    ++derivations_;
    return f;
}

inline const Camera::Pose& Camera::CurrentPose() const {
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    const Pose& p = pose_;
    if (poseKnown_ && SameBits(position, p.position) && SameBits(rotation, p.rotation)) [[likely]]
        return p;
    return DerivePose(position, rotation);
}

[[gnu::noinline]] const Camera::Pose& Camera::DerivePose(const Vector3& position, const Quaternion& rotation) const {
    Pose& p = pose_;
    p.position = position;
    p.rotation = rotation;
    // Kept so that each projected point costs one rotation and no inversion.
    p.inverse = Quaternion::Inverse(rotation);
    poseKnown_ = true;
    ++derivations_;
    return p;
}

Rect Camera::pixelRect() const { return CurrentFrame().pixelRect; }

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const { return CurrentFrame().aspect; }

// Undoes the first step of Viewport(): rotate, then move. The transform's scale plays no part.
Vector3 Camera::FromCameraSpace(const Vector3& local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

float Camera::HalfHeightAt(float distance) const {
    // An orthographic view has the same height at any distance, and its tanHalf is 0, so it must
    // not take the other branch. At 90 degrees and distance 10 a perspective view gives 10.
    return orthographic_ ? orthographicSize_ : distance * CurrentFrame().tanHalf;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Pose& p = CurrentPose();
    return Viewport(CurrentFrame(), p, world);
}

// The stamp must be read last, since CurrentPose() and CurrentFrame() may raise the counter.
// Members are initialised in declaration order, so stamp_ has to stay declared after pose_ and
// frame_. Read first, it would mark fresh memos with an old count and they would never match
// again.
Camera::Projection::Projection(const Camera& camera)
    : camera_(&camera), pose_(&camera.CurrentPose()), frame_(&camera.CurrentFrame()), stamp_(camera.derivations_) {}

const Camera::ProjectionMemo& Camera::Project(const Vector3& world, ProjectionMemo& memo) const {
    return Projection(*this).Project(world, memo);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfHeight = HalfHeightAt(viewport.z);
    float halfWidth = halfHeight * aspect();
    // Inverts the viewport formula. With a half height of 10 and aspect 2, viewport (1, 0.5, 10)
    // becomes local (20, 0, 10). In a perspective view z 0 collapses every point onto the camera's
    // position.
    Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
    return FromCameraSpace(local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const { return OnScreen(CurrentFrame(), viewport); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect& r = CurrentFrame().pixelRect;
    // An empty pixel rect divides by 1 instead of 0, which keeps the result finite.
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return Ray(onNear, transform()->forward());
    Vector3 direction = onNear - transform()->position();
    // There the near point coincides with the camera's position and the difference has no
    // direction to give.
    if (direction.sqrMagnitude() < 1e-12f) direction = transform()->forward();  // a near plane at 0
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps this matrix in step with FromCameraSpace(), which ignores scale as well.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

// The clip distances are read straight from their fields; the cached frame holds neither, which is
// why their setters need not forget it.
Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
}

Frustum Camera::CalculateFrustum() const {
    // Planes in camera space (through the origin for a perspective camera's sides), then
    // carried to the world by the camera's rotation and position.
    struct LocalPlane {
        Vector3 normal;
        Vector3 point;
    };
    // Both branches fill the same order: left, right, bottom, top, near, far.
    std::array<LocalPlane, 6> local;
    if (orthographic_) {
        float h = orthographicSize_, w = orthographicSize_ * aspect();
        local = {{{{1, 0, 0}, {-w, 0, 0}},
                  {{-1, 0, 0}, {w, 0, 0}},
                  {{0, 1, 0}, {0, -h, 0}},
                  {{0, -1, 0}, {0, h, 0}},
                  {{0, 0, 1}, {0, 0, near_}},
                  {{0, 0, -1}, {0, 0, far_}}}};
    } else {
        float ty = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad), tx = ty * aspect();
        // Normals point into the volume. With tx 1, the point (-12, 0, 10) gives -12 + 10 = -2
        // against the left plane, so it lies outside.
        local = {{{{1, 0, tx}, {}},
                  {{-1, 0, tx}, {}},
                  {{0, 1, ty}, {}},
                  {{0, -1, ty}, {}},
                  {{0, 0, 1}, {0, 0, near_}},
                  {{0, 0, -1}, {0, 0, far_}}}};
    }
    const Transform* t = transform();
    Quaternion rotation = t->rotation();
    Frustum f;
    for (size_t i = 0; i < local.size(); ++i) {
        // A normal is a direction and is only rotated; the point is rotated and moved.
        f.planes[i] = Plane(rotation * local[i].normal, FromCameraSpace(local[i].point));
    }
    return f;
}

STONECLAW_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

// Properties name setters, not fields, so a value written this way is clamped and forgets the
// frame like any other. The aspect override and the target texture are not among them.
STONECLAW_COMPONENT(Camera, PROPERTY(orthographic, SetOrthographic), PROPERTY(orthographicSize, SetOrthographicSize),
                    PROPERTY(fieldOfView, SetFieldOfView), PROPERTY(nearClipPlane, SetNearClipPlane),
                    PROPERTY(farClipPlane, SetFarClipPlane), PROPERTY(depth, SetDepth),
                    ::engine::Property<Self>(
                        "cullingMask", [](const Camera& c) { return LayerMask(c.cullingMask()); },
                        [](Camera& c, LayerMask m) { c.SetCullingMask(m.value); }),
                    PROPERTY(clearFlags, SetClearFlags), PROPERTY(backgroundColor, SetBackgroundColor),
                    PROPERTY(rect, SetRect));

} // namespace engine
