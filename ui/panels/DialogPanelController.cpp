/*
 * Plays one dialogue at a time. PlayDialog picks the entry, fills its first page while the
 * container is still transparent, then fades and slides the box in. LateUpdate types the text and
 * turns taps into a completed page, the next page or CloseDialog. While isAnimating is set,
 * PlayDialog and LateUpdate do nothing, so a path that sets it must also clear it. CurrentDialog
 * is a raw pointer kept across frames: what GetDialog returned has to stay valid until CloseDialog
 * drops it.
 */
#include "ui/panels/DialogPanelController.h"
#include "engine/scene/ComponentRegistry.h"

#include <limits>

#include "core/data/DataLoader.h"
#include "engine/scene/Assets.h"
#include "core/save/Database.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "fx/audio/AudioController.h"

namespace game {

namespace {
// The smallest positive float: as a tween delay it is not zero, yet adds no noticeable time.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
} // namespace

void DialogPanelController::AwakeSingleton() {
    if (!DialogDataManager) {
        DialogDataManager.id = DialogDataManager::kShippedId;
        DialogDataManager.asset = engine::Assets::Load<game::DialogDataManager>(DialogDataManager.id);
    }
    if (Container) ContainerCanvas = Container->GetComponent<engine::CanvasGroup>();
    // Serves as the start-up reset: with CurrentDialog still null nothing is stored, the container
    // is hidden and isAnimating ends up false.
    CloseDialog(false);
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "né" is 6E C3
// A9: A9 & C0 gives 80 and is skipped, so the length is 2. A page past the end or a text that is
// not found gives 0, which LateUpdate takes as fully typed, so one tap turns it. The page must not
// be negative.
int DialogPanelController::PageLength(int page) const {
    if (CurrentDialog == nullptr || page >= static_cast<int>(CurrentDialog->Texts.size())) return 0;
    std::string text;
    if (!DataLoader::Instance().TryGetLocalized(CurrentDialog->Texts[static_cast<size_t>(page)].Description, text)) {
        return 0;
    }
    int count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0; // UTF-8 lead bytes
    return count;
}

// A request that arrives while a dialogue is shown or the box moves is dropped, not queued. The
// same goes for an unknown id and for a dialogue already recorded as completed by CloseDialog.
void DialogPanelController::PlayDialog(const std::string& Id) {
    if (Id.empty() || isDialogActive || isAnimating || !DialogDataManager) return;
    const DialogDataManager::DialogData* dialog = DialogDataManager->GetDialog(Id);
    if (dialog == nullptr) return;
    if (dialog->CacheCompletion && Database::Instance().GetData(kCompletedPrefix + dialog->Id, false)) return;
    CurrentDialog = dialog;
    visibleCharacterCount = index = 0;
    characterTimer = characterSFXTimer = 0.0f;
    // Must be set before FillPage, which ends in Type, and Type compares the visible count with
    // this length.
    descriptionLength = PageLength(0);
    FillPage();
    // Made transparent before it is activated, so the container does not flash at full opacity
    // before the fade begins.
    if (ContainerCanvas) ContainerCanvas->SetAlpha(0.0f);
    if (Container) Container->SetActive(true);
    // Set here and not in the delayed OnStart, so that LateUpdate neither types nor takes a tap in
    // the meantime.
    isAnimating = isDialogActive = true;

    engine::Ref<DialogPanelController> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kOpenSeconds,
                          [self](float v) {
                              if (self && self->ContainerCanvas) self->ContainerCanvas->SetAlpha(v);
                          })
        .SetDelay(kTiny)
        .SetTarget(this)
        .OnStart([self] {
            // Without a box there is no slide whose completion would clear isAnimating, so it is
            // cleared here; otherwise the dialogue would never react to a tap.
            if (!self || !self->DialogContainer) {
                if (self) self->isAnimating = false;
                return;
            }
            engine::Transform* box = self->DialogContainer->transform();
            // The current position is taken as the resting place, and the box starts one screen
            // width to its left. With a width of 1080 and x = 540 it jumps to -540 and moves back
            // to 540.
            const engine::Vector3 p = box->position();
            box->SetPosition(p - engine::Vector3(ScreenWidth(), 0.0f, 0.0f));
            engine::Tweens::Move(*box, p, kOpenSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
                if (self) self->isAnimating = false;
            });
        });
}

