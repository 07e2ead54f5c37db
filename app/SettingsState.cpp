// The settings in the state dump: `show settings` (the panel open, its three
// switches, the stored "volume", "music" and "vibration", the mixer's two
// volumes in dB and the haptics' on-switch).
#include <string>

#include "app/StateDump.h"
#include "core/save/Database.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "ui/panels/SettingsPanel.h"

namespace app {
namespace {

// A missing toggle gives null, which keeps it apart from a switch that is there and off.
engine::Json Switch(const engine::Ref<engine::Toggle>& toggle) {
    return toggle ? engine::Json(toggle->isOn()) : engine::Json();
}

// Reports the same settings from separate places, the saved keys, the panel's switches and the
// mixer, so that a disagreement between them can be seen.
engine::Json SettingsSection() {
    engine::Json out = engine::Json::object();
    game::Database& db = game::Database::Instance();
    engine::Json keys = engine::Json::object();
    // A key that was never stored shows as null instead of the 1.0 default, which would look like
    // a saved full volume.
    for (const char* key : {game::AudioController::DB_VOLUME_SLIDER, game::AudioController::DB_MUSIC_SLIDER})
        keys[key] = db.HasKey(key) ? engine::Json(db.GetData(key, 1.0f)) : engine::Json();
    keys[game::SettingsPanel::DB_VIBRATION] =
        db.HasKey(game::SettingsPanel::DB_VIBRATION) ? engine::Json(db.GetData(game::SettingsPanel::DB_VIBRATION, true))
                                                     : engine::Json();
    out["keys"] = std::move(keys);
    // The panel's state is optional: without an instance, "open" and "switches" are absent and
    // "panel" says why, while the keys, mixer and haptics are still reported.
    if (game::SettingsPanel* panel = game::SettingsPanel::Instance()) {
        out["open"] = panel->IsOpen();
        out["switches"] = {{"sound", Switch(panel->SoundEffectsToggle)},
                           {"music", Switch(panel->MusicToggle)},
                           {"vibration", Switch(panel->VibrationToggle)}};
    } else {
        out["panel"] = "none in this scene";
    }
    engine::Json mixer = engine::Json::object();
    game::AudioController* audio = game::AudioController::Instance();
    for (const char* parameter :
         {game::AudioController::AUDIO_MIXER_SFX_VOLUME, game::AudioController::AUDIO_MIXER_BACKGROUND_VOLUME}) {
        float db_value = 0.0f;
        // The tests run left to right, so GetFloat is called only on an existing mixer. If it
        // fails the value is null, because 0.0 would read as a real level of 0 dB.
        mixer[parameter] = audio != nullptr && audio->AudioMixer && audio->AudioMixer->GetFloat(parameter, db_value)
                               ? engine::Json(db_value)
                               : engine::Json();
    }
    out["mixer_db"] = std::move(mixer);
    out["haptics"] = platform::Services::Haptics().IsEnabled();
    return out;
}

// Initialising this constant registers the section under the name that "show settings" looks up.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("settings", SettingsSection);
    return true;
}();

} // namespace
} // namespace app
