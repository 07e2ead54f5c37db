/*
 * Closes the pool's loop: the first returner to start stores the shared controller, and each
 * disable queues the object's item there, unless Init never supplied one.
 */
#include "fx/audio/AudioPoolReturner.h"

#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"

namespace game {

void AudioPoolReturner::Start() {
    if (!*audioController) *audioController = AudioController::Instance();
}

void AudioPoolReturner::OnDisable() {
    if (AudioController* controller = audioController->Get()) {
        if (audioClipPoolItem) controller->ReturnToPool(audioClipPoolItem);
    }
}

STONECLAW_COMPONENT(AudioPoolReturner);

} // namespace game
