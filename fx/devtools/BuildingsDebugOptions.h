#pragma once
// The camp buildings' entries on the developer console's options page, present
// while the camp is loaded: "resources N" gives N of every exchangeable
// resource, "meat" a pile of meat for the upgrade screens; "ResetTribeProgress"
// puts every tribe back before its first meeting, "AdvanceTribeProgress" claims
// the current task of every tribe under way (its reward panel shows).
#include <string>

namespace game::BuildingsDebugOptions {

static constexpr const char* kResources = "resources";
static constexpr const char* kMeat = "meat";
static constexpr const char* kResetTribeProgress = "ResetTribeProgress";
static constexpr const char* kAdvanceTribeProgress = "AdvanceTribeProgress";
/// What "meat" gives.
static constexpr int kMeatAmount = 10000;

void AddEntries();
void RemoveEntries();

} // namespace game::BuildingsDebugOptions
