#pragma once
// The squad screens: the squad panel (one slot row per squad slot, a portrait
// strip with one picture per slot, the squad's power), the list of adult
// dinosaurs that can fill a slot, and the HUD button that opens the panel and
// carries a dot while a free slot could be filled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class DinoHolder;

/// One squad slot: locked (with its unlock level), unlocked and empty (assign button, dot),
/// or holding a dinosaur (its card).
class DinoSlotComponent : public engine::ComponentT<DinoSlotComponent> {
public:
    engine::Ref<engine::GameObject> UnmountedContainer;
    engine::Ref<engine::GameObject> UnmountedLockedContainer;
    engine::Ref<engine::GameObject> UnmountedUnlockedContainer;
    engine::Ref<engine::GameObject> Notification;
    engine::Ref<engine::Text> UnlockLevel;
    engine::Ref<engine::Button> AssignMountButton;
    engine::Ref<game::DinoHolder> DinoHolder;

    void Setup(int32_t index, engine::RawImage* secondaryRender);
    void Refresh();
    /// Opens the dinosaur list for this slot.
    void OnAssignMount();

    int32_t index() const { return index_; }
    const std::string& dinoId() const { return dinoId_; }

protected:
    void Awake() override;

private:
    /// The card shows the slot's dinosaur (made on the first one it holds).
    void ShowCard(const std::string& id);

    std::string dinoId_;
    int32_t index_ = 0;
    engine::Ref<engine::RawImage> secondaryRender_;
    bool cardReady_ = false;
};

class DinoSquadPanel : public GamePanelController<DinoSquadPanel> {
public:
    engine::Ref<engine::Text> SquadPowerLabel;
    /// One picture per slot, at least as many as there are slots.
    std::vector<engine::Ref<engine::RawImage>> TopDinoRenders;
    engine::Ref<engine::Button> CloseButton;
    engine::PrefabRef SlotComponentPrefab;
    engine::Ref<engine::GameObject> LayoutParent;

    /// The squad's power: the slots' dinosaurs (an id the sheet lacks counts 0).
    static int32_t SquadPower();
    const std::vector<engine::Ref<DinoSlotComponent>>& components() const { return components_; }

protected:
    void AwakeSingleton() override;
    void OnSceneUnloaded(engine::Scene scene) override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void OnDestroy() override;

private:
    void OnSquadChanged(int32_t index);
    void RefreshPower();
    void Unsubscribe();

    std::vector<engine::Ref<DinoSlotComponent>> components_;
    engine::Vector3 scrollListStartLocalPos_;
};

/// The adult dinosaurs a slot can take (never the mount; those in other slots too), one
/// card a frame, each opening the dinosaur panel for the slot.
class SquadDinoListPanelController : public GamePanelController<SquadDinoListPanelController> {
public:
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GameObject> LayoutParent;
    engine::PrefabRef HolderTemplate;

    /// Shows the list for that slot.
    void Display(int32_t squadMemberIndex);
    using GamePanelController<SquadDinoListPanelController>::Display;
    const std::vector<engine::Ref<game::DinoHolder>>& holders() const { return holders_; }
    int32_t currentSquadMember() const { return currentSquadMember_; }

protected:
    void AwakeSingleton() override;
    void DisplayInternal() override;

private:
    engine::Routine Fill();

    std::vector<engine::Ref<game::DinoHolder>> holders_;
    engine::Vector3 scrollListStartLocalPos_;
    int32_t currentSquadMember_ = 0;
    engine::RoutineHandle filling_;
};

/// The HUD's squad button: shown once the first slot unlocks (flying to the centre and
/// back at that level-up); its dot wants more free adults than free slots.
class SquadButtonHUD : public engine::ComponentT<SquadButtonHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notification;

    void UpdateNotification();
    void OnClick();
    void OnLevelUp();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSquadChange(int32_t index);
    void OnDinoChange(const std::string& id);
    void SubscribeUnlocked();
};

} // namespace game
