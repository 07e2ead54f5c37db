/*
 * Drives the health bar by comparing the character's health and armour with the values last shown.
 * Setup binds the controllers and resets those values, and UpdateContextUI then moves the fills,
 * label and colours. The variants run the base Setup first and add labels of their own. Elite and
 * herd labels are computed once per Setup, while the player's power level also follows an event
 * that has to be unsubscribed when the widget is released.
 */
#include "ui/widgets/HPBarContextUI.h"

#include <algorithm>

#include "core/data/GameUtils.h"
#include "core/util/ConversionUtils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/perks/PerkEffectors.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
}

// An amount of zero or less hides the label; a positive one shows it again, which matters when the
// widget is set up for another character.
void SetAmountLabel(engine::Text* label, int32_t amount) {
    if (label == nullptr) return;
    label->SetText(ConversionUtils::ToAA(amount, 2));
    SetShown(label, amount > 0);
}
} // namespace

// Keeps the fill's normal colour before any hit tints it; UpdateContextUI fades back to this
// value.
void HPBarContextUI::Awake() {
    if (Fill) startColor = Fill->color();
}

void HPBarContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    HPController = attachedObject != nullptr ? attachedObject->GetComponent<game::HPController>() : nullptr;
    ArmorPerkEffector = attachedObject != nullptr ? attachedObject->GetComponent<game::ArmorPerkEffector>() : nullptr;
    hasArmor = static_cast<bool>(ArmorPerkEffector);
    // Starts from the maximum, not the present health. A character at 60 of 100 is first labelled
    // 100 with a full bar; its first visible update finds 60 below 100, flashes the hit colour and
    // corrects the label.
    currentHP = HPController ? HPController->GetCurrentMaxHP() : 0;
    if (HPText) HPText->SetText(ConversionUtils::ToAA(currentHP, 2));
    if (Fill) Fill->SetFillAmount(1.0f);
    if (FillBack) FillBack->SetFillAmount(1.0f);
    // Zero makes the first visible update see any positive armour as a change, which fills and
    // shows the armour image hidden here.
    currentArmor = 0;
    if (Armor) {
        Armor->SetFillAmount(0.0f);
        SetShown(Armor.Get(), false);
    }
}

void HPBarContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // Each read of a handle checks its target again: each is read once, and read again only
    // after a call that may run callbacks (a switch of a part's active flag).
    const game::HPController* health = HPController.Get();
    if (health == nullptr) return;
    const int32_t hp = health->GetCurrentHP();
    const int32_t max = health->GetCurrentMaxHP();
    const game::ArmorPerkEffector* armorEffector = hasArmor ? ArmorPerkEffector.Get() : nullptr;
    const bool armorShown = armorEffector != nullptr;
    const int32_t armor = armorShown ? armorEffector->CurrentArmor : 0;
    const int32_t maxArmor = armorShown ? armorEffector->MaxArmor : 0;
    // With ShownWhenNotFull set, missing armour counts as well as missing health: 100 of 100
    // health with 30 of 50 armour shows the bar. At zero health it is hidden in every case.
    const bool show = hp > 0 && (!ShownWhenNotFull || hp < max || (armorShown && armor < maxArmor));
    if (engine::GameObject* container = read.Of(Container); container != nullptr && container->activeSelf() != show)
        container->SetActive(show);
    // Leaving here keeps currentHP and currentArmor as they were, so a change that happened while
    // hidden is still noticed when the bar returns.
    if (!show) return;
    // Has to run before the two blocks below overwrite the remembered values, or the change would
    // go unseen. Armour of 1 or more takes over the number: 30 armour and 80 health show 30, and
    // once armour reaches 0 the label shows 80.
    if (hp != currentHP || (armorShown && armor != currentArmor)) {
        if (engine::Text* label = HPText.Get()) label->SetText(ConversionUtils::ToAA(armorShown && armor >= 1 ? armor : hp, 2));
    }
    if (hp < currentHP) {
        currentHP = hp;
        if (engine::Image* fill = Fill.Get()) fill->SetColor(HitColor);
    }
    if (armorShown && armor != currentArmor) {
        currentArmor = armor;
        if (Armor) {
            // The zero check avoids a division by zero when the perk has no maximum armour.
            Armor->SetFillAmount(maxArmor != 0 ? static_cast<float>(armor) / static_cast<float>(maxArmor) : 0.0f);
            SetShown(Armor.Get(), armor >= 1);
        }
    }
    const float perc = HPController->GetHPPerc();
    const float dt = engine::Time::deltaTime();
    if (engine::Image* fill = Fill.Get()) {
        fill->SetFillAmount(perc);
        // Each update covers dt * 4 of the remaining way to the normal colour, about 7% at 60
        // frames per second. The clamp stops a frame longer than 0.25 s from overshooting.
        const float t = std::clamp(dt * 4.0f, 0.0f, 1.0f);
        const engine::Color c = fill->color();
        fill->SetColor(c + (startColor - c) * t);
    }
    if (engine::Image* back = FillBack.Get()) {
        const float b = back->fillAmount();
        // The back fill closes in by a share dt of the gap: from 1.0 towards health 0.5 with dt
        // 0.1 it moves to 0.951. Its goal lies 0.01 above the front fill, so a thin edge remains
        // visible at rest.
        back->SetFillAmount(b + (perc + 0.01f - b) * std::clamp(dt, 0.0f, 1.0f));
    }
}

