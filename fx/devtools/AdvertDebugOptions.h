#pragma once
// The adverts' entries on the developer console's options page
// ("Developer"): "adfree" moves the ad-free clocks (interstitials and the
// banner) past their thresholds; "analytics init|impression" hands the REST
// client an initialisation request or a sample advert impression.
namespace platform {
class DebugConsole;
}

namespace game::AdvertDebugOptions {

void AddEntries(platform::DebugConsole& console);
/// Every ad-free clock one second past its threshold (none is moved back).
void SkipAdFreeTime();

} // namespace game::AdvertDebugOptions
