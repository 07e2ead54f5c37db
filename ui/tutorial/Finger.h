#pragma once
// A pointing finger of the tutorial: a UI object next to a button or world
// object, with a completion id. It stays until the action it points at has
// been done; then the completion is saved under "completed_" + id, the finger
// goes for good and the next finger of its chain shows.
//
// The scene-set actions are objects: StartActions are shown when the finger
// shows, EndActions when it is done.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class Finger : public engine::ComponentT<Finger> {
public:
    static constexpr const char* kCompletedPrefix = "completed_";

    // ---- authored ----
    std::string EventCompletionId;
    /// Shown when this finger is done (the next finger of a chain); hidden while this one shows.
    engine::Ref<engine::GameObject> NextFingerContainer;
    std::vector<engine::Ref<engine::GameObject>> StartActions;
    std::vector<engine::Ref<engine::GameObject>> EndActions;

    /// The fingers shown now, in the order they showed.
    static std::vector<engine::Ref<Finger>>& activeFingers();
    /// Completes the first shown finger with that id (saved); nothing when none shows.
    static void SendEvent(const std::string& eventCompleteId);
    /// Some finger with that id is listed and active in the hierarchy.
    static bool IsFingerActive(const std::string& id);
    static bool IsCompleted(const std::string& id);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Remove();
    bool removed_ = false;
};

/// Completes a finger after clicks on a button while another object is shown; the
/// finger follows that object's visibility.
class FingerActivator : public engine::ComponentT<FingerActivator> {
public:
    std::string fingerEventId;
    engine::Ref<engine::GameObject> TargetFinger;
    engine::Ref<engine::GameObject> ActivateWhenActiveObject;
    engine::Ref<engine::Button> DeactivateWhenClicked;
    int32_t ClickCountToDeactivate = 1;
    int32_t currentClickCount = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSelect();
};

/// The same for a finger that shows while its button can be pressed.
class FingerButtonActivator : public engine::ComponentT<FingerButtonActivator> {
public:
    std::string fingerEventId;
    engine::Ref<engine::GameObject> TargetFinger;
    engine::Ref<engine::Button> DeactivateWhenClicked;
    int32_t ClickCountToDeactivate = 1;
    int32_t currentClickCount = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSelect();
};

/// Completes a finger after taps on the touch-selectable world object it sits on.
class FingerSelectable : public engine::ComponentT<FingerSelectable> {
public:
    std::string fingerEventId;
    /// Taps needed.
    int32_t count = 1;

    /// Taps still needed by completion id, for the run of the application (not saved).
    static std::map<std::string, int32_t>& tapCounts();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelect();
    bool subscribed_ = false;
};

} // namespace game
