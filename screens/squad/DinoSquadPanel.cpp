/*
 * Drives the squad screens from the members held by PlayerSquadController. The panel builds its
 * slot rows on the first display and refreshes the same rows on later ones. A tap on a row passes
 * its slot index to the dinosaur list, which creates its cards over several frames. Changes come
 * back through onSquadChanged with a slot index: an open panel refreshes that row and the power
 * total, while the HUD button recomputes its dot. Each subscription to that event is preceded by a
 * remove, so subscribing again leaves one registration.
 */
#include "screens/squad/DinoSquadPanel.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/dinos/DinoListPanelController.h"
#include "world/config/WorldConfig.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

namespace {
// Accepts an empty reference and skips SetActive when the object already has the wanted state, so
// the refresh code can call it freely on each pass.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The config list sets the number of slots: three unlock levels give three rows.
size_t SlotCount() {
    return WorldConfig()->SquadSlotUnlockLevels.size();
}
} // namespace

// ---- slot ----

void DinoSlotComponent::Awake() {
    if (AssignMountButton) AssignMountButton->onClick.Add(this, &DinoSlotComponent::OnAssignMount);
}

// Must run before the slot is refreshed, because Refresh looks everything up by index_. Clearing
// cardReady_ makes the next ShowCard with a known dinosaur go through the full Init.
void DinoSlotComponent::Setup(int32_t index, engine::RawImage* secondaryRender) {
    index_ = index;
    secondaryRender_ = secondaryRender;
    dinoId_ = PlayerSquadController::Instance().GetSquadMember(index);
    cardReady_ = false;
    ShowCard(dinoId_);
    Refresh();
}

// Fills the card in one of two ways: the first known dinosaur initialises the holder, later ones
// only replace its data. An empty or unknown id returns early and leaves cardReady_ false, so a
// slot that starts empty gets its Init when a later Refresh finds a dinosaur.
void DinoSlotComponent::ShowCard(const std::string& id) {
    const DinoData* data = id.empty() ? nullptr : DataLoader::Instance().GetDinoData(id);
    if (data == nullptr || !DinoHolder) return;
    if (cardReady_) {
        DinoHolder->ReplaceData(*data);
        DinoHolder->Refresh();
        return;
    }
    DinoHolder->Init(*data, index_);
    // Both pictures show the one render.
    if (secondaryRender_ && DinoHolder->DinoIcon) secondaryRender_->texture = DinoHolder->DinoIcon->texture;
    // A tap on the slot's dinosaur opens the list to replace it, not the dinosaur panel.
    if (DinoHolder->Button) {
        // Clearing comes after Init, so listeners already on the button by then are dropped and a
        // tap runs OnAssignMount alone. The replace path above does not touch the listeners, so
        // this wiring is done once per Setup.
        DinoHolder->Button->onClick.Clear();
        DinoHolder->Button->onClick.Add(this, &DinoSlotComponent::OnAssignMount);
    }
    cardReady_ = true;
    DinoHolder->Refresh();
}

// Rereads the member and the lock state each time, so it can be called after any change. Lock
// state and emptiness are independent: a locked empty slot shows UnmountedContainer with its
// locked part, an unlocked empty one shows it with the unlocked part, and an unlocked filled one
// hides it and shows the card.
void DinoSlotComponent::Refresh() {
    PlayerSquadController& squad = PlayerSquadController::Instance();
    dinoId_ = squad.GetSquadMember(index_);
    const bool unlocked = PlayerSquadController::IsSlotUnlocked(index_);
    // An id the sheet lacks stays saved but the slot shows empty.
    const bool empty = dinoId_.empty() || DataLoader::Instance().GetDinoData(dinoId_) == nullptr;
    Show(UnmountedContainer, empty);
    Show(UnmountedLockedContainer, !unlocked);
    Show(UnmountedUnlockedContainer, unlocked);
    if (DinoHolder) Show(engine::Ref<engine::GameObject>(DinoHolder->gameObject()), unlocked && !empty);
    if (secondaryRender_) Show(engine::Ref<engine::GameObject>(secondaryRender_->gameObject()), !empty);
    // The dot and the assign button use different tests. The dot needs an empty unlocked slot and
    // CanAssignUnusedMount; the button depends on CanAssignAnyMount and can stay usable on a
    // filled slot, where it serves to replace the dinosaur.
    Show(Notification, unlocked && empty && squad.CanAssignUnusedMount());
    if (unlocked) {
        if (!empty) ShowCard(dinoId_);
        if (AssignMountButton) AssignMountButton->SetInteractable(squad.CanAssignAnyMount());
    } else if (UnlockLevel) {
        // The label reads one higher than the stored level: a stored 4 is shown as 5.
        UnlockLevel->SetText(std::to_string(PlayerSquadController::GetSlotUnlockLevel(index_) + 1));
    }
}

