/*
 * Ties the toggles and buttons to the stored settings: InitPanel shows the stored state, and the
 * change handlers write it back. audioVolumes_ holds both volumes, x for effects and y for music,
 * so that a change to one passes the other on unchanged. Deleting the save takes two questions in
 * a row before OnDeleteComfirm resets the data and quits.
 */
#include "ui/panels/SettingsPanel.h"

#include <limits>

#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/io/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "ui/dialogs/YesNoPanel.h"

namespace game {

namespace {

// The smallest positive float, with two uses: as a threshold it lets practically any volume above
// zero show as on, such as 0.3, and as a delay it is not zero but hardly takes time.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Without a YesNoPanel nothing is asked and yes never runs, so the deletion cannot go ahead
// unconfirmed. The null is the missing handler for the other answer.
void ShowQuestion(const char* title, const char* description, DialogCallback yes) {
    if (YesNoPanel* dialog = YesNoPanel::Instance()) dialog->Show(title, description, std::move(yes), nullptr);
}

} // namespace

void SettingsPanel::InitPanel() {
    // The stored state is shown before the handlers are registered, so showing it
    // stores and plays nothing.
    if (AudioController* audio = AudioController::Instance())
        audioVolumes_ = audio->GetAudioVolumes();
    else
        audioVolumes_ = {Database::Instance().GetData(AudioController::DB_VOLUME_SLIDER, 1.0f),
                         Database::Instance().GetData(AudioController::DB_MUSIC_SLIDER, 1.0f)};
    if (SoundEffectsToggle) SoundEffectsToggle->SetIsOnWithoutNotify(audioVolumes_.x > kEpsilon);
    if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(audioVolumes_.y > kEpsilon);
    const bool vibration = Database::Instance().GetData(DB_VIBRATION, true);
    // Passed on explicitly, because setting the toggle without notification does not run
    // OnVibrationChange.
    platform::Services::Haptics().SetEnabled(vibration);
    if (VibrationToggle) VibrationToggle->SetIsOnWithoutNotify(vibration);

    if (MusicToggle) MusicToggle->onValueChanged.Add(this, &SettingsPanel::OnMusicChange);
    if (SoundEffectsToggle) SoundEffectsToggle->onValueChanged.Add(this, &SettingsPanel::OnSFXChange);
    if (VibrationToggle) VibrationToggle->onValueChanged.Add(this, &SettingsPanel::OnVibrationChange);
    if (SettingsHUDButton) SettingsHUDButton->onClick.Add(this, &SettingsPanel::Display);
    if (SettingsCloseButton) SettingsCloseButton->onClick.Add(this, &SettingsPanel::Close);
    if (DeleteDataButton) DeleteDataButton->onClick.Add(this, &SettingsPanel::OnDeleteData);
}

void SettingsPanel::Start() {
    if (AudioController* audio = AudioController::Instance()) audio->InitAudioVolumes();
}

void SettingsPanel::OnDestroy() {
    if (MusicToggle) MusicToggle->onValueChanged.Remove(this, &SettingsPanel::OnMusicChange);
    if (SoundEffectsToggle) SoundEffectsToggle->onValueChanged.Remove(this, &SettingsPanel::OnSFXChange);
    if (VibrationToggle) VibrationToggle->onValueChanged.Remove(this, &SettingsPanel::OnVibrationChange);
    // The base version takes the panel out of the SceneCache's open panels, so this override has
    // to call it.
    GamePanelController::OnDestroy();
}

// Sends both volumes to the AudioController if there is one. Otherwise they go to the Database
// under the same two keys that InitPanel falls back to, so the choice is found again.
void SettingsPanel::ApplyVolumes() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->SetAudioVolume(audioVolumes_.x, audioVolumes_.y);
        return;
    }
    Database::Instance().SetData(AudioController::DB_VOLUME_SLIDER, audioVolumes_.x, true);
    Database::Instance().SetData(AudioController::DB_MUSIC_SLIDER, audioVolumes_.y, true);
}

// A toggle knows only full or silent: a stored music volume of 0.3 that is switched off and on
// again becomes 1.0. OnSFXChange does the same for x.
void SettingsPanel::OnMusicChange(bool value) {
    audioVolumes_.y = value ? 1.0f : 0.0f;
    ApplyVolumes();
}

void SettingsPanel::OnSFXChange(bool value) {
    audioVolumes_.x = value ? 1.0f : 0.0f;
    ApplyVolumes();
}

void SettingsPanel::OnVibrationChange(bool value) {
    platform::Services::Haptics().SetEnabled(value);
    Database::Instance().SetData(DB_VIBRATION, value, true);
}

void SettingsPanel::OnDeleteData() {
    // Both nested callbacks carry this Ref and test it, since the player may take any length of
    // time to answer and the panel may be gone by then.
    engine::Ref<SettingsPanel> self(this);
    ShowQuestion("Are you sure?", "Your save file will be deleted and the progress reset!", [self] {
        // The dialog forgets callbacks stored while its own handler runs: ask again a
        // frame later.
        engine::Tweens::DelayedCall(kEpsilon, [self] {
            if (!self) return;
            ShowQuestion("Last Chance!", "Do you want all your progress reset ?", [self] {
                if (self) self->OnDeleteComfirm();
            });
        }).SetTarget(self.Get());
    });
}

// The order counts: the reset comes before Save, and SetSave(false) only after that Save and ahead
// of Quit. The advert and analytics consents are withdrawn first, each only if its asset exists.
void SettingsPanel::OnDeleteComfirm() {
    if (auto ads = MediationAdManager::Asset()) ads->SetConsent(false);
    if (auto analytics = AnalyticsManager::Asset()) analytics->SetConsent(false);
    Database::Instance().ForceResetSave();
    PlayerData::Save();
    PlayerData::SetSave(false);
    engine::Application::Quit();
}

// The first four fields are inherited from GamePanelController and are listed here together with
// the panel's own.
STONECLAW_COMPONENT(SettingsPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(SettingsHUDButton), FIELD(SettingsCloseButton), FIELD(DeleteDataButton),
                    FIELD(MusicToggle), FIELD(SoundEffectsToggle), FIELD(VibrationToggle));

} // namespace game
