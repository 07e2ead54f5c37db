#pragma once
// A button of the navigation bar: the screen it stands for, three looks
// (locked, not selected, selected; one shown at a time), an optional icon
// that flies to the screen centre when it unlocks, and an optional
// notification dot. Pressed while locked it says why; pressed while selected
// it returns to the camp view. The look is brought up to date only by
// RefreshStates and RefreshNotif, which the buttons call when their facts change.
#include <cstdint>
#include <functional>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Button.h"

namespace game {

enum class NavBarButtonType {
    DinoList = 0,
    PlayerUpgrades = 1,
    Camp = 2,
    HuntingGrounds = 3,
    Store = 4,
    Squad = 5
};
STONECLAW_ENUM(NavBarButtonType, DinoList, PlayerUpgrades, Camp, HuntingGrounds, Store, Squad);

class NavBarButton : public engine::ComponentT<NavBarButton> {
public:
    NavBarButtonType Type = NavBarButtonType::Camp;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> LockedState;
    engine::Ref<engine::GameObject> NotSelectedState;
    engine::Ref<engine::GameObject> SelectedState;
    /// Optional: flown to the screen centre when the button unlocks.
    engine::Ref<engine::GameObject> UnlockedIconAnimation;
    /// Optional notification dot.
    engine::Ref<engine::GameObject> Notification;

    bool IsSelected() const { return isSelected_; }

    virtual bool IsUnlocked() const = 0;
    /// The dot is wanted (shown only while the button is unlocked too).
    virtual bool IsNotifActive() const = 0;
    /// The button became selected (fromNavButton: by a press on the bar).
    virtual void OnSelect(bool fromNavButton) { (void)fromNavButton; }
    virtual void OnUnselect(bool fromNavButton) { (void)fromNavButton; }
    /// Locked: the lock message; selected: back to the camp; else selects this button's type.
    virtual void OnButtonPress();
    virtual void ShowLockMessage() {}

    /// Nothing when already in that state; else records it, refreshes the look and runs
    /// OnSelect or OnUnselect.
    void Select(bool select, bool fromNavButton);
    /// Shows the look of the locked and selected facts, then refreshes the dot.
    void RefreshStates();
    /// Shows the dot exactly while it is wanted and the button unlocked.
    void RefreshNotif();
    /// Flies the unlock icon to the screen centre and back, then runs callback; nothing
    /// (and no callback) without a shown icon.
    void UnlockAnimation(std::function<void()> callback);

    /// "UI.Label.UnlocksAtDynamic" with the level the HUD shows for a 0-based threshold, as a
    /// floating text at the screen centre.
    static void ShowLevelLockMessage(int32_t levelThreshold);

protected:
    void Awake() override;

private:
    bool isSelected_ = false;
};

/// The camp view: always unlocked, never a dot, no screen of its own.
class CampNavBarButton : public engine::ComponentT<CampNavBarButton, NavBarButton> {
public:
    bool IsUnlocked() const override { return true; }
    bool IsNotifActive() const override { return false; }
};

} // namespace game