void DinoSlotComponent::OnAssignMount() {
    if (SquadDinoListPanelController* list = SquadDinoListPanelController::Instance()) list->Display(index_);
}

// ---- squad panel ----

void DinoSquadPanel::AwakeSingleton() {
    GamePanelController<DinoSquadPanel>::AwakeSingleton();
    // The start position is recorded here, before any scrolling, so that CloseInternal can put the
    // list back.
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    if (LayoutParent) scrollListStartLocalPos_ = LayoutParent->transform()->localPosition();
}

int32_t DinoSquadPanel::SquadPower() {
    int32_t power = 0;
    for (const std::string& id : PlayerSquadController::Instance().SquadMembers()) {
        if (id.empty()) continue;
        // Only empty slots are skipped above. For an id without sheet data, the null from
        // GetDinoData is handed on to GetTotalDinoPower.
        power += GameUtils::GetTotalDinoPower(DataLoader::Instance().GetDinoData(id),
                                              DinoInventoryController::Instance().Get(id));
    }
    return power;
}

// Rows are built only while components_ is empty. Later displays must refresh every row, since the
// panel does not listen for squad changes while closed.
void DinoSquadPanel::DisplayInternal() {
    if (components_.empty()) {
        for (size_t i = 0; i < SlotCount(); ++i) {
            if (!SlotComponentPrefab || !LayoutParent) break;
            engine::GameObject* row =
                engine::Prefabs::Instantiate(SlotComponentPrefab.id, LayoutParent->transform());
            DinoSlotComponent* slot = row != nullptr ? row->GetComponent<DinoSlotComponent>() : nullptr;
            // A row without the slot component is skipped but i still advances, so a slot's index
            // can differ from its position in components_. Look slots up by index(), not by
            // subscript.
            if (slot == nullptr) continue;
            // With fewer pictures than slots, the surplus slots get null and work without a
            // portrait.
            engine::RawImage* picture = i < TopDinoRenders.size() ? TopDinoRenders[i].Get() : nullptr;
            slot->Setup(static_cast<int32_t>(i), picture);
            components_.emplace_back(slot);
        }
    } else {
        for (const auto& slot : components_)
            if (slot) slot->Refresh();
    }
    RefreshPower();
    // Removing first keeps a second display without a close in between from registering the
    // handler twice, which would refresh everything twice per change.
    PlayerSquadController::Instance().onSquadChanged.Remove(this, &DinoSquadPanel::OnSquadChanged);
    PlayerSquadController::Instance().onSquadChanged.Add(this, &DinoSquadPanel::OnSquadChanged);
}

void DinoSquadPanel::OnSquadChanged(int32_t index) {
    for (const auto& slot : components_)
        if (slot && slot->index() == index) slot->Refresh();
    RefreshPower();
}

void DinoSquadPanel::RefreshPower() {
    if (SquadPowerLabel) SquadPowerLabel->SetText(std::to_string(SquadPower()));
}

void DinoSquadPanel::CloseInternal() {
    if (LayoutParent) LayoutParent->transform()->SetLocalPosition(scrollListStartLocalPos_);
    Unsubscribe();
}

