#pragma once
// Base of every world widget: a UI object under the main canvas whose screen
// position follows a point of the 3D world. The widget manager
// (ContextUIController) creates widgets from the configuration, pools them by
// id and calls UpdateContextUI for every attached widget once a frame; a
// widget never updates itself.
#include <cstdint>

#include "core/config/ConfigAssets.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace detail {
// The answers of the widget manager's open pass, read inline by the many widgets that ask
// each frame: -1 not asked yet (and always outside a pass, so that every call there asks
// afresh), else 0 or 1. The asks themselves, which also fill these in a pass, are out of line.
struct ContextPassAnswers {
    bool open = false;
    int8_t panelOpen = -1;
    int8_t highlightAnimating = -1;
    int8_t highlightBlocked = -1;
    int8_t circleAnimating = -1;
    bool projectionTaken = false;
    const engine::Camera::Projection* projection = nullptr;
};
inline ContextPassAnswers g_contextPass;
/// Counts the widgets freed so far: a pointer to a widget taken under the same count still
/// points at that widget.
inline uint64_t g_contextWidgetsFreed = 0;
} // namespace detail

class ContextUI : public engine::ComponentT<ContextUI> {
public:
    ContextUI() = default;
    ContextUI(const ContextUI&) = default;
    ~ContextUI() override { ++detail::g_contextWidgetsFreed; }

    /// The visible content; its own active flag is the widget's visibility.
    engine::Ref<engine::GameObject> Container;
    /// Moves sideways out of the way of overlapping widgets.
    bool DontOverlap = false;
    /// Other widgets do not move out of the way of this one.
    bool IgnoreOverlap = false;
    /// The area used for the overlap tests; without it the widget takes no part in them.
    engine::Ref<engine::RectTransform> OverlapRectTransformCheck;

    /// The configuration entry the widget was made from; its id keys the pool.
    ContextUIMap data;
    /// World units added to the followed point before projection.
    engine::Vector3 offset;
    /// Screen pixels: the current sideways displacement, subtracted from the projected x.
    float overlapOffsetX = 0.0f;

    /// Stores the attached object, the followed object and the entry; caches the followed
    /// transform (the pivot's, else the attached object's) and the widget's own.
    virtual void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry);
    /// Refreshes the content from the attached object's state (the base: UpdateContextUI).
    virtual void Refresh() { UpdateContextUI(); }
    /// Once a frame from the manager: destroys the widget when it lost its object, else
    /// places it while it is shown.
    virtual void UpdateContextUI();
    /// Forgets the attached object (the widget goes back to the pool).
    virtual void Cleanup() {
        attached.Reset();
        handles_.Forget();
    }
    /// The attached object exists.
    virtual bool IsAttached() const { return Attached() != nullptr; }
    /// The container's own active flag.
    virtual bool IsVisible() const { return Showing(Container); }

    /// The world object the widget belongs to; none for a free widget.
    engine::GameObject* GetAttached() const { return Attached(); }

    // What widgets ask of the scene as a whole. Inside the manager's pass each is asked of
    // the scene once, at its first use, and that answer serves the rest of the pass: no
    // widget's update opens a panel, starts a highlight or animates the land, and some fifty
    // widgets ask every frame. Outside the pass each call asks afresh.

    /// A game panel is open.
    static bool AnyPanelOpen() { return Kept(detail::g_contextPass.panelOpen, &AskPanelOpen); }
    /// A camera highlight controller exists and animates.
    static bool HighlightAnimating() { return Kept(detail::g_contextPass.highlightAnimating, &AskHighlightAnimating); }
    /// A camera highlight controller exists and something blocks it.
    static bool HighlightBlocked() { return Kept(detail::g_contextPass.highlightBlocked, &AskHighlightBlocked); }
    /// A land circle exists and its growth plays.
    static bool CircleAnimating() { return Kept(detail::g_contextPass.circleAnimating, &AskCircleAnimating); }
    /// The camp's world animates: a highlight or the land circle.
    static bool WorldAnimating() { return HighlightAnimating() || CircleAnimating(); }

    /// The projection of the camera rig's camera; null without a rig or camera. Inside the
    /// manager's pass it is taken at the first use and serves the whole pass, as no widget's
    /// update moves that camera, changes its settings or resizes the screen.
    static const engine::Camera::Projection* RigProjection() {
        return detail::g_contextPass.projectionTaken ? detail::g_contextPass.projection : TakeRigProjection();
    }

    /// Opens the manager's pass for its lifetime; the answers above are kept until it ends.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

