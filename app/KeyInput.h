#pragma once
// Keyboard and mouse-wheel input from the console, the way a developer plays the
// test scenes on a desk machine: `key KEY [S]` and `wheel DY [S]`. Scenario steps
// and other commands call these rather than parsing the words again.
#include "app/CommandTable.h"

namespace app {

/// `key KEY [S]`: holds KEY for S seconds (one frame without S), lifts it and
/// runs the frame that sees it lifted. Fails naming a key it does not know.
bool PressKeyCommand(CommandContext& ctx, CommandArgs args);
/// `wheel DY [S]`: the wheel turns DY (up positive) in the next frame, then
/// frames run for S seconds more (none without S).
bool TurnWheelCommand(CommandContext& ctx, CommandArgs args);

} // namespace app
