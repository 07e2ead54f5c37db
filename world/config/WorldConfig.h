#pragma once
// The tuning values the world's components read: the scene's listed GameConfig
// asset, else the shipped one, else the built-in defaults (a scene built in a
// test without content still runs).
#include <memory>

#include "core/config/GameConfig.h"

namespace game {

/// The GameConfig in use; never null.
std::shared_ptr<const GameConfig> WorldConfig();

} // namespace game
