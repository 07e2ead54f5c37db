/*
 * Holds an on/off state and, through a group, turns the other members off when one turns on.
 * Toggles join the group's list when enabled and leave it when disabled, so the rule covers
 * enabled members. Toggle::Set and ToggleGroup::NotifyToggleOn call each other, which relies on
 * the new state being stored first.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : ComponentT(other), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = Ref<ToggleGroup>(group);
    // A toggle that is not active yet only remembers the group; OnEnable registers it later.
    if (group != nullptr && isActiveAndEnabled()) group->Register(this);
    if (group != nullptr && isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this, true);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->Register(this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // group_ is kept, so enabling the toggle again rejoins the same group, at the end of its
    // order.
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the group is told: when B turns on, A.Set(false) must find B on in
    // AnyTogglesOn, or A would switch itself back on.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g != nullptr && g->isActiveAndEnabled() && IsActive()) {
        // Turning off the last toggle that is on is undone here unless allowSwitchOff is set.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::Flip() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Flip();
}

void ToggleGroup::Register(Toggle* t) {
    Ref<Toggle> ref(t);
    // SetGroup and OnEnable may both register the same toggle, so duplicates are dropped.
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out references whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_) {
        if (r && r->isOn()) out.push_back(r.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last member back on.
    allowSwitchOff = true;
    // Iterates over a copy, because listeners run inside Set and may make toggles join or leave,
    // changing toggles_.
    std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members) {
        if (r) r->Set(false, notify);
    }
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // A copy for the same reason as in SetAllTogglesOff. The others' events are raised here,
    // before the event of `t` when Toggle::Set is the caller.
    std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members) {
        if (!r || r.Get() == t) continue;
        r->Set(false, notify);
    }
}

STONECLAW_COMPONENT_BASE(Toggle, Selectable, PROPERTY(isOn, SetIsOnWithoutNotify), FIELD(graphic),
                         ::engine::Property<Self>(
                             "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
                             [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.Get()); }));

// The member list is not registered as a field; toggles rebuild it by joining.
STONECLAW_COMPONENT(ToggleGroup, FIELD(allowSwitchOff));

} // namespace engine

