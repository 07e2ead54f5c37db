// Buying a perk with gems and applying each kind to the player character.
#include <algorithm>

#include "core/data/DataLoader.h"
#include "core/data/PerkData.h"
#include "core/save/Database.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/math/Mathf.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/FirebreathPerkEffector.h"
#include "modes/perks/PerkEffectors.h"
#include "platform/Platform.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
// Applying a perk again reuses the component the player already has, so its numbers are
// overwritten and no second copy stacks up.
template <class C> C* TakeOrAdd(PlayerController& player) {
    C* component = player.GetComponent<C>();
    return component != nullptr ? component : player.gameObject()->AddComponent<C>();
}

// Without stats the damage counts as 0: the fire tick then comes out as 0, while the poison total
// is still raised to 1.
int32_t DamageOf(const PlayerController& player) {
    const auto* stats = player.GetComponent<PlayerStatController>();
    return stats != nullptr ? stats->GetDamage() : 0;
}

int32_t MaxHealthOf(const PlayerController& player) {
    const auto* health = player.GetComponent<HPController>();
    return health != nullptr ? health->GetCurrentMaxHP() : 0;
}

// Turns a fraction into the percentage shown in the text: 0.25 is passed on as 25.
std::string Percent(std::string_view key, float a) {
    return DataLoader::Instance().GetLocalized(key, MakeLocArgs(a * 100.0f));
}
} // namespace

// ---- buying ----

void PerkData::Purchase() {
    // A price of 0 or less ends here, before gems, analytics or the save are touched.
    if (Cost <= 0) return;
    InventoryController& inventory = InventoryController::Instance();
    if (!inventory.HasAmount(kGemItem, Cost)) return;
    // Gems are taken only after HasAmount has confirmed the full cost, and before OnPurchase
    // grants the perk.
    inventory.RemoveItems(kGemItem, Cost);
    if (auto analytics = AnalyticsManager::Asset()) analytics->SendHCSpent(kPurchasePlacement, Cost);
    OnPurchase(true, 1);
}

void PerkData::OnPurchase(bool isSuccess, int quantity) {
    (void)quantity;
    if (!isSuccess) return;
    // Recorded before the player is looked up, so the purchase stands even when there is no player
    // to apply it to. Listeners of onPerkPurchased run after both steps.
    Database::Instance().SetData(PurchasedKey(), true, true);
    if (PlayerController* player = PlayerController::Instance()) Apply(*player);
    onPerkPurchased.Invoke(*this);
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
}

void PerkData::Apply(PlayerController& playerController) {
    // ForceInit runs ahead of ApplyInternal because the heal and stoneskin kinds size themselves
    // by the maximum health they read there.
    if (auto* health = playerController.GetComponent<HPController>()) health->ForceInit();
    ApplyInternal(playerController);
}

// ---- the kinds ----

void BombPerkData::ApplyInternal(PlayerController& playerController) {
    TakeOrAdd<BombPerkEffector>(playerController)->SetupOnPlayer(BombInfo);
}

std::string BombPerkData::GetOfferDescription() const {
    // Two percentages are passed, impact first and tick second; the localized text depends on that
    // order.
    return DataLoader::Instance().GetLocalized(
        "UI.Label.MeteorPerkDescription_1", MakeLocArgs(BombInfo.DamageMultImpact * 100.0f, BombInfo.DamageMultTick * 100.0f));
}

std::string BuilderBossPerkData::GetOfferDescription() const {
    return DataLoader::Instance().GetLocalized("UI.Label.BuilderPerkDescription_1");
}

void FirebreathPerkData::ApplyInternal(PlayerController& playerController) {
    auto* fire = TakeOrAdd<FirebreathPerkEffector>(playerController);
    // Rounded to the nearest whole number, unlike the other kinds: 0.3 of 42 damage is 12.6 and
    // ticks for 13. The value is fixed here, so later damage changes reach the flame only when the
    // perk is applied again.
    const int32_t tick = engine::Mathf::RoundToInt(DamageMultiplier * static_cast<float>(DamageOf(playerController)));
    fire->SetupOnPlayer(tick, TickCooldown);
}

std::string FirebreathPerkData::GetOfferDescription() const {
    return Percent("UI.Label.FirePerkDescription_1", DamageMultiplier);
}

void HealPerkData::ApplyInternal(PlayerController& playerController) {
    auto* heal = TakeOrAdd<AoEHealingPerkEffector>(playerController);
    // Truncated: 0.25 of 130 maximum health is 32.5, so each heal gives 32.
    heal->HealingAmount = static_cast<int32_t>(HealingPercentage * static_cast<float>(MaxHealthOf(playerController)));
    heal->AoE = AoE;
    heal->Cooldown = Cooldown;
}

std::string HealPerkData::GetOfferDescription() const {
    return Percent("UI.Label.HealPerkDescription_1", HealingPercentage);
}

void PoisonPerkData::ApplyInternal(PlayerController& playerController) {
    // Truncated and then held to at least 1: 0.3 of 42 damage is 12.6, so the total is 12.
    const int32_t total =
        std::max(static_cast<int32_t>(DamagePercentage * static_cast<float>(DamageOf(playerController))), int32_t{1});
    // No effector is added to the player for poison; its numbers are written into whichever attack
    // components are present, and a missing one is skipped.
    if (auto* ranged = playerController.GetComponent<PlayerRangeAttackController>()) {
        ranged->DamageOverTimeVFX = VFX;
        ranged->TotalDamageOverTime = total;
        ranged->DamageOverTimeDuration = Duration;
    }
    if (auto* melee = playerController.GetComponent<PlayerMeleeAttackController>()) {
        melee->DamageOverTimeVFX = VFX;
        melee->TotalDamageOverTime = total;
        melee->DamageOverTimeDuration = Duration;
    }
}

std::string PoisonPerkData::GetOfferDescription() const {
    return Percent("UI.Label.PoisonPerkDescription_1", DamagePercentage);
}

void StoneskinPerkData::ApplyInternal(PlayerController& playerController) {
    // Must be asked before TakeOrAdd, after which the component always exists and a first
    // application could not be told from a repeat.
    const bool added = playerController.GetComponent<ArmorPerkEffector>() == nullptr;
    auto* armor = TakeOrAdd<ArmorPerkEffector>(playerController);
    // Both values are set, so applying the perk again also refills worn armour. 0.5 of 250 maximum
    // health gives 125.
    armor->MaxArmor = armor->CurrentArmor =
        static_cast<int32_t>(ArmorPercentage * static_cast<float>(MaxHealthOf(playerController)));
    if (!added) return;
    // The health bar looks for the armour when it is set up: set it up again.
    for (ContextUIAttacher* attacher : playerController.gameObject()->GetComponentsInChildren<ContextUIAttacher>()) {
        attacher->DeattachContextUI();
        attacher->AttachContextUI();
    }
}

std::string StoneskinPerkData::GetOfferDescription() const {
    return Percent("UI.Label.StonePerkDescription_1", ArmorPercentage);
}

} // namespace game
