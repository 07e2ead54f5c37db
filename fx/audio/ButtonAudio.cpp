/*
 * Routes a button's click and the pointer's entry to TryPlay2D, which ignores empty ids. Without a
 * Button on the object no click handler is added, but the hover sound still works.
 */
#include "fx/audio/ButtonAudio.h"

#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"

namespace game {

void ButtonAudio::Start() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, &ButtonAudio::PlayAudio);
}

void ButtonAudio::PlayAudio() {
    AudioController::TryPlay2D(onPressAudioId, false);
}

void ButtonAudio::OnPointerEnter(engine::PointerEventData& eventData) {
    (void)eventData;
    AudioController::TryPlay2D(onHoverEnterAudioId, false);
}

STONECLAW_COMPONENT(ButtonAudio, FIELD(onPressAudioId), FIELD(onHoverEnterAudioId));

} // namespace game
