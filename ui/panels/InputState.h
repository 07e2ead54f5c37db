#pragma once
// Switching all UI input of the scene on and off (one flag: the last call wins).

namespace game {

/// Enables or disables the scene's event system; nothing when there is none.
void SetUiInputState(bool state);

} // namespace game
