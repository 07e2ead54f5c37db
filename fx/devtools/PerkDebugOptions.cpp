/*
 * Registers a property that shows the gem amount held in the inventory and adds to it when set, so
 * entering 5 with 20 gems held gives 25, not 5.
 */
#include "fx/devtools/PerkDebugOptions.h"

#include <charconv>

#include "core/data/PerkData.h"
#include "platform/Platform.h"
#include "world/inventory/InventoryController.h"

namespace game::PerkDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";

bool GiveGems(const std::string& value, std::string& error) {
    int amount = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // Refuses empty or overflowing text, trailing characters as in "5x", and amounts of 0 or less,
    // before the inventory is touched.
    if (ec != std::errc() || end != value.data() + value.size() || amount <= 0) {
        error = "gems takes N, a whole number above 0";
        return false;
    }
    InventoryController::Instance().AddItem(PerkData::kGemItem, amount);
    return true;
}

} // namespace

void AddEntries(platform::DebugConsole& console) {
    console.AddProperty(kCategory, kGems, [] { return std::to_string(InventoryController::Instance().GetAmount(PerkData::kGemItem)); }, GiveGems);
}


} // namespace game::PerkDebugOptions
