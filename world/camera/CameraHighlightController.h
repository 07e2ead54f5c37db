#pragma once
// Flies the camera to newly unlocked or arriving things one after another:
// zoom in, play the object's dialogue, hold, and fly back once the queue is
// empty. While a sequence runs, a dialogue shows, or any blocker is
// registered, IsAnimating() is true and much of the world holds still.
#include <deque>
#include <memory>
#include <set>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class CameraHighlightController : public MonoBehaviourSingleton<CameraHighlightController> {
public:
    /// Seconds of a MoveTo flight.
    static constexpr float kMoveToSeconds = 0.25f;
    /// Seconds of the pop of a queued object.
    static constexpr float kPunchSeconds = 0.5f;

    /// While not empty, no flight starts.
    std::set<const void*> blockers;
    bool isAnimating = false;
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
    void AddBlocker(const void* blocker) { blockers.insert(blocker); }
    void RemoveBlocker(const void* blocker) { blockers.erase(blocker); }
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

    engine::RoutineHandle sequence_;
};

} // namespace game