// The base call comes first because it binds HPController, whose maximum health is used here. A
// missing health controller or enemy counts as 0 in the power sum.
void HPBarEliteContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                const ContextUIMap& entry) {
    HPBarContextUI::Setup(attachedObject, pivotObject, entry);
    const NPCEnemyController* enemy =
        attachedObject != nullptr ? attachedObject->GetComponent<NPCEnemyController>() : nullptr;
    const float hp = HPController ? static_cast<float>(HPController->GetCurrentMaxHP()) : 0.0f;
    const float damage = enemy != nullptr ? static_cast<float>(enemy->Damage) : 0.0f;
    const int32_t power = GameUtils::StatToPower(PlayerStat::Hp, hp) + GameUtils::StatToPower(PlayerStat::Damage, damage);
    if (PowerLabel) {
        PowerLabel->SetText(std::to_string(power));
        SetShown(PowerLabel.Get(), power > 0);
    }
}

void HPBarEnemyContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                const ContextUIMap& entry) {
    HPBarContextUI::Setup(attachedObject, pivotObject, entry);
    const EnemyGroupController* group =
        attachedObject != nullptr ? attachedObject->GetComponentInParent<EnemyGroupController>(true) : nullptr;
    if (group == nullptr) {
        SetShown(MeatRewardLabel.Get(), false);
        SetShown(XpRewardLabel.Get(), false);
        return;
    }
    SetAmountLabel(MeatRewardLabel.Get(), group->OnKillItemCount);
    SetAmountLabel(XpRewardLabel.Get(), group->OnKillXpReward);
}

void PlayerPowerContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                 const ContextUIMap& entry) {
    HPBarContextUI::Setup(attachedObject, pivotObject, entry);
    // Must precede the new assignment: Unsubscribe works through playerStats, so afterwards the
    // former player's event could no longer be reached.
    Unsubscribe();
    playerStats = attachedObject != nullptr ? attachedObject->GetComponent<PlayerStatController>() : nullptr;
    // The event reports later changes only, so the present level is written once by hand.
    RefreshPowerLevel();
    if (playerStats) playerStats->onStrengthLevelChange.Add(this, &PlayerPowerContextUI::RefreshPowerLevel);
}

void PlayerPowerContextUI::RefreshPowerLevel() {
    if (PowerLevelLabel && playerStats) PowerLevelLabel->SetText(std::to_string(playerStats->PowerLevel));
}

void PlayerPowerContextUI::Unsubscribe() {
    if (playerStats) playerStats->onStrengthLevelChange.Remove(this, &PlayerPowerContextUI::RefreshPowerLevel);
}

void PlayerPowerContextUI::Cleanup() {
    HPBarContextUI::Cleanup();
    // The handle is still needed to remove the subscription, so it is reset only afterwards.
    Unsubscribe();
    playerStats.Reset();
}

// Covers a widget destroyed without a Cleanup; after one, playerStats is empty and this does
// nothing.
void PlayerPowerContextUI::OnDestroy() { Unsubscribe(); }

STONECLAW_COMPONENT_BASE(HPBarContextUI, ContextUI, FIELD(Fill), FIELD(FillBack), FIELD(HPText), FIELD(HitColor),
                         FIELD(ShownWhenNotFull), FIELD(Armor));
STONECLAW_COMPONENT_BASE(HPBarEliteContextUI, HPBarContextUI, FIELD(PowerLabel));
STONECLAW_COMPONENT_BASE(HPBarEnemyContextUI, HPBarContextUI, FIELD(MeatRewardLabel), FIELD(XpRewardLabel));
STONECLAW_COMPONENT_BASE(PlayerPowerContextUI, HPBarContextUI, FIELD(PowerLevelLabel));

} // namespace game
