/*
 * Looks up the effects config on every spawn, giving null when the id is empty or no config is
 * there, and passes haptic taps straight to the platform service.
 */
#include "camp/CampFeedback.h"

#include <string>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"

namespace game::camp {

engine::GameObject* SpawnEffect(std::string_view id, const engine::Vector3& position) {
    if (id.empty()) return nullptr;
    auto effects = StaticScriptable<VFXConfig>::Instance();
    return effects ? effects->TrySpawn(id, position) : nullptr;
}

void Haptic(platform::HapticStrength strength) { platform::Services::Haptics().Tap(strength); }

} // namespace game::camp
