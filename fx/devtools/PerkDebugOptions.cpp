#include "fx/devtools/PerkDebugOptions.h"

#include <charconv>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/FirebreathPerkEffector.h"
#include "modes/perks/PerkEffectors.h"
#include "platform/Platform.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"

namespace game::PerkDebugOptions {

namespace {
constexpr const char* kCategory = "Gameplay";

bool GiveGems(const std::string& value, std::string& error) {
    int amount = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (ec != std::errc() || end != value.data() + value.size() || amount <= 0) {
        error = "gems takes N, a whole number above 0";
        return false;
    }
    InventoryController::Instance().AddItem(PerkData::kGemItem, amount);
    return true;
}

template <class C> void Strip(PlayerController& player) {
    if (C* component = player.GetComponent<C>()) engine::Destroy(component);
}
} // namespace

void RemoveAllPerks() {
    for (const auto& perk : GameConfig::Current().Perks)
        if (perk) Database::Instance().RemoveData(perk->PurchasedKey());
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return;
    Strip<BombPerkEffector>(*player);
    Strip<FirebreathPerkEffector>(*player);
    Strip<AoEHealingPerkEffector>(*player);
    Strip<ArmorPerkEffector>(*player);
    for (auto* ranged : player->GetComponents<PlayerRangeAttackController>()) ranged->TotalDamageOverTime = 0;
    for (auto* melee : player->GetComponents<PlayerMeleeAttackController>()) melee->TotalDamageOverTime = 0;
}

void AddEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.AddProperty(kCategory, kGems, [] { return std::to_string(InventoryController::Instance().GetAmount(PerkData::kGemItem)); }, GiveGems);
    console.AddButton(kCategory, kRemoveAllPerks, [] { RemoveAllPerks(); });
}

void RemoveEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove(kGems);
    console.Remove(kRemoveAllPerks);
}

} // namespace game::PerkDebugOptions
