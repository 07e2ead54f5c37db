#pragma once
// Whether the expedition map's onboarding is still to be played: the map's own
// flag (ExpeditionController::IsOnboardingActive), which the expedition objective reads.
#include "modes/expedition/ExpeditionController.h"

namespace game {

inline constexpr const char* kMapOnboardingActiveKey = ExpeditionController::kOnboarding;

inline bool IsMapOnboardingActive() { return ExpeditionController::IsOnboardingActive(); }

} // namespace game
