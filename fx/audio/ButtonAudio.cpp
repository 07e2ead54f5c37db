#include "fx/audio/ButtonAudio.h"

#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"

namespace game {

void ButtonAudio::Start() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, &ButtonAudio::PlayAudio);
}

void ButtonAudio::PlayAudio() {
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(onPressAudioId, false);
}

void ButtonAudio::OnPointerEnter(engine::PointerEventData& eventData) {
    (void)eventData;
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(onHoverEnterAudioId, false);
}

STONECLAW_COMPONENT(ButtonAudio, FIELD(onPressAudioId), FIELD(onHoverEnterAudioId));

} // namespace game
