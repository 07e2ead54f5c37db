#pragma once
// The way between the camp and the arena, both directions: the loading cover
// fades in, the game is saved, and the scene loads, through an interstitial
// when one is due (online, adverts shown in the country and not removed, the
// map's onboarding over, the ad-free stretch past, one ready).
#include <string>

namespace game::ArenaTravel {

bool InterstitialDue();
void FadeSaveAndLoad(const std::string& scene, const std::string& placement);

} // namespace game::ArenaTravel
