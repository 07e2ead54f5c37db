#include "fx/audio/EnableAudio.h"

#include "fx/audio/AudioController.h"

namespace game {

void EnableAudio::LateUpdate() {
    if (!executeNextFrame) return;
    if (!SFX.empty())
        AudioController::TryPlay2D(SFX, true);
    executeNextFrame = false;
}

} // namespace game
