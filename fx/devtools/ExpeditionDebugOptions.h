#pragma once
// The expedition and invasion entries on the developer console's options page:
// "ReseExpedition" draws a new set of map pins (on the map only), "invasion"
// brings the camp's next invasion to one second away.
namespace game::ExpeditionDebugOptions {

static constexpr const char* kResetExpedition = "ReseExpedition";
static constexpr const char* kInvasion = "invasion";

void AddEntries();
void RemoveEntries();

} // namespace game::ExpeditionDebugOptions
