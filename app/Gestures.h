#pragma once
// Playing queued touch gestures out, for the console commands that touch the screen.
#include <string_view>

#include "app/CommandTable.h"

namespace app {

/// Runs frames until the queued gestures (expected to last `seconds`) have played out,
/// then prints the clock. A bounded number of frames, so a gesture the injector never
/// finishes cannot hang the session: then it fails, naming `command`.
bool PlayGestures(CommandContext& ctx, std::string_view command, double seconds);

} // namespace app
