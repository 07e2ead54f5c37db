// The authored fields of the effect lifetime.
#include "core/lifetime/AutoDestroy.h"
#include "core/lifetime/AutoDestroyController.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// Only the settings are listed; the timers, phase flags and particle list are run-time state and
// stay out.
STONECLAW_COMPONENT(AutoDestroy, FIELD(checkForParticles), FIELD(autoStart), FIELD(disableInsteadOfDestroy),
                    FIELD(destroyWhenOffScreen), FIELD(startWhenVisible), FIELD(unparentIfDisabled),
                    FIELD(destroyAfter));
// No fields: its list is filled at run time through Add.
STONECLAW_COMPONENT(AutoDestroyController);

} // namespace game