// Reached from close, scene unload and destruction, so it can run several times in a row. The
// HasInstance check covers teardown in which the squad controller is already gone.
void DinoSquadPanel::Unsubscribe() {
    if (PlayerSquadController::HasInstance())
        PlayerSquadController::Instance().onSquadChanged.Remove(this, &DinoSquadPanel::OnSquadChanged);
}

void DinoSquadPanel::OnSceneUnloaded(engine::Scene scene) {
    GamePanelController<DinoSquadPanel>::OnSceneUnloaded(scene);
    Unsubscribe();
}

void DinoSquadPanel::OnDestroy() {
    Unsubscribe();
    GamePanelController<DinoSquadPanel>::OnDestroy();
}

// ---- dinosaur list for a slot ----

void SquadDinoListPanelController::AwakeSingleton() {
    GamePanelController<SquadDinoListPanelController>::AwakeSingleton();
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    if (LayoutParent) scrollListStartLocalPos_ = LayoutParent->transform()->localPosition();
}

void SquadDinoListPanelController::Display(int32_t squadMemberIndex) {
    // The slot has to be stored before Display runs, because Fill gives currentSquadMember_ to
    // every card it creates.
    currentSquadMember_ = squadMemberIndex;
    Display();
}

// Rebuilds the list from nothing at each display. The previous fill has to be stopped before the
// new one starts; otherwise both would append to holders_ and the list would show duplicate cards.
void SquadDinoListPanelController::DisplayInternal() {
    if (LayoutParent) LayoutParent->transform()->SetLocalPosition(scrollListStartLocalPos_);
    for (const auto& holder : holders_)
        if (holder) engine::Destroy(holder->gameObject());
    holders_.clear();
    if (filling_) StopCoroutine(filling_);
    filling_ = StartCoroutine(Fill());
}

engine::Routine SquadDinoListPanelController::Fill() {
    if (!HolderTemplate || !LayoutParent) co_return;
    // The loop below is suspended between frames, so it walks this local list of pointers instead
    // of holding an iterator into the data table. The entries themselves must stay in place until
    // the fill ends.
    std::vector<const DinoData*> kinds;
    for (const auto& entry : DataLoader::Instance().DinoData)
        kinds.push_back(&entry.value);
    for (const DinoData* data : kinds) {
        const DinoDataInstance* owned = DinoInventoryController::Instance().Get(data->id);
        // Ownership, stage and current mount are read when the loop reaches each kind, so a change
        // made during the fill counts for the kinds still to come. Rejected kinds cost no frame:
        // 30 kinds with 4 accepted take 4 waits, not 30.
        if (owned == nullptr || !owned->IsMaxStage() ||
            data->id == PlayerMountSwapper::Instance().CurrentMount())
            continue;
        engine::GameObject* card = engine::Prefabs::Instantiate(HolderTemplate.id, LayoutParent->transform());
        game::DinoHolder* holder = card != nullptr ? card->GetComponent<game::DinoHolder>() : nullptr;
        if (holder != nullptr) {
            holder->Init(*data, currentSquadMember_);
            holders_.emplace_back(holder);
            holder->Refresh();
        }
        co_await engine::Wait::NextFrame();
    }
}

// ---- HUD button ----

void SquadButtonHUD::Awake() {
    if (Button) {
        Button->onClick.Add(this, &SquadButtonHUD::OnClick);
        // Hidden until Start or OnLevelUp finds the squad unlocked.
        Button->gameObject()->SetActive(false);
    }
}

// While the squad is locked only onLevelUp is subscribed; the other two events are added by
// OnLevelUp when the first slot unlocks.
void SquadButtonHUD::Start() {
    if (PlayerSquadController::IsUnlocked()) {
        if (Button) Button->gameObject()->SetActive(true);
        UpdateNotification();
        SubscribeUnlocked();
    }
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &SquadButtonHUD::OnLevelUp);
}

