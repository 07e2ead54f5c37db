#pragma once
// The camp buildings' entries on the developer console's options page, present
// while the camp is loaded: "resources N" gives N of every exchangeable
// resource, "meat" a pile of meat for the upgrade screens, "tribe_done ID"
// finishes a tribe's task chain (until tribes have their own panel).
#include <string>

namespace game::BuildingsDebugOptions {

static constexpr const char* kResources = "resources";
static constexpr const char* kMeat = "meat";
static constexpr const char* kTribeDone = "tribe_done";
/// What "meat" gives.
static constexpr int kMeatAmount = 10000;

void AddEntries();
void RemoveEntries();

} // namespace game::BuildingsDebugOptions
