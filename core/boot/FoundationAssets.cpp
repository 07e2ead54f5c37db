/*
 * Hands the asset table one factory for each of two managers; each call of a factory builds a new
 * manager and wraps it as a ScriptableAsset.
 */
#include <memory>

#include "core/ScriptableAssets.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"

namespace game {

void RegisterFoundationAssets() {
    ScriptableAssets::RegisterDefault(
        "AnalyticsManager", [] { return ScriptableAsset::Of(std::make_shared<AnalyticsManager>()); });
    ScriptableAssets::RegisterDefault(
        "MediationAdManager", [] { return ScriptableAsset::Of(std::make_shared<MediationAdManager>()); });
}

} // namespace game
