#pragma once
// Animator: the parameter store of an animation state machine. Game code sets
// bools, floats, ints and triggers by name or by id (StringToHash); there is no
// pose, so what matters is what was set, which the animator keeps in a log
// (the latest kLogCapacity entries) that tests read:
//
//   animator->SetTrigger("Attack");
//   animator->SetFloat(Animator::StringToHash("Speed"), 1.5f);
//   animator->LogLines();    // {"Trigger Attack", "Float Speed=1.5"}
//
// Animation events are raised by whoever plays the timeline (a test, an owner):
// FireEvent calls the handlers registered for the name, then every component of
// the object that implements AnimationEventReceiver.
//
// Deactivating the object resets the parameters to their defaults, as a state
// machine does, unless keepAnimatorStateOnDisable is set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/ComponentT.h"

namespace engine {

enum class AnimatorLogKind { Bool, Float, Int, Trigger, ResetTrigger, Speed, Play, Event };

struct AnimatorLogEntry {
    AnimatorLogKind kind = AnimatorLogKind::Trigger;
    /// Id of the parameter, state or event name (Animator::HashToString gives it back).
    int nameHash = 0;
    float value = 0.0f;
    int frame = 0;
    /// "Trigger Attack", "ResetTrigger Attack", "Bool Run=true", "Float Speed=1.5",
    /// "Int State=3", "Speed 2", "Play Idle", "Event AnimateDropFromChest".
    std::string ToString() const;
};

class Animator : public ComponentT<Animator> {
public:
    static constexpr size_t kLogCapacity = 256;

    Animator() = default;
    /// A copy takes the controller, the parameter values and the settings, not the log or handlers.
    Animator(const Animator& other);

    /// Id of a name (the same name gives the same id in every run).
    static int StringToHash(std::string_view name);
    /// The name an id was made from; "#<id>" for an id never made here.
    static std::string HashToString(int hash);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    /// Sets a trigger; it stays set until ResetTrigger (nothing consumes it here).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    /// Whether a trigger is set now.
    bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }
    /// Whether a parameter exists (declared, or set before).
    bool HasParameter(std::string_view name) const;

    /// Playback speed multiplier.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// Jumps to a state by name.
    void Play(std::string_view stateName);
    void CrossFade(std::string_view stateName, float transitionDuration) {
        (void)transitionDuration;
        Play(stateName);
    }
    /// The state last asked for with Play; empty before.
    const std::string& currentStateName() const { return state_; }

    /// The controller; setting it resets the parameters to its defaults.
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    /// Calls `handler` for events named `functionName`; with an `owner`, only while it exists.
    void AddEventHandler(std::string_view functionName, std::function<void(const AnimationEvent&)> handler,
                         const Object* owner = nullptr);
    /// Raises an event: registered handlers, then receivers on the object. False (and a
    /// warning) when nothing took it, or when the animator is disabled or its object inactive.
    bool FireEvent(const AnimationEvent& event);
    bool FireEvent(std::string_view functionName) {
        AnimationEvent e;
        e.functionName = std::string(functionName);
        return FireEvent(e);
    }

    /// Oldest first.
    std::vector<AnimatorLogEntry> log() const;
    std::vector<std::string> LogLines() const;
    void ClearLog() {
        log_.clear();
        logHead_ = 0;
    }

protected:
    void OnDisable() override;

private:
    struct Param {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Handler {
        std::string name;
        std::function<void(const AnimationEvent&)> fn;
        bool tied = false;
        Ref<Object> owner;
    };

    const Param* FindParam(int hash) const;
    /// The parameter to write, or null (warned) when the controller does not declare it as `type`.
    Param* Writable(int hash, AnimatorControllerParameterType type);
    void ResetParameters();
    void Log(AnimatorLogKind kind, int hash, float value);

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<Param> params_;
    float speed_ = 1.0f;
    std::string state_;
    bool keepStateOnDisable_ = false;
    std::vector<Handler> handlers_;
    std::vector<AnimatorLogEntry> log_;  // a ring once full; logHead_ is the oldest
    size_t logHead_ = 0;
};

} // namespace engine