// Called from both Start and OnLevelUp, so each handler is removed before it is added.
void SquadButtonHUD::SubscribeUnlocked() {
    PlayerSquadController::Instance().onSquadChanged.Remove(this, &SquadButtonHUD::OnSquadChange);
    PlayerSquadController::Instance().onSquadChanged.Add(this, &SquadButtonHUD::OnSquadChange);
    DinoInventoryController::Instance().onDinoMaxStage.Remove(this, &SquadButtonHUD::OnDinoChange);
    DinoInventoryController::Instance().onDinoMaxStage.Add(this, &SquadButtonHUD::OnDinoChange);
}

void SquadButtonHUD::UpdateNotification() {
    const PlayerSquadController& squad = PlayerSquadController::Instance();
    const int32_t n = squad.GetSquadMembersWithoutMountCount();
    // Both conditions must hold. With n = 2 the adult count must be above 3; with n = 0 the dot
    // stays off whatever the count.
    Show(Notification, n > 0 && squad.IsAdultMountCountGreaterThan(n + 1));
}

void SquadButtonHUD::OnClick() {
    if (DinoSquadPanel* panel = DinoSquadPanel::Instance()) panel->Display();
    UpdateNotification();
}

// Reacts when the new level equals an entry of the unlock list. With levels 5, 10 and 20, reaching
// 5 reveals the button and turns the dot on directly, reaching 10 or 20 recomputes the dot, and
// reaching 7 does nothing.
void SquadButtonHUD::OnLevelUp() {
    if (!PlayerSquadController::IsUnlocked()) return;
    const auto& levels = WorldConfig()->SquadSlotUnlockLevels;
    const int32_t level = PlayerLevelXPController::Instance().level();
    if (!levels.empty() && level == levels.front()) {
        if (Button) Button->gameObject()->SetActive(true);
        Show(Notification, true);
        SubscribeUnlocked();
        // The button is made active above, before its animation starts.
        if (Button) GameUtils::FocusAnimateUI(Button->transform(), nullptr);
        return;
    }
    for (size_t i = 1; i < levels.size(); ++i)
        if (level == levels[i]) UpdateNotification();
}

void SquadButtonHUD::OnSquadChange(int32_t index) {
    (void)index;
    UpdateNotification();
}

void SquadButtonHUD::OnDinoChange(const std::string& id) {
    (void)id;
    UpdateNotification();
}

// Each controller is checked separately, as any of them may be gone before the HUD is destroyed.
void SquadButtonHUD::OnDestroy() {
    if (PlayerSquadController::HasInstance())
        PlayerSquadController::Instance().onSquadChanged.Remove(this, &SquadButtonHUD::OnSquadChange);
    if (DinoInventoryController::HasInstance())
        DinoInventoryController::Instance().onDinoMaxStage.Remove(this, &SquadButtonHUD::OnDinoChange);
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &SquadButtonHUD::OnLevelUp);
}

// Runtime state such as index_ and cardReady_ is left out of the list; Setup provides it.
STONECLAW_COMPONENT(DinoSlotComponent, FIELD(UnmountedContainer), FIELD(UnmountedLockedContainer),
                    FIELD(UnmountedUnlockedContainer), FIELD(Notification), FIELD(UnlockLevel),
                    FIELD(AssignMountButton), FIELD(DinoHolder));
// PanelHideBanner, AnimationTime, DisplayDelayTime and Container are inherited through
// GamePanelController, not declared in this class.
STONECLAW_COMPONENT(DinoSquadPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(SquadPowerLabel), FIELD(TopDinoRenders), FIELD(CloseButton),
                    FIELD(SlotComponentPrefab), FIELD(LayoutParent));
STONECLAW_COMPONENT(SquadDinoListPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(CloseButton), FIELD(LayoutParent),
                    FIELD(HolderTemplate));
STONECLAW_COMPONENT(SquadButtonHUD, FIELD(Button), FIELD(Notification));

} // namespace game
