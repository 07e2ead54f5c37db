/*
 * Turns typed console text into chest drops and boost time. AddEntries binds the two setters,
 * which check the text first and give the reason for a refusal through their error string. Chest
 * kinds go through ChestTemplate, whose empty result marks an unknown kind.
 */
#include "fx/devtools/ChestDebugOptions.h"

#include <charconv>
#include <sstream>

#include "economy/chests/ChestBootSpawnController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "platform/Platform.h"

namespace game::ChestDebugOptions {
namespace {

constexpr const char* kCategory = "Developer";

bool DropChest(const std::string& value, std::string& error) {
    const std::string prefab = ChestTemplate(value);
    if (prefab.empty()) {
        // The echo of the typed text is cut to 40 characters to keep the message short.
        error = "chest takes rv, choice, wheel, trail or multiplier, not \"" + value.substr(0, 40) + "\"";
        return false;
    }
    ChestRVSpawnController* spawner = ChestRVSpawnController::Instance();
    if (spawner == nullptr) {
        error = "chest: no chest spawner in this scene";
        return false;
    }
    if (spawner->DropNow(prefab, false) == nullptr) {
        error = "chest: no " + value + " chest can drop now (no rider, or its contents are empty at this level)";
        return false;
    }
    return true;
}

bool AddBoost(const std::string& value, std::string& error) {
    std::istringstream in(value);
    std::string kind, seconds, rest;
    in >> kind >> seconds >> rest;
    float amount = 0.0f;
    const auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), amount);
    // The number must fill its whole word: "30" gives 30, while "30s" stops at the s and is
    // refused. Written as !(amount > 0), the test also turns away NaN. A third word lands in rest
    // and is refused as well.
    if ((kind != "attack" && kind != "harvest") || seconds.empty() || ec != std::errc() ||
        end != seconds.data() + seconds.size() || !(amount > 0.0f) || !rest.empty()) {
        error = "boost takes attack|harvest S, S seconds above 0";
        return false;
    }
    if (kind == "attack") {
        ChestBootSpawnController::ActivateAttack(amount);
    } else {
        ChestBootSpawnController::ActivateHarvest(amount);
    }
    return true;
}

std::string BoostText() {
    // The casts drop the fraction, so 12.9 seconds read as 12 s.
    return "attack " + std::to_string(static_cast<int>(*ChestBootSpawnController::AttackBoostTime)) + " s, harvest " +
           std::to_string(static_cast<int>(*ChestBootSpawnController::HarvestBoostTime)) + " s";
}

} // namespace

std::string ChestTemplate(const std::string& kind) {
    if (kind == "rv") return "chest_rv_0";
    if (kind == "choice") return "chest_choice_0";
    if (kind == "wheel") return "chest_wheel_0";
    if (kind == "trail") return "chest_lucky_trail_0";
    if (kind == "multiplier") return "chest_multiplier_0";
    return {};
}

void AddEntries(platform::DebugConsole& console) {
    // A drop leaves no setting to read back, so the getter returns empty text.
    console.AddProperty(kCategory, kChest, [] { return std::string(); }, DropChest);
    console.AddProperty(kCategory, kBoost, [] { return BoostText(); }, AddBoost);
}


} // namespace game::ChestDebugOptions
