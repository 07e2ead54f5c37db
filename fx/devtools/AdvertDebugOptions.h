#pragma once
// The adverts' entries on the developer console's options page, present while
// the camp is loaded: "adfree" moves the ad-free clocks (interstitials and the
// banner) past their thresholds; "analytics init|impression" hands the REST
// client an initialisation request or a sample advert impression.
namespace game::AdvertDebugOptions {

void AddEntries();
void RemoveEntries();
/// Every ad-free clock one second past its threshold (none is moved back).
void SkipAdFreeTime();

} // namespace game::AdvertDebugOptions
