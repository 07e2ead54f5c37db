/*
 * Registers the hunting ground's leave button on top of LeaveSceneButtonHUD's behaviour.
 */
#include "ui/hud/HuntingGroundSceneButtonHUD.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT_BASE(HuntingGroundSceneButtonHUD, LeaveSceneButtonHUD);

} // namespace game
