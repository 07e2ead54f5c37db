#include "camp/CampFeedback.h"

#include <stdexcept>
#include <string>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"

namespace game::camp {

engine::GameObject* SpawnEffect(std::string_view id, const engine::Vector3& position) {
    if (id.empty()) return nullptr;
    auto effects = StaticScriptable<VFXConfig>::Instance();
    if (!effects) return nullptr;
    try {
        return effects->Spawn(id, position);
    } catch (const std::out_of_range&) {
        engine::Debug::LogWarning("No effect with the id " + std::string(id));
        return nullptr;
    }
}

void Haptic(platform::HapticStrength strength) { platform::Services::Haptics().Tap(strength); }

} // namespace game::camp
