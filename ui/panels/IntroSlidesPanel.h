#pragma once
// The intro story of the first start: slides fly in one after another with a
// caption typed out character by character; a tap completes the caption or
// goes on; after the last slide the loading cover fades in and the next scene
// loads.
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace game {

struct Slide {
    /// Localisation key of the caption.
    std::string Description;
    /// The slide's picture.
    engine::Ref<engine::GameObject> Container;
};

class IntroSlidesPanel : public engine::ComponentT<IntroSlidesPanel> {
public:
    /// Seconds per typed character.
    float CharacterDisplayDelay = 0.04f;
    /// The scene loaded after the last slide.
    std::string NextSceneLoad = "Game_Scene";
    std::vector<Slide> Slides;
    /// The caption label, shared by all slides.
    engine::Ref<engine::Text> Description;
    /// Sound ids of a tap, of typing and of a new slide.
    std::string DialogSkipSFX, DialogTypeSFX, NextSlideSFX;

    float characterTimer = 0, characterSFXTimer = 0;
    int visibleCharacterCount = 0;
    /// The slide shown; -1 before the first.
    int index = -1;
    /// A slide is flying in or the scene is being left.
    bool animating = false;

    /// Shows the next slide over the earlier ones and types its caption.
    void ShowNextSlide();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Type();
    bool CaptionComplete() const;
    void LeaveIntro();
};

} // namespace game
