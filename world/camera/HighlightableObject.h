#pragma once
// The base of everything the camera highlight sequence can fly to: orders,
// buildings, enemies, workers, regions, the tribe, entrances, inclusion
// triggers. Deriving classes override the hooks the sequence calls.
#include <memory>
#include <functional>
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class GameConfig;

class HighlightableObject : public engine::ComponentT<HighlightableObject> {
public:
    using Action = std::function<void(HighlightableObject&)>;

    /// Orthographic size of the camera while this object is shown.
    float CameraZoom = 15.0f;
    /// Seconds the camera stays on the object (divided by the sequence's speed factor).
    float ZoomDuration = 1.5f;
    /// Dialogue played when the camera arrives; empty for none.
    std::string DialogId;
    /// The object pops in when queued.
    bool PunchScaleOnHighlight = true;
    /// One-shot action run on arrival.
    Action HighlightAction;
    std::shared_ptr<const GameConfig> gameConfig;

    void SetHighlightAction(Action action) { HighlightAction = std::move(action); }
    /// Runs the action with this object, then clears it.
    virtual void TriggerHighlightAction();
    /// A medium haptic tap when the object is on screen.
    virtual void Highlight();
    virtual void HighLightStart() {}
    virtual void HighlightCompleted() {}

protected:
    void Awake() override;
};

} // namespace game
