#include "fx/devtools/ConsoleOptions.h"

#include <charconv>
#include <sstream>

#include "core/config/GameConfig.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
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
}

void ConsoleOptions::OnDestroy() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove("xp");
    console.Remove("MountId");
    console.Remove("Mount");
    console.Remove("reward");
    console.Remove("noads");
}

STONECLAW_COMPONENT(ConsoleOptions, FIELD(MountId));

} // namespace game
