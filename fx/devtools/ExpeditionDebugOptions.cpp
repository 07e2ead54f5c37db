/*
 * Registers a console button whose handler shortens the invasion spawner's timer, or fails with a
 * message.
 */
#include "fx/devtools/ExpeditionDebugOptions.h"

#include <string>

#include "modes/invasion/InvasionSpawner.h"
#include "platform/Platform.h"

namespace game::ExpeditionDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";
} // namespace

void AddEntries(platform::DebugConsole& console) {
    console.AddCheckedButton(kCategory, kInvasion, [](std::string& error) {
        // Looked up at each press rather than at registration, because whether there is a spawner
        // depends on the scene.
        InvasionSpawner* spawner = InvasionSpawner::Instance();
        if (spawner == nullptr) {
            error = "invasion: this scene has no invasion spawner (the camp has)";
            return false;
        }
        spawner->SetSpawnTimer(1.0f);
        return true;
    });
}


} // namespace game::ExpeditionDebugOptions
