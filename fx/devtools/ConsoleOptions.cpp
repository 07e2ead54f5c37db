#include "fx/devtools/ConsoleOptions.h"

#include <charconv>

#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

namespace {
constexpr const char* kGameplay = "Gameplay";

bool GrantXP(const std::string& value, std::string& error) {
    int32_t amount = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (ec != std::errc() || end != value.data() + value.size() || amount < 0) {
        error = "xp takes a whole number of experience points, 0 or more";
        return false;
    }
    PlayerLevelXPController::Instance().AddXP(amount);
    return true;
}
} // namespace

void ConsoleOptions::AddEntries() {
    platform::DebugConsole& console = platform::Services::Console();
    console.AddProperty(
        kGameplay, "xp",
        [] {
            const auto& levels = PlayerLevelXPController::Instance();
            // The level as the HUD shows it (from 1); the save counts from 0.
            return "level " + std::to_string(levels.level() + 1) + ", " + std::to_string(levels.currentXP()) +
                   " xp";
        },
        &GrantXP);
    engine::Ref<ConsoleOptions> self(this);
    console.AddProperty(
        "", "MountId", [self] { return self ? self->MountId : std::string(); },
        [self](const std::string& value, std::string& error) {
            if (!self) {
                error = "no options object";
                return false;
            }
            self->MountId = value;
            return true;
        });
    console.AddButton(kGameplay, "Mount", [self] {
        if (self) PlayerMountSwapper::Instance().SetMount(self->MountId, false);
    });
}

void ConsoleOptions::OnDestroy() {
    platform::DebugConsole& console = platform::Services::Console();
    console.Remove("xp");
    console.Remove("MountId");
    console.Remove("Mount");
}

STONECLAW_COMPONENT(ConsoleOptions, FIELD(MountId));

} // namespace game