private:
    static bool Kept(int8_t kept, bool (*ask)()) { return kept >= 0 ? kept != 0 : ask(); }
    static bool AskPanelOpen();
    static bool AskHighlightAnimating();
    static bool AskHighlightBlocked();
    static bool AskCircleAnimating();
    static const engine::Camera::Projection* TakeRigProjection();

protected:
    /// The part exists and its own active flag is set. Each read of a handle checks its
    /// target again, so the handle is read once, for the many widgets a frame.
    static bool Showing(const engine::Ref<engine::GameObject>& part) {
        const engine::GameObject* object = part.Get();
        return object != nullptr && object->activeSelf();
    }

    /// Places the widget at the screen point of the followed position + offset, seen by the
    /// camera rig's camera, shifted left by overlapOffsetX.
    void UpdatePositioning();

    /// A read of the container's handle. It reads the same while engine::detail::g_handleEpoch
    /// stands (only a mark or a release turns a handle to none) and nobody sets the field, which
    /// only authoring and copying do.
    struct ContainerRead {
        uint64_t epoch = ~uint64_t{0};  // an epoch the counter never reaches: read afresh
        engine::GameObject* object = nullptr;
        engine::GameObject* Of(const engine::Ref<engine::GameObject>& container) const {
            return epoch == engine::detail::g_handleEpoch ? object : container.Get();
        }
    };
    /// UpdateContextUI's own work, for a class whose visibility is final and the container's
    /// flag: the container's read it made, which the rest of the update takes again rather
    /// than reading the handle anew, for the many widgets a frame.
    ContainerRead UpdateVisible() {
        if (!IsAttached()) [[unlikely]] {
            DestroyUnattached();
            return {};
        }
        const ContainerRead read{engine::detail::g_handleEpoch, Container.Get()};
        if (read.object != nullptr && read.object->activeSelf()) UpdatePositioning();
        return read;
    }

    /// What the handles set by Setup read now: the attached object, the pivot object, the
    /// followed transform (the pivot's, else the attached object's) and the widget's own.
    engine::GameObject* Attached() const { return Handles().attached; }
    engine::GameObject* Pivot() const { return Handles().pivot; }

private:
    /// A widget that lost its object goes.
    void DestroyUnattached();

    // What those handles read, kept while engine::detail::g_handleEpoch stands still (only a
    // mark or a release turns a handle to none, and none turns one back): the widget pass
    // reads them several times per widget, every frame. Only Setup and Cleanup set the
    // handles, and both forget what was read; a copy's handles are pointed at the copies
    // after copying, so a copy starts with nothing read.
    struct HandleReads {
        static constexpr uint64_t kNone = ~uint64_t{0};  // an epoch the counter never reaches
        uint64_t epoch = kNone;
        engine::GameObject* attached = nullptr;
        engine::GameObject* pivot = nullptr;
        engine::Transform* followed = nullptr;
        engine::Transform* own = nullptr;

        HandleReads() = default;
        HandleReads(const HandleReads&) {}
        HandleReads& operator=(const HandleReads&) {
            Forget();
            return *this;
        }
        void Forget() { epoch = kNone; }
    };
    const HandleReads& Handles() const {
        if (handles_.epoch != engine::detail::g_handleEpoch) [[unlikely]] ReadHandles();
        return handles_;
    }
    void ReadHandles() const;

    engine::Ref<engine::GameObject> attached;
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::Transform> cachedPivotTransform;
    engine::Ref<engine::Transform> cachedTransform;
    mutable HandleReads handles_;

protected:
    /// The followed point's last projection: placing the widget and its off-screen
    /// indicator project the same point, frame after frame, mostly with nothing changed.
    engine::Camera::ProjectionMemo projected;
};

} // namespace game
