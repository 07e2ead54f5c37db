#pragma once
// Click and hover sounds of a button.
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

namespace game {

class ButtonAudio : public engine::ComponentT<ButtonAudio>, public engine::IPointerEnterHandler {
public:
    std::string onPressAudioId = "button_click";
    std::string onHoverEnterAudioId = "button_hover";
    /// The button on the same object, found when it starts.
    engine::Ref<engine::Button> button;

    /// Plays onPressAudioId.
    void PlayAudio();
    void OnPointerEnter(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};

} // namespace game
