/*
 * Fills the console's options page with the game's entries and keeps the object behind them alive
 * through the console. Install is the way in: it returns the object the console already holds, or
 * makes one, hands it over and registers the entries. Plain buttons go straight to Cheats, while
 * the wrappers here first check what the action needs and report a refusal in the error string,
 * since the cheats themselves give no reason. Typed properties parse their text before touching
 * any controller, and the other option groups add their own entries at the end.
 */
#include "fx/devtools/ConsoleOptions.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "camp/buildings/BuildingController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/tribe/TribeController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/offers/BattlePassController.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/Find.h"
#include "fx/devtools/AdvertDebugOptions.h"
#include "fx/devtools/CampDebugOptions.h"
#include "fx/devtools/ChestDebugOptions.h"
#include "fx/devtools/Cheats.h"
#include "fx/devtools/CombatDebugOptions.h"
#include "fx/devtools/ExpeditionDebugOptions.h"
#include "fx/devtools/FightDebugOptions.h"
#include "fx/devtools/MinigameDebugOptions.h"
#include "fx/devtools/OfferDebugOptions.h"
#include "fx/devtools/PerkDebugOptions.h"
#include "modes/expedition/ExpeditionController.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

namespace {
constexpr const char* kDeveloper = ConsoleOptions::kDeveloper;

/// A whole number of the whole text, or none.
std::optional<int32_t> WholeNumber(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign, and the end check demands that the whole
    // text is used: "12" gives 12 and "-3" gives -3, while "12x", " 12" and "+5" give none. A
    // number too large for 32 bits comes back as an error code and also gives none, so callers
    // have only the sign left to check.
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool GrantXP(const std::string& value, std::string& error) {
    const auto amount = WholeNumber(value);
    // The sign is tested here because WholeNumber lets negatives through; 0 is accepted and adds
    // nothing.
    if (!amount || *amount < 0) {
        error = "xp takes a whole number of experience points, 0 or more";
        return false;
    }
    PlayerLevelXPController::Instance().AddXP(*amount);
    return true;
}

/// "ID N [CHEST]": the reward panel opens with N of ID (doubling offered, icons flying).
bool OpenReward(const std::string& value, std::string& error) {
    std::istringstream words(value);
    std::string id;
    std::string amountText;
    // Stays "default" when the text has only two words, because a read at the end of the stream
    // leaves the string as it was. "meat 50" opens the default chest, "meat 50 epic" the epic one.
    std::string chest = "default";
    words >> id >> amountText >> chest;
    const auto amount = WholeNumber(amountText);
    if (id.empty() || !amount) {
        error = "reward takes ID N [CHEST] (reward Epic 100, reward meat 50 epic)";
        return false;
    }
    RewardPanelController* panel = RewardPanelController::Instance();
    if (panel == nullptr) {
        error = "this scene has no reward panel";
        return false;
    }
    RewardPayload payload;
    payload.replace_max_gacha = "bone_1";
    panel->Reward(std::vector<RewardMap>{{id, *amount}}, true, nullptr, 0.0f, true, chest, payload);
    return true;
}

/// The advert removal owned: "none", "basic" or "vip".
std::string NoAdsState() {
    // VIP is asked first, so it is the answer even when the basic removal is active too.
    if (AdsUtils::IsVIPNoAdsActive()) return "vip";
    return AdsUtils::IsBasicNoAdsActive() ? "basic" : "none";
}

bool SetNoAds(const std::string& value, std::string& error) {
    if (value != "none" && value != "basic" && value != "vip") {
        error = "noads takes none, basic or vip";
        return false;
    }
    // This is a reference to the manager's own set, so the edits take effect in place. All three
    // ids go out first, the upgrade one included, so that an earlier purchase cannot outlast the
    // new choice; then at most one is put back, and "none" puts back nothing.
    auto& owned = IAPManager::purchasedNonConsumables();
    owned.erase(std::string(GameConfig::BasicNoAdsId));
    owned.erase(std::string(GameConfig::VIPNoAdsId));
    owned.erase(std::string(GameConfig::UpgradeVIPNoAdsId));
    if (value == "basic") owned.insert(std::string(GameConfig::BasicNoAdsId));
    if (value == "vip") owned.insert(std::string(GameConfig::VIPNoAdsId));
    return true;
}

/// A property taking "ID N" that gives N of ID (`what`: "dino_stacks", eggs of a
/// dinosaur; "item", an item), the id checked against its sheet first.
platform::DebugConsole::Setter GiveById(const char* what, bool (*known)(const std::string&),
                                        void (*give)(const std::string&, int32_t)) {
    // The returned setter outlives this call, so it copies the pointers it needs. `what` is held
    // as a bare pointer and must stay valid as long as the entry, which the string literals passed
    // in AddEntries do. For "meat 50" the id is meat and the count 50; "meat 50 x" fails because
    // rest is not empty, and "meat -1" because of the sign.
    return [what, known, give](const std::string& value, std::string& error) {
        std::istringstream words(value);
        std::string id, countText, rest;
        words >> id >> countText >> rest;
        const auto count = WholeNumber(countText);
        if (id.empty() || !count || *count < 0 || !rest.empty()) {
            error = std::string(what) + " takes ID N, N 0 or more";
            return false;
        }
        // The lookup comes after the format check and before the gift, so an unknown id never
        // reaches an inventory.
        if (!known(id)) {
            error = std::string(what) + ": no \"" + id.substr(0, 60) + "\" in the sheets";
            return false;
        }
        give(id, *count);
        return true;
    };
}

// These four are free functions with exactly the signatures GiveById takes, since it accepts plain
// function pointers.
bool IsDino(const std::string& id) { return DataLoader::Instance().GetDinoData(id) != nullptr; }
bool IsItem(const std::string& id) { return DataLoader::Instance().GetItemData(id) != nullptr; }
void GiveStacks(const std::string& id, int32_t count) { DinoInventoryController::Instance().Add(id, count); }
void GiveItem(const std::string& id, int32_t count) { InventoryController::Instance().AddItem(id, count); }

/// The amount the GetResources and LoseResources buttons add or take of every HUD item.
constexpr int32_t kCheatResources = 200;

bool UpgradeAllBuildings(std::string& error) {
    // The cheat returns nothing and would simply loop over no buildings, so the empty scene is
    // caught here to give the button something to report.
    if (engine::FindObjectsOfType<BuildingController>().empty()) {
        error = "UpgradeAllBuildings: this scene has no buildings";
        return false;
    }
    Cheats::UpgradeAllBuildings();
    return true;
}

bool ResetExpedition(std::string& error) {
    ExpeditionController* controller = ExpeditionController::Instance();
    if (controller == nullptr) {
        // The message opens with the entry's name as AddEntries registers it, so change both
        // together.
        error = "ReseExpedition: this scene has no expedition map (Map_Scene has)";
        return false;
    }
    controller->ResetMap();
    return true;
}

bool AdvanceTribes(std::string& error) {
    // Only a scene with no tribes is refused. The count the cheat returns is not used, so the
    // button also succeeds when no tribe is under way.
    if (TribeController::TribeControllers().empty()) {
        error = "AdvanceTribeProgress: this scene has no tribes";
        return false;
    }
    Cheats::AdvanceTribeProgress();
    return true;
}

bool GiveBattlePassPoint(std::string& error) {
    // The point is given only while the pass runs; otherwise the message names the command that
    // starts it.
    if (!BattlePassController::Instance().IsOngoing()) {
        error = "GiveBattlePassPoint: the battle pass does not run (\"cheat offer battle_pass_0\" starts it)";
        return false;
    }
    Cheats::GiveBattlePassPoint();
    return true;
}
} // namespace

ConsoleOptions& ConsoleOptions::Install() {
    platform::DebugConsole& console = platform::Services::Console();
    // The cast is unchecked, so it relies on the console being given no options object of another
    // type. Returning early here also keeps the entries from being registered twice on one
    // console.
    if (auto kept = std::static_pointer_cast<ConsoleOptions>(console.Options())) return *kept;
    auto options = std::make_shared<ConsoleOptions>();
    // Handed to the console before the entries are added, because their lambdas hold a raw pointer
    // to the object. The reference returned below stays valid for as long as the console keeps it.
    console.KeepOptions(options);
    options->AddEntries(console);
    return *options;
}

void ConsoleOptions::AddEntries(platform::DebugConsole& console) {
    // The console keeps this object as long as its entries: they may point at it.
    ConsoleOptions* self = this;
    console.AddProperty(
        "", "MountId", [self] { return self->MountId; },
        [self](const std::string& value, std::string&) {
            self->MountId = value;
            return true;
        });
    console.AddCheckedButton(kGameplay, "Mount", [self](std::string& error) {
        // The MountId setter accepts any text, so the id is checked here, when the button is
        // pressed. The echoed id is cut to 60 characters.
        if (DataLoader::Instance().GetDinoData(self->MountId) == nullptr) {
            error = "Mount: no dinosaur \"" + self->MountId.substr(0, 60) + "\" in the sheets (set MountId to one)";
            return false;
        }
        PlayerMountSwapper::Instance().SetMount(self->MountId, false);
        return true;
    });
    // The lambdas supply the fixed amount, as a button passes no argument; cheats without
    // parameters are bound directly.
    console.AddButton(kGameplay, "GetResources", [] { Cheats::GetResources(kCheatResources); });
    console.AddButton(kGameplay, "LoseResources", [] { Cheats::LoseResources(kCheatResources); });
    console.AddCheckedButton(kGameplay, "UpgradeAllBuildings", &UpgradeAllBuildings);
    console.AddButton(kGameplay, "LevelUp", &Cheats::LevelUp);
    console.AddButton(kGameplay, "UpgradeDinos", &Cheats::UpgradeDinos);
    console.AddButton(kGameplay, "DowngradeDinos", &Cheats::DowngradeDinos);
    console.AddCheckedButton(kGameplay, "ReseExpedition", &ResetExpedition);
    console.AddButton(kGameplay, "GainSC", &Cheats::GainSC);
    console.AddButton(kApp, "ResetProgress", &Cheats::ResetProgress);
    // Throws out of the callback on purpose instead of filling an error string, so the exception
    // is not reported as a refused action.
    console.AddButton(kApp, "CrashTest", [] { throw std::runtime_error(kCrashTestMessage); });
    console.AddButton(kMediationDebugger, "ShowMediationDebugger",
                      [] { platform::Services::Ads().ShowMediationDebugger(); });

    console.AddButton(kCheats, "RemoveAllPerks", &Cheats::RemoveAllPerks);
    console.AddButton(kCheats, "GetMeat", &Cheats::GetMeat);
    console.AddButton(kCheats, "ResetTribeProgress", &Cheats::ResetTribeProgress);
    console.AddCheckedButton(kCheats, "AdvanceTribeProgress", &AdvanceTribes);
    console.AddButton(kCheats, "CompleteVisibleTasks", &Cheats::CompleteVisibleTasks);
    console.AddCheckedButton(kCheats, "GiveBattlePassPoint", &GiveBattlePassPoint);
    console.AddButton(kCheats, "GiveDinoStacks", &Cheats::GiveDinoStacks);
    console.AddButton(kCheats, "UndoAllDinoUpgrades", &Cheats::UndoAllDinoUpgrades);

    console.AddProperty(
        kDeveloper, "xp",
        [] {
            const auto& levels = PlayerLevelXPController::Instance();
            // The level as the HUD shows it (from 1); the save counts from 0.
            return "level " + std::to_string(levels.level() + 1) + ", " + std::to_string(levels.currentXP()) +
                   " xp";
        },
        &GrantXP);
    // Rewards, stacks and items are one-off gifts with no setting to show, so their getters return
    // empty text.
    console.AddProperty(kDeveloper, "reward", [] { return std::string(); }, &OpenReward);
    console.AddProperty(kDeveloper, "noads", &NoAdsState, &SetNoAds);
    console.AddProperty(kDeveloper, "dino_stacks", [] { return std::string(); }, GiveById("dino_stacks", &IsDino, &GiveStacks));
    console.AddProperty(kDeveloper, "item", [] { return std::string(); }, GiveById("item", &IsItem, &GiveItem));
    // Each group registers its own entries on the same console. They get no pointer to this
    // object, so they do not depend on MountId.
    CampDebugOptions::AddEntries(console);
    CombatDebugOptions::AddEntries(console);
    FightDebugOptions::AddEntries(console);
    PerkDebugOptions::AddEntries(console);
    ChestDebugOptions::AddEntries(console);
    MinigameDebugOptions::AddEntries(console);
    OfferDebugOptions::AddEntries(console);
    ExpeditionDebugOptions::AddEntries(console);
    AdvertDebugOptions::AddEntries(console);
}

} // namespace game
