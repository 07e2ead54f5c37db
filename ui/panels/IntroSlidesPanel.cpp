/*
 * Runs the slides in list order: Awake hides them, Start shows the first, and LateUpdate types the
 * caption and reads taps until LeaveIntro loads the next scene. The animating flag holds
 * LateUpdate back during a flight and while leaving. The caption counters have to be reset before
 * ShowNextSlide, since it calls Type straight away.
 */
#include "ui/panels/IntroSlidesPanel.h"

#include "core/data/DataLoader.h"
#include "core/scene/LoadingScreen.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "core/util/Utils.h"
#include "fx/audio/AudioController.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {
namespace {

// Several fingers lifted in the same frame count as one tap, and a touch in any phase other than
// Ended is not a release.
bool TouchReleasedThisFrame() {
    if (engine::Input::PointerUp()) return true;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Ended) return true;
    }
    return false;
}

} // namespace

void IntroSlidesPanel::Awake() {
    for (Slide& slide : Slides) {
        if (slide.Container) slide.Container->SetActive(false);
    }
    // ShowNextSlide increments first, so -1 makes the first slide index 0.
    index = -1;
}

void IntroSlidesPanel::Start() { ShowNextSlide(); }

void IntroSlidesPanel::ShowNextSlide() {
    ++index;
    if (index < 0 || index >= static_cast<int>(Slides.size())) return;
    Slide& slide = Slides[static_cast<size_t>(index)];
    if (slide.Container) slide.Container->SetActive(true);
    if (Description) Description->SetText(DataLoader::Instance().GetLocalized(slide.Description));
    Type();
    Utils::SetInputState(false);
    animating = true;
    // A slide without a picture has no tween to complete, so input and animating are restored
    // here. Its caption is still typed.
    if (!slide.Container) {
        Utils::SetInputState(true);
        animating = false;
        return;
    }
    engine::Transform& t = *slide.Container->transform();
    // The position and angles set in the scene are the targets. The slide starts one screen width
    // to the right, turned by 180 degrees: with a width of 1080 and x = 540 it flies from 1620 to
    // 540. Both tweens last 0.5 s, so the rotation's completion stands for both.
    engine::Vector3 p = t.position();
    t.SetPosition(p + engine::Vector3{static_cast<float>(engine::Screen::width()), 0, 0});
    engine::Tweens::Move(t, p, 0.5f).SetEase(engine::Ease::OutExpo);
    engine::Vector3 angles = t.eulerAngles();
    t.SetEulerAngles(angles + engine::Vector3{0, 0, 180});
    engine::Ref<IntroSlidesPanel> self(this);
    engine::Tweens::Rotate(t, angles, 0.5f, engine::RotateMode::Full)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([self] {
            // Done before the check of self: the input switch is not the panel's own, so it must
            // come back on even if the panel is gone.
            Utils::SetInputState(true);
            if (self) self->animating = false;
        });
    AudioController::TryPlay2D(NextSlideSFX, true);
}

// A missing label counts as complete. LateUpdate relies on this when it uses Description unchecked
// after a false result.
bool IntroSlidesPanel::CaptionComplete() const {
    return !Description || visibleCharacterCount >= Description->characterCount();
}

// Adds at most one character per call. With a delay of 0.04 at 60 frames a second, three frames
// make 0.05, so a character appears every third frame.
void IntroSlidesPanel::Type() {
    if (!Description) return;
    if (visibleCharacterCount < Description->characterCount()) {
        float dt = engine::Time::unscaledDeltaTime();
        characterTimer += dt;
        characterSFXTimer += dt;
        if (characterTimer > CharacterDisplayDelay) {
            characterTimer = 0;
            ++visibleCharacterCount;
        }
        if (characterSFXTimer > 3 * CharacterDisplayDelay) {
            characterSFXTimer = 0;
            AudioController::TryPlay2D(DialogTypeSFX, true);
        }
    }
    Description->maxVisibleCharacters = visibleCharacterCount;
}

void IntroSlidesPanel::LateUpdate() {
    if (animating) return;
    Type();
    if (!TouchReleasedThisFrame()) return;
    AudioController::TryPlay2D(DialogSkipSFX, true);
    if (!CaptionComplete()) {
        visibleCharacterCount = Description->characterCount();
        Description->maxVisibleCharacters = visibleCharacterCount;
        return;
    }
    // With three slides, index 2 is the last and a tap leaves. Casting before the subtraction
    // makes an empty list give -1 instead of wrapping round as unsigned.
    if (index >= static_cast<int>(Slides.size()) - 1) {
        LeaveIntro();
        return;
    }
    characterTimer = 0;
    visibleCharacterCount = 0;
    ShowNextSlide();
}

void IntroSlidesPanel::LeaveIntro() {
    // Not cleared again, so further taps during the fade cannot start a second load.
    animating = true;
    // The name is copied into the lambda, so loading does not depend on the panel still existing
    // when the cover runs it.
    std::string next = NextSceneLoad;
    auto load = [next] { engine::SceneManager::LoadScene(next); };
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, load, 0.4f, 2.0f);
    } else {
        load();
    }
}

STONECLAW_RECORD(Slide, FIELD(Description), FIELD(Container));
STONECLAW_COMPONENT(IntroSlidesPanel, FIELD(CharacterDisplayDelay), FIELD(NextSceneLoad), FIELD(Slides),
                    FIELD(Description), FIELD(DialogSkipSFX), FIELD(DialogTypeSFX), FIELD(NextSlideSFX));

} // namespace game
