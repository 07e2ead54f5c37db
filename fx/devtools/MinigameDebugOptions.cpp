/*
 * Connects two console properties to the chest mini-games. One reads and writes the stored count
 * of choice chests in the database; the other opens a panel by name through OpenGame and reports
 * the open one through OpenGameName. Panels are looked up at each call, so a scene that lacks one
 * yields an error text instead of a null access.
 */
#include "fx/devtools/MinigameDebugOptions.h"

#include <charconv>

#include "core/save/Database.h"
#include "economy/chests/ChestChoiceComponent.h"
#include "platform/Platform.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"

namespace game::MinigameDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";

bool SetChoiceCount(const std::string& value, std::string& error) {
    int count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    // The whole text has to be a number: "12a" stops at the "a" and is refused, as are empty text,
    // overflow and negatives. Zero is allowed here because it stands for no chest shown yet.
    if (ec != std::errc() || end != value.data() + value.size() || count < 0) {
        error = "choice_count takes N, a whole number of 0 or more";
        return false;
    }
    // Stored as int32_t, the same type the property's getter asks for.
    Database::Instance().SetData(ChestChoiceComponent::kDropCountKey, int32_t{count}, true);
    return true;
}

// Serves the panels whose Display takes no argument; the choice panel's Display takes a bool, so
// OpenGame handles that one separately.
template <class Panel> bool DisplayPanel(const char* name, std::string& error) {
    Panel* panel = Panel::Instance();
    if (panel == nullptr) {
        error = std::string("minigame: the scene has no ") + name + " panel";
        return false;
    }
    panel->Display();
    return true;
}
} // namespace

bool OpenGame(const std::string& game, std::string& error) {
    if (game == "choice") {
        ChestChoicePanel* panel = ChestChoicePanel::Instance();
        if (panel == nullptr) {
            error = "minigame: the scene has no choice panel";
            return false;
        }
        panel->Display(false);
        return true;
    }
    if (game == "trail") return DisplayPanel<ChestLuckyTrailPanel>("trail", error);
    if (game == "multiplier") return DisplayPanel<ChestMultiplierPanel>("multiplier", error);
    if (game == "wheel") return DisplayPanel<ChestWheelPanel>("wheel", error);
    // Names are compared exactly, so "Wheel" with a capital ends up here too.
    error = "minigame takes choice, trail, multiplier or wheel, not \"" + game + "\"";
    return false;
}

std::string OpenGameName() {
    // The checks run in a fixed order and the first open panel wins: with both trail and wheel
    // open the answer is "trail".
    if (const auto* p = ChestChoicePanel::Instance(); p != nullptr && p->IsOpen()) return "choice";
    if (const auto* p = ChestLuckyTrailPanel::Instance(); p != nullptr && p->IsOpen()) return "trail";
    if (const auto* p = ChestMultiplierPanel::Instance(); p != nullptr && p->IsOpen()) return "multiplier";
    if (const auto* p = ChestWheelPanel::Instance(); p != nullptr && p->IsOpen()) return "wheel";
    return "none";
}

void AddEntries(platform::DebugConsole& console) {
    console.AddProperty(
        kCategory, kChoiceCount,
        [] { return std::to_string(Database::Instance().GetData(ChestChoiceComponent::kDropCountKey, int32_t{0})); },
        SetChoiceCount);
    console.AddProperty(kCategory, kMinigame, [] { return OpenGameName(); }, OpenGame);
}


} // namespace game::MinigameDebugOptions
