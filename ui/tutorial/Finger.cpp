/*
 * Runs the tutorial's pointing fingers from the moment they show to their saved completion. An
 * enabled finger enters one shared list, and the activators and the tap counter below end it
 * through Finger::SendEvent, matched by id. SendEvent saves the completion and removes the finger,
 * which in turn shows the next one of the chain. The two activators also poll in Update and switch
 * their finger's object on and off, so a finger can be enabled many times before it is done.
 */
#include "ui/tutorial/Finger.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/input/InputSelectable.h"

namespace game {

std::vector<engine::Ref<Finger>>& Finger::activeFingers() {
    static ProcessLocal<std::vector<engine::Ref<Finger>>> fingers{"Finger::activeFingers"};
    return *fingers;
}

std::map<std::string, int32_t>& FingerSelectable::tapCounts() {
    static ProcessLocal<std::map<std::string, int32_t>> counts{"FingerSelectable::tapCounts"};
    return *counts;
}

bool Finger::IsCompleted(const std::string& id) {
    return Database::Instance().GetData(kCompletedPrefix + id, false);
}

// Runs at each showing, so the list is searched before adding. A finger already completed in the
// save goes through Remove at once, which runs its EndActions and shows the next container; a
// saved chain thus rolls forward to its first unfinished finger.
void Finger::OnEnable() {
    if (removed_) return;
    if (IsCompleted(EventCompletionId)) {
        Remove();
        return;
    }
    if (NextFingerContainer) NextFingerContainer->SetActive(false);
    auto& shown = activeFingers();
    if (std::find(shown.begin(), shown.end(), engine::Ref<Finger>(this)) == shown.end())
        shown.emplace_back(this);
    for (const auto& action : StartActions)
        if (action) action->SetActive(true);
}

void Finger::OnDestroy() { std::erase(activeFingers(), engine::Ref<Finger>(this)); }

// The finger leaves the list before other objects are switched on, because showing the next
// container can run another finger's OnEnable, which edits the same list. The flag is set first so
// that a late enable of this finger does nothing.
void Finger::Remove() {
    removed_ = true;
    std::erase(activeFingers(), engine::Ref<Finger>(this));
    for (const auto& action : EndActions)
        if (action) action->SetActive(true);
    if (NextFingerContainer) NextFingerContainer->SetActive(true);
    engine::Destroy(gameObject());
}

// A hidden finger stays listed, hence the hierarchy test. When no shown finger matches, nothing is
// saved, so an action done too early has to be done again.
void Finger::SendEvent(const std::string& eventCompleteId) {
    // A copy: removing the finger changes the list.
    const std::vector<engine::Ref<Finger>> shown = activeFingers();
    for (const auto& finger : shown) {
        if (!finger || !finger->gameObject()->activeInHierarchy() || finger->EventCompletionId != eventCompleteId)
            continue;
        // Saved before Remove, so a finger with the same id that Remove brings up finds itself
        // completed and goes too.
        Database::Instance().SetData(kCompletedPrefix + eventCompleteId, true, true);
        finger->Remove();
        return;
    }
}

bool Finger::IsFingerActive(const std::string& id) {
    for (const auto& finger : activeFingers())
        if (finger && finger->EventCompletionId == id && finger->gameObject()->activeInHierarchy()) return true;
    return false;
}

namespace {

/// Counts a click on the button; once enough have come while the finger shows, completes it.
void CountClick(int32_t& clicks, int32_t needed, bool fingerShown, const std::string& id) {
    // Clicks count even while the finger is hidden. With 3 needed, two hidden clicks and a third
    // with the finger shown complete it; if all three came while hidden, the next click with it
    // shown does.
    ++clicks;
    if (clicks >= needed && fingerShown) Finger::SendEvent(id);
}

/// The finger follows `shown`; an activator whose finger has gone goes too.
template <class Activator> void FollowShown(Activator& activator, bool shown) {
    // The ref turns empty once the finger has been destroyed, and the return keeps the code below
    // from using it.
    if (!activator.TargetFinger) {
        engine::Destroy(&activator);
        return;
    }
    if (activator.TargetFinger->activeSelf() != shown) activator.TargetFinger->SetActive(shown);
}

} // namespace

void FingerActivator::Awake() {
    if (DeactivateWhenClicked) DeactivateWhenClicked->onClick.Add(this, &FingerActivator::OnSelect);
}

void FingerActivator::Update() {
    FollowShown(*this, ActivateWhenActiveObject && ActivateWhenActiveObject->activeInHierarchy());
}

void FingerActivator::OnSelect() {
    CountClick(currentClickCount, ClickCountToDeactivate, TargetFinger && TargetFinger->activeInHierarchy(),
               fingerEventId);
}

void FingerButtonActivator::Awake() {
    if (DeactivateWhenClicked) DeactivateWhenClicked->onClick.Add(this, &FingerButtonActivator::OnSelect);
}

void FingerButtonActivator::Update() {
    // Both tests only read: the cheap one first.
    const engine::Button* button = DeactivateWhenClicked.Get();
    FollowShown(*this, button != nullptr && button->gameObject()->activeSelf() && button->IsInteractable());
}

// Tests the finger's own switch, not its parents as FingerActivator does. SendEvent still asks for
// the whole hierarchy, so under a hidden parent the click is counted but completes nothing.
void FingerButtonActivator::OnSelect() {
    CountClick(currentClickCount, ClickCountToDeactivate, TargetFinger && TargetFinger->activeSelf(), fingerEventId);
}

void FingerSelectable::Awake() {
    if (auto* selectable = GetComponent<InputSelectable>()) {
        selectable->onSelect.Add(this, &FingerSelectable::OnSelect);
        subscribed_ = true;
    }
    // An entry already there is kept, so an object created again goes on where the last one
    // stopped: count 3 with one tap done still needs 2.
    tapCounts().try_emplace(fingerEventId, count);
}

void FingerSelectable::OnDestroy() {
    if (!subscribed_) return;
    if (auto* selectable = GetComponent<InputSelectable>()) selectable->onSelect.Remove(this, &FingerSelectable::OnSelect);
}

// Unlike the button activators, taps made while the finger is hidden are not counted.
void FingerSelectable::OnSelect() {
    if (!Finger::IsFingerActive(fingerEventId)) return;
    int32_t& left = tapCounts()[fingerEventId];
    --left;
    if (left <= 0) Finger::SendEvent(fingerEventId);
}

STONECLAW_COMPONENT(Finger, FIELD(EventCompletionId), FIELD(NextFingerContainer), FIELD(StartActions),
                    FIELD(EndActions));
STONECLAW_COMPONENT(FingerActivator, FIELD(fingerEventId), FIELD(TargetFinger), FIELD(ActivateWhenActiveObject),
                    FIELD(DeactivateWhenClicked), FIELD(ClickCountToDeactivate));
STONECLAW_COMPONENT(FingerButtonActivator, FIELD(fingerEventId), FIELD(TargetFinger), FIELD(DeactivateWhenClicked),
                    FIELD(ClickCountToDeactivate));
STONECLAW_COMPONENT(FingerSelectable, FIELD(fingerEventId), FIELD(count));

} // namespace game
