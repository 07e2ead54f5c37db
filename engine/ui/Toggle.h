#pragma once
// Toggle: an on/off switch flipped by a click; onValueChanged tells the new state.
// In a ToggleGroup at most one toggle is on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class ToggleGroup;

class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    /// Changes the state and raises onValueChanged when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    /// Changes the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool> onValueChanged;
    /// The checkmark graphic (shown while on; kept for drawing).
    Ref<Graphic> graphic;

    ToggleGroup* group() const;
    /// Joins a group (null: none), leaving the previous one.
    void SetGroup(ToggleGroup* group);

    /// Flips it when active and interactable (a click does this).
    void Flip();
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public ComponentT<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : ComponentT(other), allowSwitchOff(other.allowSwitchOff) {}

    /// Whether the last toggle that is on may be switched off.
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    /// The members that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every member off (allowed whatever allowSwitchOff says).
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// Turns the others off after `t` turned on.
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
