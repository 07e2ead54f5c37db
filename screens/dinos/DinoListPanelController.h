#pragma once
// The dinosaur collection: one card for every kind of the dinosaur sheet, owned
// or not, in sheet order, each with its portrait and state marks (not owned,
// new, collecting, ready to grow, growing with a live timer, finished, mount,
// squad). The HUD button with its dot opens it.
#include <string>
#include <vector>

#include "core/data/DinoRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class DinoDataInstance;

class DinoHolder : public engine::ComponentT<DinoHolder> {
public:
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> DinoPower;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> ProgressBarContainer;
    engine::Ref<engine::GameObject> ProgressBarCompleteContainer;
    engine::Ref<engine::GameObject> TimerIconContainer;
    engine::Ref<engine::GameObject> EquippedContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> NewContainer;
    engine::Ref<engine::GameObject> SquadContainer;
    engine::Ref<engine::GameObject> Notif;
    engine::Ref<engine::Text> ProgressBarLabel;
    engine::Ref<engine::Slider> ProgressBarSlider;

    void Init(const DinoData& data, int perspectiveIndex);
    /// Redraws the card from the inventory (the portrait only on a change of kind or stage).
    void Refresh();
    void ReplaceData(const DinoData& data);
    /// Name and rarity colour.
    void Render();
    void OnTapped();

    const DinoData* data() const { return data_; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_.texture(); }
    bool isTicking() const { return static_cast<bool>(ticking_); }
    /// How often the portrait was drawn (a redraw costs a model copy).
    int renderCount() const { return renderCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Tick();
    void StopTicking();
    void Unsubscribe();
    bool Growing() const;

    const DinoData* data_ = nullptr;
    DinoDataInstance* instance_ = nullptr;
    PortraitTexture renderTexture_;
    engine::RoutineHandle ticking_;
    int perspectiveIndex_ = 100;
    std::string renderedDino_;
    int renderedStageIndex_ = -1;
    int renderCount_ = 0;
};

class DinoListPanelController : public GamePanelController<DinoListPanelController> {
public:
    engine::PrefabRef HolderTemplate;
    /// The grid's content (three cards per row); it is what scrolls.
    engine::Ref<engine::GameObject> LayoutParent;
    engine::Ref<engine::Button> CloseButton;

    /// Scroll that keeps the mount's row in view, one and a half rows below the top.
    float GetOffset() const;
    void ResetScroll();
    const std::vector<engine::Ref<DinoHolder>>& holders() const { return holders_; }

protected:
    void InitPanel() override;
    void Start() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    engine::Routine Build();
    engine::Routine ResetScrollNextFrame();
    std::vector<engine::Ref<DinoHolder>> holders_;
};

/// The HUD button of the list: shown from GameConfig::UnlockDinoManagementAt; its dot
/// tells of a new dinosaur, a finished growth or one that can start (not of upgrades).
class DinoButtonHUD : public engine::ComponentT<DinoButtonHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notif;

    void RefreshNotif();
    void OnLevelUp();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unlock();
    bool unlocked_ = false;
};

} // namespace game
