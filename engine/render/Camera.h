#pragma once
// Camera: a view of the scene from its transform's position, looking along its
// forward (+z), with y up and x right. Converts between world points,
// viewport points (0..1 across the camera's part of the screen, origin bottom
// left, z = distance along the view direction) and screen points (pixels,
// origin bottom left, z likewise). The pixel size comes from the target
// texture when one is set, else from Screen.
//
//   Camera* cam = Camera::main();                       // enabled, tagged "MainCamera"
//   Vector3 s = cam->WorldToScreenPoint(enemy->position());
//   Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, 10}); // 10 units ahead of the camera
//   Ray r = cam->ScreenPointToRay({540, 960});
//
// Render() draws nothing; it records what it would draw (see CameraRenderRecord).
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/SameBits.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// One renderer as a camera saw it when it rendered.
struct RenderedItem {
    Ref<Renderer> renderer;
    std::string objectName;
    int layer = 0;
    /// Names of its shared materials at the time.
    std::vector<std::string> materials;
    Bounds bounds;
};

/// What one Render() call would have drawn, and with which settings.
struct CameraRenderRecord {
    int frame = 0;
    /// Target texture id (0: the screen) and its pixel size.
    uint64_t targetId = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    bool orthographic = false;
    float orthographicSize = 0.0f;
    float fieldOfView = 0.0f;
    Vector3 position;
    Vector3 localPosition;
    Quaternion rotation;
    int cullingMask = 0;
    /// Enabled renderers on active objects, on the culling layers, inside the view; in
    /// creation order.
    std::vector<RenderedItem> items;
};

class Camera : public ComponentT<Camera> {
public:
    static constexpr size_t kRenderHistory = 64;

    Camera() = default;
    Camera(const Camera& other);

    /// The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    /// Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value);
    /// Half the view's height in world units, for an orthographic camera.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    /// Vertical field of view in degrees, for a perspective camera (kept in 0.00001..179).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    /// Cameras with a lower depth draw first.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Layers it draws (bit per layer; all by default).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

    /// Part of the target it covers, in viewport units (0, 0, 1, 1 by default).
    Rect rect() const { return rect_; }
    void SetRect(const Rect& r);
    /// That part in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height: the pixel rect's unless set with SetAspect.
    float aspect() const;
    void SetAspect(float aspect);
    /// The aspect set with SetAspect; 0 or less: none.
    float aspectOverride() const { return aspectOverride_; }
    /// Back to the pixel rect's aspect.
    void ResetAspect() { SetAspect(0.0f); }

    /// The texture it renders into; none: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    // ---- projection ----
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// z of the argument: distance ahead of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// A caller's memory of one point it projects again and again (a world widget's anchor).
    struct ProjectionMemo {
        int camera = 0;
        uint64_t stamp = 0;
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    /// The viewport and screen points of `world` (what WorldToViewportPoint and
    /// WorldToScreenPoint return) in `memo`: worked out again only when the point or
    /// anything the projection reads (settings, target size, world pose) changed since the
    /// memo was last filled by this camera.
    const ProjectionMemo& Project(const Vector3& world, ProjectionMemo& memo) const;

    /// Projection, after the two kinds of term it reads: the camera's projection as it
    /// stands, its inputs checked once on construction, for projecting many points in a row
    /// while nothing moves the camera, changes a setting or resizes its target (a pass over
    /// the world widgets). It gives what Project gives, and must not outlive the camera.
private:
    struct Frame;
    struct Pose;

public:
    class Projection {
    public:
        explicit Projection(const Camera& camera);
        // Inline: the widget pass projects a point for every shown widget, every frame.
        const ProjectionMemo& Project(const Vector3& world, ProjectionMemo& memo) const {
            if (memo.camera == camera_->GetInstanceID() && memo.stamp == stamp_ && SameBits(memo.world, world))
                return memo;
            return Refill(world, memo);
        }
        /// What Project gives, worked out without asking the memo first, for a point that moves
        /// in nearly every frame; the memo is filled all the same, for the next Project.
        const ProjectionMemo& Refill(const Vector3& world, ProjectionMemo& memo) const {
            memo.camera = camera_->GetInstanceID();
            memo.stamp = stamp_;
            memo.world = world;
            memo.viewport = camera_->Viewport(*frame_, *pose_, world);
            memo.screen = OnScreen(*frame_, memo.viewport);
            return memo;
        }
        Vector3 ViewportToScreenPoint(const Vector3& viewport) const { return OnScreen(*frame_, viewport); }

