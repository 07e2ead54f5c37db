#include "ui/panels/InputState.h"

#include "engine/object/Find.h"
#include "engine/ui/EventSystem.h"

namespace game {

void SetUiInputState(bool state) {
    // Found whatever its enabled flag, so that a disabled one can be enabled again.
    if (auto* events = engine::FindObjectOfType<engine::EventSystem>()) events->SetEnabled(state);
}

} // namespace game
