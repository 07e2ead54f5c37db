#include "world/config/WorldConfig.h"

#include <exception>

#include "core/StaticScriptable.h"
#include "engine/util/Debug.h"

namespace game {

std::shared_ptr<const GameConfig> WorldConfig() {
    if (std::shared_ptr<GameConfig> listed = StaticScriptable<GameConfig>::Instance()) return listed;
    try {
        // The asset in use lives for the whole run: alias it without owning it.
        return std::shared_ptr<const GameConfig>(std::shared_ptr<const GameConfig>(), &GameConfig::Current());
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("GameConfig unavailable, using the built-in values: ") + e.what());
        static const auto defaults = std::make_shared<const GameConfig>();
        return defaults;
    }
}

} // namespace game
