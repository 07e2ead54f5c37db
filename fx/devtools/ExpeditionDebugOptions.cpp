#include "fx/devtools/ExpeditionDebugOptions.h"

#include "modes/expedition/ExpeditionController.h"
#include "modes/invasion/InvasionSpawner.h"
#include "platform/Platform.h"

namespace game::ExpeditionDebugOptions {

namespace {
constexpr const char* kCategory = "Gameplay";
} // namespace

void AddEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.AddButton(kCategory, kResetExpedition, [] {
        if (ExpeditionController* controller = ExpeditionController::Instance()) controller->ResetMap();
    });
    console.AddButton(kCategory, kInvasion, [] {
        if (InvasionSpawner* spawner = InvasionSpawner::Instance()) spawner->SetSpawnTimer(1.0f);
    });
}

void RemoveEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove(kResetExpedition);
    console.Remove(kInvasion);
}

} // namespace game::ExpeditionDebugOptions