void DialogPanelController::FillPage() {
    if (CurrentDialog == nullptr || index >= static_cast<int>(CurrentDialog->Texts.size())) return;
    const DialogDataManager::DialogText& page = CurrentDialog->Texts[static_cast<size_t>(index)];
    const DataLoader& data = DataLoader::Instance();
    if (Title) Title->SetText(data.GetLocalized(page.Title));
    if (Description) Description->SetText(data.GetLocalized(page.Description));
    // Each portrait gets the page's sprite, but only the one matching the page's side is switched
    // on. Entries after the second are always hidden.
    for (size_t i = 0; i < Characters.size(); ++i) {
        if (!Characters[i]) continue;
        Characters[i]->sprite = page.Character;
        const bool shown = (i == 0 && page.CharacterSide == DialogDataManager::CharacterSide::Left) ||
                           (i == 1 && page.CharacterSide == DialogDataManager::CharacterSide::Right);
        Characters[i]->gameObject()->SetActive(shown);
    }
    AudioController::TryPlay2D(DialogPageSFX, true);
    // Applies the visible count to the new text at once; otherwise it could show with the previous
    // page's limit until the next LateUpdate.
    Type();
}

// Reveals at most one character per call, as the timer restarts from zero instead of carrying the
// rest over. With a delay of 0.03 at 60 frames a second, two frames make 0.033, so a character
// appears every second frame. Unscaled time keeps the typing going when the time scale is zero.
void DialogPanelController::Type() {
    if (CurrentDialog != nullptr && visibleCharacterCount < descriptionLength) {
        const float dt = engine::Time::unscaledDeltaTime();
        characterTimer += dt;
        characterSFXTimer += dt;
        if (characterTimer > CharacterDisplayDelay) {
            characterTimer = 0.0f;
            ++visibleCharacterCount;
        }
        // The typing sound has its own timer at three times the delay: 0.09 s by default, so it is
        // heard less often than characters appear.
        if (characterSFXTimer > 3.0f * CharacterDisplayDelay) {
            characterSFXTimer = 0.0f;
            AudioController::TryPlay2D(DialogTypeSFX, true);
        }
    }
    if (Description) Description->maxVisibleCharacters = visibleCharacterCount;
}

void DialogPanelController::LateUpdate() {
    if (CurrentDialog == nullptr || isAnimating) return;
    Type();
    if (!engine::Input::PointerUp()) return;
    AudioController::TryPlay2D(DialogSkipSFX, true);
    // With 12 of 40 characters visible, the first tap jumps to 40 and the second one gets here and
    // turns the page.
    if (visibleCharacterCount >= descriptionLength) {
        ++index;
        if (index >= static_cast<int>(CurrentDialog->Texts.size())) {
            CloseDialog(true);
            return;
        }
        visibleCharacterCount = 0;
        descriptionLength = PageLength(index);
        characterTimer = 0.0f;
        FillPage();
    } else {
        visibleCharacterCount = descriptionLength;
        if (Description) Description->maxVisibleCharacters = visibleCharacterCount;
    }
}

// Completion is stored as soon as closing begins, whether the last page was reached or a caller
// ended the dialogue early. Clearing CurrentDialog stops LateUpdate at once and keeps a second
// call from storing again. With animate, IsActive stays true until the fade has ended, because
// isAnimating takes over from isDialogActive.
void DialogPanelController::CloseDialog(bool animate) {
    if (CurrentDialog != nullptr) {
        if (CurrentDialog->CacheCompletion) {
            Database::Instance().SetData(kCompletedPrefix + CurrentDialog->Id, true, CurrentDialog->PersistCompletion);
        }
        CurrentDialog = nullptr;
        isDialogActive = false;
    }
    isAnimating = true;
    if (!animate) {
        if (Container) Container->SetActive(false);
        isAnimating = false;
        return;
    }
    engine::Ref<DialogPanelController> self(this);
    // The fade, not the slide, marks the end of closing, so isAnimating is cleared even when there
    // is no DialogContainer.
    engine::Tweens::Value(1.0f, 0.0f, kCloseSeconds,
                          [self](float v) {
                              if (self && self->ContainerCanvas) self->ContainerCanvas->SetAlpha(v);
                          })
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            if (self->Container) self->Container->SetActive(false);
            self->isAnimating = false;
        });
    if (DialogContainer) {
        engine::Transform* box = DialogContainer->transform();
        const engine::Vector3 p = box->position();
        engine::Ref<engine::Transform> boxRef(box);
        engine::Tweens::Move(*box, p - engine::Vector3(ScreenWidth(), 0.0f, 0.0f), kCloseSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([boxRef, p] {
                // Puts the hidden box back at its resting place. PlayDialog reads the position as
                // its slide target, so without this the box would end up one screen width further
                // left each time.
                if (boxRef) boxRef->SetPosition(p);
            });
    }
}

// The run-time fields are left out of the list, since AwakeSingleton and PlayDialog set them.
STONECLAW_COMPONENT(DialogPanelController, FIELD(DialogDataManager), FIELD(CharacterDisplayDelay), FIELD(Container),
                   FIELD(DialogContainer), FIELD(Title), FIELD(Description), FIELD(Characters), FIELD(DialogSkipSFX),
                   FIELD(DialogPageSFX), FIELD(DialogTypeSFX));

} // namespace game
