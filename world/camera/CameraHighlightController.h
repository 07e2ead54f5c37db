#pragma once
// Flies the camera to newly unlocked or arriving things one after another:
// zoom in, play the object's dialogue, hold, and fly back once the queue is
// empty. While a sequence runs, a dialogue shows, or any blocker is
// registered, IsAnimating() is true and much of the world holds still.
#include <cstdint>
#include <deque>
#include <memory>
#include <set>

#include "core/MonoBehaviourSingleton.h"
#include "core/scene/WorldPause.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "world/camera/HighlightableObject.h"

namespace game {

namespace detail {
/// The kept answer while KeepWorldAnimating holds: -1 not asked yet, else 0 or 1.
struct KeptWorld {
    bool keep = false;
    int8_t answer = -1;
};
} // namespace detail

class CameraHighlightController : public MonoBehaviourSingleton<CameraHighlightController> {
public:
    /// Seconds of a MoveTo flight.
    static constexpr float kMoveToSeconds = 0.25f;
    /// Seconds of the pop of a queued object.
    static constexpr float kPunchSeconds = 0.5f;

    PauseFlag isAnimating = false;
    bool isMovingTo = false;
    /// Objects waiting to be shown; the head is the one being shown.
    std::deque<engine::Ref<HighlightableObject>> queueHighlightable;
    /// Speed factor of the whole sequence (every caller passes 1).
    float scaleZoomTime = 1.0f;

    /// Queues the object (none is ignored) and starts the sequence when none runs.
    void Highlight(HighlightableObject* highlightable, float scaleZoomTime);
    /// The same for the object's highlightable, when the object exists.
    void Highlight(engine::GameObject* object, float scaleZoomTime);
    /// A sequence runs, a dialogue shows, or a blocker is registered.
    bool IsAnimating() const;
    /// The highlight of the scene's controller is animating, or the land circle grows: what
    /// pauses the world's fights and camp steps (asked many times a frame, so in one call).
    static bool IsWorldAnimating();
    /// From a true call to the next false one, IsWorldAnimating gives the answer of its first
    /// call in between: for a pass of many askers in which nothing starts or ends an
    /// animation (the world widgets' pass, whose buildings and orders ask too).
    static void KeepWorldAnimating(bool keep);
    /// KeepWorldAnimating holds: IsWorldAnimating may give an answer older than the state.
    static bool IsKeepingWorldAnimating() { return keptWorld_.keep; }
    /// The three managers IsWorldAnimating reads are cached, so it makes no search.
    static bool AreWorldManagersCached();
    void AddBlocker(const void* blocker) {
        if (blockers.insert(blocker).second) ++g_pauseEpoch;
    }
    void RemoveBlocker(const void* blocker) {
        if (blockers.erase(blocker) != 0) ++g_pauseEpoch;
    }
    bool AreThereBlockers() const { return !blockers.empty(); }
    void ClearQueue() { queueHighlightable.clear(); }
    bool IsMovingTo() const { return isMovingTo; }
    /// Flies the rig over the target (plus offset) in a quarter second with input off.
    void MoveTo(engine::Transform* target, const engine::Vector3& offset);
    /// Size and rig position of one end of a flight.
    struct CameraPose {
        float size = 0.0f;
        engine::Vector3 position;
    };

    /// The running sequence, or none.
    engine::RoutineHandle sequence() const { return sequence_; }

protected:
    void OnDestroy() override;

private:
    static engine::Routine Sequence(engine::Ref<CameraHighlightController> self);
    /// One round: wait for panels and blockers, show the queue, fly back to where it began.
    static engine::Routine Round(engine::Ref<CameraHighlightController> self);
    /// Shows the head of the queue (skipping it when it is gone); `last` takes its pose.
    static engine::Routine ShowHead(engine::Ref<CameraHighlightController> self, std::shared_ptr<CameraPose> last);
    static engine::Routine ReturnFlight(engine::Ref<CameraHighlightController> self, CameraPose from, CameraPose to);

    static constinit inline detail::KeptWorld keptWorld_{};

    /// While not empty, no flight starts. Changed only through AddBlocker and RemoveBlocker,
    /// which move g_pauseEpoch.
    std::set<const void*> blockers;
    engine::RoutineHandle sequence_;
};

} // namespace game
