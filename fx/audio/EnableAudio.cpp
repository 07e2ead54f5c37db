/*
 * Enabling raises a flag that the next LateUpdate consumes, so each enable gives at most one
 * sound, played with varied pitch.
 */
#include "fx/audio/EnableAudio.h"

#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"

namespace game {

void EnableAudio::LateUpdate() {
    if (!executeNextFrame) return;
    if (!SFX.empty())
        AudioController::TryPlay2D(SFX, true);
    executeNextFrame = false;
}

STONECLAW_COMPONENT(EnableAudio, FIELD(SFX));

} // namespace game
