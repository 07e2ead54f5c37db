/*
 * Runs a countdown in Update and plays the track when it drops below zero, then reloads it with
 * the clip's length. A lookup that yields no item parks the countdown at FLT_MAX.
 */
#include "fx/audio/BackgroundAudio.h"

#include <cfloat>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"

namespace game {

// With no StartDelay the first play comes after about 0.1 + 1 = 1.1 seconds.
void BackgroundAudio::Start() { elapseTimeBackground += StartDelay + 1.0f; }

void BackgroundAudio::Update() {
    if (elapseTimeBackground <= 0) return;
    elapseTimeBackground -= engine::Time::deltaTime();
    if (elapseTimeBackground < 0) PlayTrack();
}

void BackgroundAudio::PlayTrack() {
    AudioController* audio = AudioController::Instance();
    AudioController::Item item = audio ? audio->Play2DAudioClip(SFX, false) : nullptr;
    if (!item) {
        // Nothing to play: the track never tries again.
        elapseTimeBackground = FLT_MAX;
        return;
    }
    const auto& clip = item->audioSource->clip();
    elapseTimeBackground = clip ? clip->length() : 0.0f;
    // The common play code has just routed the source to the effects group, so the music group
    // must be set afterwards.
    item->audioSource->SetOutputAudioMixerGroup(audio->BackgrundAudioMixerGroup);
}

STONECLAW_COMPONENT(BackgroundAudio, FIELD(SFX), FIELD(StartDelay));

} // namespace game
