#include "fx/devtools/ConsoleOptions.h"
#include "fx/devtools/ExpeditionDebugOptions.h"

#include "fx/devtools/FightDebugOptions.h"

#include <charconv>
#include <sstream>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/Ref.h"
#include "fx/devtools/AdvertDebugOptions.h"
#include "fx/devtools/Cheats.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

namespace {
constexpr const char* kGameplay = "Gameplay";

bool GrantXP(const std::string& value, std::string& error) {
    int32_t amount = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (ec != std::errc() || end != value.data() + value.size() || amount < 0) {
        error = "xp takes a whole number of experience points, 0 or more";
        return false;
    }
    PlayerLevelXPController::Instance().AddXP(amount);
    return true;
}
/// "ID N [CHEST]": the reward panel opens with N of ID (doubling offered, icons flying).
bool OpenReward(const std::string& value, std::string& error) {
    std::istringstream words(value);
    std::string id;
    std::string amountText;
    std::string chest = "default";
    words >> id >> amountText >> chest;
    int32_t amount = 0;
    const auto [end, ec] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
    if (id.empty() || ec != std::errc() || end != amountText.data() + amountText.size()) {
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
    panel->Reward(std::vector<RewardMap>{{id, amount}}, true, nullptr, 0.0f, true, chest, payload);
    return true;
}

/// The advert removal owned: "none", "basic" or "vip".
std::string NoAdsState() {
    if (AdsUtils::IsVIPNoAdsActive()) return "vip";
    return AdsUtils::IsBasicNoAdsActive() ? "basic" : "none";
}

bool SetNoAds(const std::string& value, std::string& error) {
    if (value != "none" && value != "basic" && value != "vip") {
        error = "noads takes none, basic or vip";
        return false;
    }
    auto& owned = IAPManager::purchasedNonConsumables();
    owned.erase(std::string(GameConfig::BasicNoAdsId));
    owned.erase(std::string(GameConfig::VIPNoAdsId));
    owned.erase(std::string(GameConfig::UpgradeVIPNoAdsId));
    if (value == "basic") owned.insert(std::string(GameConfig::BasicNoAdsId));
    if (value == "vip") owned.insert(std::string(GameConfig::VIPNoAdsId));
    return true;
}

/// "ID N": N stacks of the dinosaur ID (added when not owned); refused for an unknown kind
/// or a negative count.
bool GiveStacksOf(const std::string& value, std::string& error) {
    std::istringstream words(value);
    std::string id;
    std::string countText;
    words >> id >> countText;
    int32_t count = 0;
    const auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (id.empty() || ec != std::errc() || end != countText.data() + countText.size() || count < 0) {
        error = "dino_stacks takes ID N, N 0 or more (dino_stacks dino_c_1 20)";
        return false;
    }
    if (DataLoader::Instance().GetDinoData(id) == nullptr) {
        error = "dino_stacks: no dinosaur \"" + id + "\" in the sheets";
        return false;
    }
    DinoInventoryController::Instance().Add(id, count);
    return true;
}

/// The amount the GetResources and LoseResources buttons add or take of every HUD item.
constexpr int32_t kCheatResources = 200;

} // namespace

void ConsoleOptions::AddEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.AddProperty(
        kGameplay, "xp",
        [] {
            const auto& levels = PlayerLevelXPController::Instance();
            // The level as the HUD shows it (from 1); the save counts from 0.
            return "level " + std::to_string(levels.level() + 1) + ", " + std::to_string(levels.currentXP()) +
                   " xp";
        },
        &GrantXP);
    engine::Ref<ConsoleOptions> self(this);
    console.AddProperty(
        "", "MountId", [self] { return self ? self->MountId : std::string(); },
        [self](const std::string& value, std::string& error) {
            if (!self) {
                error = "no options object";
                return false;
            }
            self->MountId = value;
            return true;
        });
    console.AddButton(kGameplay, "Mount", [self] {
        if (self) PlayerMountSwapper::Instance().SetMount(self->MountId, false);
    });
    console.AddProperty(
        kGameplay, "reward", [] { return std::string(); }, &OpenReward);
    console.AddProperty(kGameplay, "noads", &NoAdsState, &SetNoAds);
    console.AddProperty(
        kGameplay, "dino_stacks", [] { return std::string(); }, &GiveStacksOf);
    console.AddButton(kGameplay, "UpgradeDinos", &Cheats::UpgradeDinos);
    console.AddButton(kGameplay, "DowngradeDinos", &Cheats::DowngradeDinos);
    console.AddButton(kGameplay, "GiveDinoStacks", &Cheats::GiveDinoStacks);
    console.AddButton(kGameplay, "GetResources", [] { Cheats::GetResources(kCheatResources); });
    console.AddButton(kGameplay, "LoseResources", [] { Cheats::LoseResources(kCheatResources); });
    console.AddButton(kGameplay, "LevelUp", &Cheats::LevelUp);
    console.AddButton(kGameplay, "UpgradeAllBuildings", &Cheats::UpgradeAllBuildings);
    console.AddButton(kGameplay, "GainSC", &Cheats::GainSC);
    console.AddButton("App", "ResetProgress", &Cheats::ResetProgress);
    ExpeditionDebugOptions::AddEntries();
    FightDebugOptions::AddEntries();
    AdvertDebugOptions::AddEntries();
}

void ConsoleOptions::OnDestroy() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove("xp");
    console.Remove("MountId");
    console.Remove("Mount");
    console.Remove("reward");
    console.Remove("noads");
    console.Remove("dino_stacks");
    console.Remove("UpgradeDinos");
    console.Remove("DowngradeDinos");
    console.Remove("GiveDinoStacks");
    console.Remove("GetResources");
    console.Remove("LevelUp");
    console.Remove("LoseResources");
    console.Remove("UpgradeAllBuildings");
    console.Remove("GainSC");
    console.Remove("ResetProgress");
    ExpeditionDebugOptions::RemoveEntries();
    FightDebugOptions::RemoveEntries();
    AdvertDebugOptions::RemoveEntries();
}

STONECLAW_COMPONENT(ConsoleOptions, FIELD(MountId));

} // namespace game
