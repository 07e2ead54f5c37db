/*
 * Adds console entries that hand out resources and move tribe progress, acting directly on the
 * inventory and the tribe controllers. AddEntries and RemoveEntries share the same name constants,
 * so an entry added to one belongs in the other too.
 */
#include "fx/devtools/BuildingsDebugOptions.h"

#include <charconv>

#include "camp/tribe/TribeController.h"
#include "core/config/GameConfig.h"
#include "platform/Platform.h"
#include "world/inventory/InventoryController.h"

namespace game::BuildingsDebugOptions {

namespace {
constexpr const char* kCategory = "Gameplay";

bool GetResources(const std::string& value, std::string& error) {
    int amount = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // The number must fill the whole text: "12x", an empty text and a value too big for int are
    // refused, as are "0" and "-3".
    if (ec != std::errc() || end != value.data() + value.size() || amount <= 0) {
        error = "resources takes N, a whole number above 0";
        return false;
    }
    for (const std::string& item : GameConfig::Current().ExchangeableResources)
        InventoryController::Instance().AddItem(item, amount);
    return true;
}

void ResetTribeProgress() {
    for (const auto& tribe : TribeController::TribeControllers())
        if (tribe) tribe->ResetProgress();
}

void AdvanceTribeProgress() {
    // A claim may register or drop tribes (a reward reloading nothing, but be safe): walk a copy.
    const auto tribes = TribeController::TribeControllers();
    for (const auto& tribe : tribes)
        if (tribe && !tribe->IsNotStarted() && !tribe->IsFinished()) tribe->FinishCurrentTask();
}
} // namespace

void AddEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    // The getter returns an empty text because the entry only takes a value and has no state to
    // show.
    console.AddProperty(kCategory, kResources, [] { return std::string(); }, GetResources);
    console.AddButton(kCategory, kMeat, [] { InventoryController::Instance().AddItem("meat", kMeatAmount); });
    console.AddButton(kCategory, kResetTribeProgress, ResetTribeProgress);
    console.AddButton(kCategory, kAdvanceTribeProgress, AdvanceTribeProgress);
}

void RemoveEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove(kResources);
    console.Remove(kMeat);
    console.Remove(kResetTribeProgress);
    console.Remove(kAdvanceTribeProgress);
}

} // namespace game::BuildingsDebugOptions
