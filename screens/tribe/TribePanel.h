#pragma once
// The tribe screen: one tribe's art, name and description, its task counter and
// one row per task of its chain (locked ahead, current with progress and find,
// claimable, collected), each with its rewards. The tribe widget and the tribe
// itself open it; the tribe refreshes its rows when a task advances.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/CampRecords.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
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

class TribeController;
class RewardController;

/// The art of one tribe on its screen.
struct TribePanelSetup {
    std::string Id;
    /// Icon names under "Tribe/".
    std::string Background;
    std::string Character;
    engine::Color PatternColor = engine::Color::white();
};

/// One task row of the tribe screen.
class TribeTaskComponent : public engine::ComponentT<TribeTaskComponent> {
public:
    engine::Ref<engine::Text> TitleLabel;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::RawImage> Render;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> FindButton;
    engine::Ref<engine::Image> Background;
    std::string SpecialBackground;
    std::string RegularBackground;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> CollectableContainer;
    engine::Ref<engine::GameObject> CollectedContainer;
    engine::Ref<engine::GameObject> SpecialBackgroundVFX;
    engine::Ref<engine::GameObject> ObjectiveContainer;
    engine::Ref<engine::GameObject> SingleRewardContainer;
    engine::Ref<engine::GameObject> ExpandedRewardContainer;
    engine::AssetRef<game::RewardController> RewardController;

    void Setup(int32_t index, TribeController* tribeController, const TribeTaskData& taskData);
    void Init();
    void Refresh();
    /// The claim button: the tribe's claim.
    void Claim();
    /// The find button: the screen closes and the tribe leads to the objective.
    void Find();

    int32_t index() const { return index_; }
    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    int32_t index_ = 0;
    engine::Ref<TribeController> tribeController_;
    TribeTaskData taskData_;
    PortraitTexture portrait_;
    bool bound_ = false;
};

class TribePanel : public GamePanelController<TribePanel> {
public:
    engine::Ref<engine::Text> TitleLabel;
    engine::Ref<engine::Text> DescriptionLabel;
    engine::Ref<engine::Text> TaskCounterLabel;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Character;
    engine::Ref<engine::Image> Pattern;
    engine::Ref<engine::GameObject> LayoutContainer;
    engine::Ref<engine::Button> CloseButton;
    engine::PrefabRef ComponentPrefab;
    std::vector<TribePanelSetup> Setups;

    /// Opens the screen for a tribe of the scene; a tribe never met starts its chain and plays
    /// its start dialogue first. An unknown tribe opens nothing.
    void Display(const std::string& tribeId);
    /// Refreshes every row of the open screen (nothing without rows).
    void RefreshComponents();
    /// The entry of `Setups` for the id, else the first; null without entries.
    const TribePanelSetup* GetSetup(const std::string& id) const;
    void ResetScroll();
    /// The height of the first row times the current task's index.
    float GetOffsetOfFirstUnlockableUpgrade() const;

    const std::string& tribeId() const { return tribeId_; }
    TribeController* tribeController() const { return tribeController_.Get(); }
    const std::vector<engine::Ref<TribeTaskComponent>>& instantiatedComponents() const {
        return instantiatedComponents_;
    }

protected:
    void AwakeSingleton() override;
    /// Progress that moves while the screen is open (a gift, a kill behind it) shows at once.
    void Update() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    using GamePanelController<TribePanel>::Display;
    static engine::Routine ResetScrollWithDelay(engine::Ref<TribePanel> self);
    void DestroyRows();

    std::vector<engine::Ref<TribeTaskComponent>> instantiatedComponents_;
    std::string tribeId_;
    engine::Ref<TribeController> tribeController_;
    int32_t shownProgress_ = -1;
};

} // namespace game
