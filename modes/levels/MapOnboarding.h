#pragma once
// Whether the expedition map's onboarding is still to be played: the saved
// "is_map_onboarding_active", true while absent. The map, its bots and the
// expedition objective read it.
#include "core/save/Database.h"

namespace game {

inline constexpr const char* kMapOnboardingActiveKey = "is_map_onboarding_active";

inline bool IsMapOnboardingActive() { return Database::Instance().GetData(kMapOnboardingActiveKey, true); }

} // namespace game
