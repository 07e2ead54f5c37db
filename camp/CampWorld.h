#pragma once
// The world-wide gates that camp gameplay tests each frame: there is no global
// pause, so each step asks for itself whether a camera sequence or the land
// circle's growth plays, or whether a panel is open.
namespace game::camp {

/// The camera highlight sequence (or a dialogue, or a blocker) or the land circle's growth plays.
bool IsWorldAnimating();
/// A full-screen panel is open.
bool IsAnyPanelOpen();

} // namespace game::camp
