#pragma once
// The screen of one owned dinosaur kind: live portrait, stats, the growth track
// and the one action its growth state allows (collect, start, wait or skip,
// finish with a celebration), then riding it or seating it in a squad slot, and
// its upgrade tree. One stage below the last it may offer the adult growth for money.
#include <string>
#include <vector>

#include "core/data/DinoRecords.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/dinos/DinoStats.h"
#include "ui/panels/GamePanelController.h"
#include "world/dinos/DinoController.h"

namespace game {

class DinoDataInstance;

class DinoPanelController : public GamePanelController<DinoPanelController> {
public:
    /// The perspective of the player's own mount; other values are squad slot indexes.
    static constexpr int PlayerPerspective = 100;

    engine::Ref<engine::Button> CloseButton;
    /// The portrait rig: a camera drawing what lies under it into the panel's picture.
    engine::PrefabRef RenderPrefab;
    engine::Ref<game::DinoStatLayout> DinoStatLayout;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> DinoRarity;
    engine::Ref<engine::Text> DinoPower;
    engine::Ref<engine::Text> EggCounter;
    std::vector<engine::Ref<engine::Image>> EggIconsToReplace;
    engine::Ref<engine::GameObject> HideWhenMaxStage;
    engine::Ref<engine::GameObject> ProgressContainer;
    engine::Ref<engine::GameObject> ProgressCompleteContainer;
    engine::Ref<engine::GameObject> TimerContainer;
    engine::Ref<engine::GameObject> TimerCompleteContainer;
    engine::Ref<engine::GameObject> MaxStageContainer;
    engine::Ref<engine::Text> GrowthProgressLabel;
    engine::Ref<engine::Slider> GrowthStacksProgress;
    engine::Ref<engine::Button> MoreEggsButton;
    engine::Ref<engine::Button> TryHighlightDinoButton;
    engine::Ref<engine::GameObject> IapProgress;
    std::vector<engine::Ref<engine::GameObject>> IapStageBars;
    std::vector<engine::Ref<engine::GameObject>> IapStageInnerProgressBars;
    engine::Ref<engine::Button> IapProgressButton;
    engine::Ref<engine::Button> IapDeclineButton;
    engine::Ref<engine::Text> IapPriceText;
    engine::Ref<engine::Text> GrowthProgressCompleteLabel;
    engine::Ref<engine::Button> GrowStartButton;
    engine::Ref<engine::Slider> TimerProgress;
    engine::Ref<engine::Text> TimerCountdownLabel;
    engine::Ref<engine::Button> SkipRVButton;
    engine::Ref<engine::Button> SkipHCButton;
    engine::Ref<engine::Text> SkipHCLabel;
    engine::Ref<engine::Button> GrowCompleteButton;
    engine::Ref<engine::Button> MoreDinosButton;
    engine::Ref<engine::Button> AddToSquadButton;
    engine::Ref<engine::Button> MountButton;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::GameObject> EquippedContainer;
    engine::Ref<engine::GameObject> UpgradeNotification;
    engine::Ref<engine::GameObject> FullyUpgradedContainer;
    engine::Ref<engine::GameObject> NotFullyUpgradedContainer;
    std::vector<engine::Ref<engine::GameObject>> StageBars;
    std::vector<engine::Ref<engine::GameObject>> StageInnerProgressBars;
    engine::Ref<engine::GameObject> PanelInfo;
    engine::Ref<engine::GameObject> GrowthAnimationContainer;

    /// Opens the panel on an owned dinosaur for a perspective; clears its new mark.
    void Display(int perspectiveIndex, const std::string& dinoId);
    using GamePanelController<DinoPanelController>::Display;
    /// Everything but the stats.
    void Refresh();
    void RefreshStats();
    void RefreshContent() {
        Refresh();
        RefreshStats();
    }
    /// Gems for skipping `remainingTime` seconds of growth.
    int GetSkipCost(float remainingTime) const;

    // Button handlers.
    void GoToStore();
    void GrowStart();
    void GrowEnd();
    void Mount();
    void SkipRV();
    void SkipHC();
    void OpenUpgradePanel();
    void TryHighlightDino();
    void OnIapGrowth();
    void OnIapDecline();
    /// The adult-growth purchase's result: the last stage, saved and announced.
    void OnIapGrowthPurchase(bool successful, int quantity);
    void RefreshIapProgress();

    int perspectiveIndex() const { return perspectiveIndex_; }
    const DinoData* dinoData() const { return dinoData_; }
    engine::GameObject* render() const { return render_.Get(); }
    DinoController* visual() const { return visual_.Get(); }
    bool isTicking() const { return static_cast<bool>(ticking_); }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void Update() override;

private:
    engine::Routine Tick();
    void StopTicking();
    /// Asks the store for the adult growth; the result comes to OnIapGrowthPurchase.
    void BuyAdultGrowth();
    void SpeedUp();
    void GoToStoreScrollToGems();
    void RefreshMaxStateContainer();
    void AnimateGrowth();
    void EndGrowthAnimation();
    /// The growth is still running: a skip pressed after it ended only refreshes.
    bool GrowthRunning() const;
    DinoDataInstance* Instance_() const;

    const DinoData* dinoData_ = nullptr;
    engine::Ref<engine::GameObject> render_;
    engine::Ref<DinoController> visual_;
    engine::RoutineHandle ticking_;
    int layer_ = 0;
    int perspectiveIndex_ = PlayerPerspective;
};

/// Lights the stage track: every stage's marker at its position among the bars and
/// the fill at `stage`'s (x / (n - 1) x (m - 1), halves to even).
void ShowStageTrack(const std::vector<engine::Ref<engine::GameObject>>& bars,
                    const std::vector<engine::Ref<engine::GameObject>>& innerBars, int stageCount, int stage);

} // namespace game
