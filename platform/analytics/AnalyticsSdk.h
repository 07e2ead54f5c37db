#pragma once
// The analytics SDK: progression, resource, business and advert events, the
// remote configuration values it fetches, and its subscription to the ad SDK's
// impression revenue.
#include <string>

namespace platform {

class AdMediation;

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* ProgressionStatusName(ProgressionStatus status);
const char* ResourceFlowName(ResourceFlow flow);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02 = {}, const std::string& progression03 = {}) = 0;
    virtual void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                  const std::string& itemId, const std::string& cartType) = 0;
    virtual void AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement) = 0;

    /// Whether the remote values have arrived. Each call is one check.
    virtual bool IsRemoteConfigsReady() = 0;
    /// The remote value of key as text, or defaultValue when there is none.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) = 0;

    /// Reports every impression revenue the ad SDK pays from now on.
    virtual void SubscribeAdImpressions(AdMediation& ads) = 0;
};

} // namespace platform
