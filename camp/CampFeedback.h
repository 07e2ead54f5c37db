#pragma once
// The sounds, effects and haptic taps of the camp economy, played by id. Each
// one is skipped when its id is empty or the scene has no player for it, so
// gameplay code states what it wants heard or seen and nothing more.
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "platform/haptics/Haptics.h"

namespace game::camp {

/// A 2D sound; with rangePitch its pitch varies a little.
void PlaySound(std::string_view id, bool rangePitch = true);
/// The pooled effect `id` at a position; null for an empty id or when none can be made.
engine::GameObject* SpawnEffect(std::string_view id, const engine::Vector3& position);
/// A haptic tap of the given strength.
void Haptic(platform::HapticStrength strength);

} // namespace game::camp
