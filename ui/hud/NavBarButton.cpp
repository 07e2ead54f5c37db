/*
 * Handles presses, looks and the dot for one navigation bar button. A press does not change the
 * button itself: it asks NavBarController for a new selection, and the bar calls Select back on
 * its buttons. Select then refreshes the look and runs the subclass's hook.
 */
#include "ui/hud/NavBarButton.h"

#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/hud/NavBarController.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void NavBarButton::Awake() {
    if (Button) Button->onClick.Add(this, &NavBarButton::OnButtonPress);
}

void NavBarButton::OnButtonPress() {
    if (!IsUnlocked()) {
        ShowLockMessage();
        return;
    }
    NavBarController* bar = NavBarController::Instance();
    if (bar == nullptr) return;
    // Pressing the selected Store button asks for Camp, which deselects Store and closes its view
    // through OnUnselect.
    bar->SetSelection(isSelected_ ? NavBarButtonType::Camp : Type, true);
}

void NavBarButton::Select(bool select, bool fromNavButton) {
    // Makes repeated selections harmless: the hooks run only on a real change.
    if (select == isSelected_) return;
    // Recorded before the refresh and the hooks, since RefreshStates reads it and a hook may ask
    // IsSelected.
    isSelected_ = select;
    RefreshStates();
    if (isSelected_) {
        OnSelect(fromNavButton);
    } else {
        OnUnselect(fromNavButton);
    }
}

void NavBarButton::RefreshStates() {
    const bool unlocked = IsUnlocked();
    // The lock wins over the selection: a selected but locked button shows only LockedState.
    SetShown(LockedState, !unlocked);
    SetShown(NotSelectedState, unlocked && !isSelected_);
    SetShown(SelectedState, unlocked && isSelected_);
    RefreshNotif();
}

void NavBarButton::RefreshNotif() {
    if (!Notification) return;
    const bool wanted = IsNotifActive() && IsUnlocked();
    SetShown(Notification, wanted);
}

void NavBarButton::UnlockAnimation(std::function<void()> callback) {
    if (!UnlockedIconAnimation || !UnlockedIconAnimation->activeInHierarchy()) return;
    GameUtils::FocusAnimateUI(UnlockedIconAnimation->transform(), std::move(callback));
}

void NavBarButton::ShowLevelLockMessage(int32_t levelThreshold) {
    // Levels count from 0 and show one higher: the message names the level the HUD shows.
    const auto args = MakeLocArgs(levelThreshold + 1);
    Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Label.UnlocksAtDynamic", args),
                                      "floating_text");
}

STONECLAW_COMPONENT(NavBarButton, FIELD(Type), FIELD(Button), FIELD(LockedState), FIELD(NotSelectedState),
                    FIELD(SelectedState), FIELD(UnlockedIconAnimation), FIELD(Notification));

STONECLAW_COMPONENT_BASE(CampNavBarButton, NavBarButton);

} // namespace game
