#include <memory>

#include "core/ScriptableAssets.h"
#include "core/config/GameConfig.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/notifications/NotificationsManager.h"

namespace game {

void RegisterFoundationAssets() {
    // Assets other layers also reach directly (GameConfig::Current, X::Instance) are
    // made the current ones, so every path sees the same object.
    ScriptableAssets::RegisterDefault("GameConfig", [] {
        auto config = std::make_shared<const GameConfig>(GameConfig::Current());
        GameConfig::SetCurrent(config);
        return ScriptableAsset::Of(config);
    });
    ScriptableAssets::RegisterDefault("NotificationsManager", [] {
        auto manager = std::make_shared<NotificationsManager>(NotificationsManager::Instance());
        NotificationsManager::SetInstance(manager);
        return ScriptableAsset::Of(manager);
    });
    ScriptableAssets::RegisterDefault("CountryTiers", [] {
        auto tiers = std::make_shared<CountryTiers>(CountryTiers::Instance());
        CountryTiers::SetInstance(tiers);
        return ScriptableAsset::Of(tiers);
    });
    ScriptableAssets::RegisterDefault(
        "AnalyticsManager", [] { return ScriptableAsset::Of(std::make_shared<AnalyticsManager>()); });
    ScriptableAssets::RegisterDefault(
        "MediationAdManager", [] { return ScriptableAsset::Of(std::make_shared<MediationAdManager>()); });
}

} // namespace game