    private:
        const Camera* camera_;
        const Pose* pose_;
        const Frame* frame_;
        uint64_t stamp_;
    };

    /// Ray from the near plane through the point, along the view (parallel rays when orthographic).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// World to camera space (camera at the origin looking down +z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// Camera space to clip space (clip z in -1..1).
    Matrix4x4 projectionMatrix() const;
    /// The view volume in world space.
    Frustum CalculateFrustum() const;

    // ---- rendering ----
    /// Records what it would draw now into its target (a target is created on first use).
    const CameraRenderRecord& Render();
    /// Render() calls so far.
    int renderCount() const { return renderCount_; }
    /// The most recent records, oldest first (at most kRenderHistory).
    const std::deque<CameraRenderRecord>& renderHistory() const { return history_; }
    /// The latest record; null before the first Render().
    const CameraRenderRecord* lastRender() const { return history_.empty() ? nullptr : &history_.back(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the projections derive from the camera, kept while their inputs stay the same to
    // the bit, so that callers projecting many points a frame (world widgets) pay for the
    // derivation once. The frame (pixel rect, aspect, field of view's tangent, orthographic
    // spans) depends on the camera's own settings, whose setters forget it, and on the
    // target's size, compared on every use; the pose on the transform's world position and
    // rotation, compared likewise.
    struct Frame {
        const RenderTexture* texture = nullptr;
        int width = 0, height = 0;
        Rect pixelRect;
        float aspect = 1.0f;
        float tanHalf = 0.0f;  // tan of half the field of view (perspective only)
        // The orthographic view's width and height in world units (orthographic only), as the
        // projection worked them out for every point: they change only with the frame.
        float spanX = 0.0f, spanY = 0.0f;
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Quaternion inverse;
    };
    const Frame& CurrentFrame() const;
    const Frame& DeriveFrame(int width, int height) const;
    template <class T>
    void Change(T& field, const T& value);
    const Pose& CurrentPose() const;
    const Pose& DerivePose(const Vector3& position, const Quaternion& rotation) const;
    Vector3 Viewport(const Frame& f, const Pose& p, const Vector3& world) const {
        const Vector3 c = p.inverse * (world - p.position);
        // A perspective divide by the depth: points behind the camera come out mirrored, as
        // projection does; callers test z for that.
        if (orthographic_) return {0.5f + c.x / f.spanX, 0.5f + c.y / f.spanY, c.z};
        const float halfHeight = NonZero(c.z) * f.tanHalf;
        const float halfWidth = halfHeight * f.aspect;
        return {0.5f + c.x / (2.0f * halfWidth), 0.5f + c.y / (2.0f * halfHeight), c.z};
    }
    static Vector3 OnScreen(const Frame& f, const Vector3& viewport) {
        const Rect& r = f.pixelRect;
        return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
    }
    // Keeps a division by a depth of zero finite (the point sits in the camera's plane).
    static float NonZero(float v) {
        constexpr float kTiny = 1e-7f;
        if (std::fabs(v) >= kTiny) return v;
        return v < 0.0f ? -kTiny : kTiny;
    }

    Vector3 FromCameraSpace(const Vector3& local) const;
    /// Half the view's height at a distance ahead.
    float HalfHeightAt(float distance) const;
    void TargetSize(int& width, int& height) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect rect_{0, 0, 1, 1};
    float aspectOverride_ = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture_;
    int renderCount_ = 0;
    std::deque<CameraRenderRecord> history_;

    mutable Frame frame_;
    mutable Pose pose_;
    mutable bool frameKnown_ = false;
    mutable bool poseKnown_ = false;
    // Counts the derivations of frame and pose: a memo filled under the same count was filled
    // with the same inputs.
    mutable uint64_t derivations_ = 0;
};

} // namespace engine
