/*
 * Answers whether a screen point lies over UI, and holds the cached event system reference.
 */
#include <cfloat>

#include "core/ProcessLocal.h"
#include "core/util/Utils.h"
#include "engine/input/Input.h"

namespace game {

engine::Ref<engine::EventSystem>& Utils::currentEventSystem() {
    static ProcessLocal<engine::Ref<engine::EventSystem>> cached{"Utils::currentEventSystem"};
    return *cached;
}

bool Utils::IsOnUI() { return IsOnUI(engine::Input::mousePosition()); }

bool Utils::IsOnUI(const engine::Vector2& position) {
    // Asks the engine each time and does not use the cached reference above.
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    return events->IsPointerOverUI(position);
}

} // namespace game
