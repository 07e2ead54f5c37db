#pragma once
// The rules every fighting component of the world shares: who may be hit, and
// when a fight step waits (a camera sequence, the land circle's growth, an
// open panel).
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

class HPController;

namespace combat {

/// A living health component other than the attacker's own, on another side: an empty
/// team tag on either side, or an attacker without health, counts as hostile.
bool IsValidTarget(const HPController* attacker, const HPController* target);
/// The camera highlight sequence or the land circle's growth plays.
bool IsWorldAnimating();
/// A full-screen panel is open.
bool IsAnyPanelOpen();
/// World animation or an open panel. Asked by every fighter every frame: the answer is kept
/// while nothing it reads has changed (see PauseStamp).
bool IsPaused();
/// Angle in degrees between two vectors; 0 when either is zero.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);
/// The flattened (y = 0) unit direction from `from` to `to`; zero when they meet.
engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to);

} // namespace combat
} // namespace game
