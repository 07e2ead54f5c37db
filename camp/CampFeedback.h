#pragma once
// The effects and haptic taps of the camp economy, played by id (sounds go
// through AudioController::TryPlay2D). Each one is skipped when its id is empty
// or the scene has nothing to play it, so gameplay code states what it wants
// seen and nothing more.
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "platform/haptics/Haptics.h"

namespace game::camp {

/// The pooled effect `id` at a position; null for an empty id or when none can be made.
engine::GameObject* SpawnEffect(std::string_view id, const engine::Vector3& position);
/// A haptic tap of the given strength.
void Haptic(platform::HapticStrength strength);

} // namespace game::camp
