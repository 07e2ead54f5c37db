/*
 * Chooses between a meat look and an egg look for a herd's widget and keeps the choice current.
 * Setup finds the herd's controller, then SetupInternal draws the first state and hooks two
 * events: level-ups while the herd is locked, and drop chance changes while its dropper has drops
 * left. Each handler takes itself off once it has nothing more to wait for. dropsMeat carries the
 * last look chosen to OnLevelUp and to the edge pointer, which do not work it out again.
 */
#include "ui/widgets/EnemyGroupContextUI.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
void SetShown(engine::GameObject* part, bool shown) {
    if (part != nullptr && part->activeSelf() != shown) part->SetActive(shown);
}
int32_t PlayerLevel() { return PlayerLevelXPController::Instance().level(); }
} // namespace

void EnemyGroupContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    EnemyGroupController =
        attachedObject != nullptr ? attachedObject->GetComponent<game::EnemyGroupController>() : nullptr;
    SetupInternal();
}

void EnemyGroupContextUI::SetupInternal() {
    // Hooks from an earlier setup go first; otherwise a second run would subscribe twice and the
    // previous herd's dropper would still call this widget.
    Unsubscribe();
    if (!EnemyGroupController) return;
    const bool locked = PlayerLevel() < EnemyGroupController->UnlockAtLevel;
    SetShown(LevelContainer.Get(), locked);
    if (MainIcon) SetShown(MainIcon->gameObject(), !locked);
    if (locked) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &EnemyGroupContextUI::OnLevelUp);
        levelSubscribed_ = true;
        // Levels count from zero in code and from one on screen: an UnlockAtLevel of 4 is shown as
        // 5, and the herd opens once level() reaches 4.
        if (LevelLabel) LevelLabel->SetText(std::to_string(EnemyGroupController->UnlockAtLevel + 1));
        SetShown(ObjectContainer.Get(), false);
    } else {
        // Provisional: MeatLook hides it again below if the herd turns out to yield meat.
        SetShown(ObjectContainer.Get(), true);
    }
    if (EnemyGroupEggDropper* dropper = EnemyGroupController->GetEggDropper()) {
        UpdateEggDropperInfo(dropper);
        if (dropper->DropCount > 0) {
            dropper->onDropChanceChanged.Add(this, &EnemyGroupContextUI::OnDropChanceChanged);
            // Remembers the very dropper subscribed to, so Unsubscribe does not have to ask the
            // controller, which may have changed by then.
            dropper_ = dropper;
        }
    } else {
        MeatLook();
    }
}

void EnemyGroupContextUI::MeatLook() {
    if (MainIcon) MainIcon->sprite = MeatIcon;
    if (OutOfViewIcon) OutOfViewIcon->sprite = MeatIcon;
    for (auto& label : RarityTexts)
        if (label) SetShown(label->gameObject(), false);
    dropsMeat = true;
    SetShown(ObjectContainer.Get(), false);
}

void EnemyGroupContextUI::UpdateEggDropperInfo(EnemyGroupEggDropper* eggDropper) {
    const DinoData* data = eggDropper != nullptr && !eggDropper->DropId.empty()
                               ? DataLoader::Instance().GetDinoData(eggDropper->DropId)
                               : nullptr;
    // Written as a negated comparison so that a NaN chance also ends in the meat look, like a zero
    // or negative one.
    if (data == nullptr || eggDropper->DropCount < 1 || !(eggDropper->FreeDropChance > 0.0f)) {
        MeatLook();
        return;
    }
    const RarityInfo& info = GameConfig::Current().GetRarityInfo(data->rarity);
    if (MainIcon) MainIcon->sprite = info.EggSprite;
    if (OutOfViewIcon) OutOfViewIcon->sprite = info.EggSprite;
    const std::string name = GameUtils::GetRarityText(data->rarity);
    for (auto& label : RarityTexts) {
        if (!label) continue;
        label->SetText(name);
        label->SetColor(info.BackingColor);
        SetShown(label->gameObject(), true);
    }
    dropsMeat = false;
}

void EnemyGroupContextUI::OnDropChanceChanged() {
    if (!EnemyGroupController) return;
    if (EnemyGroupEggDropper* dropper = EnemyGroupController->GetEggDropper()) {
        UpdateEggDropperInfo(dropper);
        // The look was refreshed first, so when DropCount falls from 1 to 0 the widget has already
        // turned to meat before it stops listening.
        if (dropper->DropCount <= 0) {
            dropper->onDropChanceChanged.Remove(this, &EnemyGroupContextUI::OnDropChanceChanged);
            dropper_.Reset();
        }
    } else {
        MeatLook();
    }
}

void EnemyGroupContextUI::OnLevelUp() {
    // A level-up short of the goal keeps the hook: with UnlockAtLevel 4, reaching 3 returns here
    // and reaching 4 goes on.
    if (!EnemyGroupController || PlayerLevel() < EnemyGroupController->UnlockAtLevel) return;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyGroupContextUI::OnLevelUp);
    levelSubscribed_ = false;
    if (!dropsMeat) SetShown(ObjectContainer.Get(), true);
    SetShown(LevelContainer.Get(), false);
    if (MainIcon) SetShown(MainIcon->gameObject(), true);
}

// Removes just the hooks that were recorded and clears the records, so it can run repeatedly, as
// it does on Cleanup followed by a new Setup.
void EnemyGroupContextUI::Unsubscribe() {
    if (levelSubscribed_) PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyGroupContextUI::OnLevelUp);
    levelSubscribed_ = false;
    if (dropper_) dropper_->onDropChanceChanged.Remove(this, &EnemyGroupContextUI::OnDropChanceChanged);
    dropper_.Reset();
}

void EnemyGroupContextUI::Cleanup() {
    OutOfViewContextUI::Cleanup();
    Unsubscribe();
}

void EnemyGroupContextUI::OnDestroy() {
    if (PlayerLevelXPController::HasInstance()) Unsubscribe();
}

// A running highlight hides the container unless highlights are blocked, while a running circle
// animation hides it in either case.
bool EnemyGroupContextUI::ShowContainer() {
    if (!Attached()) return false;
    if (!HighlightBlocked() && HighlightAnimating()) return false;
    return !CircleAnimating();
}

void EnemyGroupContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    (void)fadeOutCanvas;
    // The level is read on each call, so the pointer does not depend on OnLevelUp having run. The
    // base is told to fade the canvas whatever the caller asked.
    const bool unlocked = EnemyGroupController && PlayerLevel() >= EnemyGroupController->UnlockAtLevel;
    OutOfViewContextUI::UpdateOutOfViewIndicator(showContainer && !dropsMeat && unlocked, true, magnitude);
}

STONECLAW_COMPONENT_BASE(EnemyGroupContextUI, OutOfViewContextUI, FIELD(MainIcon), FIELD(OutOfViewIcon),
                         FIELD(LevelContainer), FIELD(ObjectContainer), FIELD(MeatIcon), FIELD(LevelLabel),
                         FIELD(RarityTexts));

} // namespace game
