#pragma once
// The offers' entries on the developer console's options page
// ("Developer"): "offer ID" starts the special offer ID and queues its
// panel as its level-up would, "passpoints N" gives the battle pass N points.
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::OfferDebugOptions {

static constexpr const char* kOffer = "offer";
static constexpr const char* kPassPoints = "passpoints";

void AddEntries(platform::DebugConsole& console);
/// Starts the offer as its panel's level-up would; false with `error` naming what is wrong.
bool StartOffer(const std::string& id, std::string& error);

} // namespace game::OfferDebugOptions
