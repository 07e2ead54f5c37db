#pragma once
// The settings panel, opened from the camp HUD's settings button: switches for
// sound effects, music and vibration, stored at once, and a delete-progress
// button that asks twice, then wipes the save and quits.
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class SettingsPanel : public GamePanelController<SettingsPanel> {
public:
    /// Save key of the vibration switch (the two volumes are the audio controller's).
    static constexpr const char* DB_VIBRATION = "vibration";

    engine::Ref<engine::Button> SettingsHUDButton;
    engine::Ref<engine::Button> SettingsCloseButton;
    engine::Ref<engine::Button> DeleteDataButton;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> SoundEffectsToggle;
    engine::Ref<engine::Toggle> VibrationToggle;

    void OnMusicChange(bool value);
    void OnSFXChange(bool value);
    void OnVibrationChange(bool value);
    /// First question; its yes asks the second one a frame later.
    void OnDeleteData();
    /// The second yes: consent withdrawn, save wiped, one last save of the
    /// advert-free time, saving off, quit.
    void OnDeleteComfirm();

    /// (effects, music) as the panel last read or set them.
    engine::Vector2 AudioVolumes() const { return audioVolumes_; }

protected:
    void InitPanel() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyVolumes();
    engine::Vector2 audioVolumes_{1.0f, 1.0f};
};

} // namespace game
