#pragma once
// The one box in which story and tutorial dialogues are shown: a portrait on
// the left or the right, a title and a text typed out character by character.
// A tap completes the typing, the next turns the page, and after the last page
// the box slides out. Not a registered panel: while it is active or animating,
// camera highlights count as busy.
#include <memory>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/scene/WorldPause.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/DialogDataManager.h"

namespace game {

class DialogPanelController : public MonoBehaviourSingleton<DialogPanelController> {
public:
    static constexpr const char* kCompletedPrefix = "completed_dialog_";
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.3f;

    // ---- set in the scene ----
    /// The dialogue asset (the shipped one when the scene names none).
    engine::AssetRef<game::DialogDataManager> DialogDataManager;
    /// Seconds per typed character.
    float CharacterDisplayDelay = 0.03f;
    engine::Ref<engine::GameObject> Container;
    /// The box that slides in and out.
    engine::Ref<engine::GameObject> DialogContainer;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    /// Portraits: the first for Left, the second for Right.
    std::vector<engine::Ref<engine::Image>> Characters;
    std::string DialogSkipSFX, DialogPageSFX, DialogTypeSFX;

    // ---- run-time state ----
    engine::Ref<engine::CanvasGroup> ContainerCanvas;
    const DialogDataManager::DialogData* CurrentDialog = nullptr;
    int index = 0;
    int descriptionLength = 0;
    float characterTimer = 0.0f;
    float characterSFXTimer = 0.0f;
    int visibleCharacterCount = 0;
    PauseFlag isAnimating = false;
    PauseFlag isDialogActive = false;

    /// Shows the dialogue unless one is shown or the box is animating.
    void PlayDialog(const std::string& Id);
    bool IsActive() const { return isDialogActive || isAnimating; }
    /// Ends the dialogue, sliding the box out with animate.
    void CloseDialog(bool animate);

protected:
    void AwakeSingleton() override;
    void LateUpdate() override;

private:
    void FillPage();
    void Type();
    int PageLength(int page) const;
};

} // namespace game
