#pragma once
// After the level-up panel, announces what the new level unlocks, one page per
// feature, each held until continue; then the level-up is finalised: the camp
// circle grows. Also owns the unlock predicates the level-up cards use.
#include <cstdint>

#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class FeatureUnlockOverlay : public GamePanelController<FeatureUnlockOverlay> {
public:
    /// Seconds between two pages.
    static constexpr float kPageGap = 0.15f;

    engine::Ref<engine::GameObject> SquadContainer, HuntingContainer, UpgradesContainer, DinoCollectionContainer,
        DailyDevContainer, ShopContainer, SpecialUpgradesContainer, DinoUnlockedContainer, CampCompletedContainer,
        PerkContainer;
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Text> DinoTitle;
    engine::Ref<engine::RawImage> DinoRender;
    engine::Ref<engine::Image> DinoRarityBacking;
    /// A page waits for continue.
    bool block = false;

    // The unlock predicates: each holds when the player's level is the feature's level.
    static bool IsSquadUnlockLevel();
    static bool IsHuntingUnlockLevel();
    static bool IsUpgradeUnlockLevel();
    static bool IsCollectionUnlockLevel();
    static bool IsDailyDevUnlockLevel();
    static bool IsShopUnlockLevel();
    static bool IsSpecialUpgradesUnlockLevel();
    static bool IsDinoUnlockLevel();
    static bool IsCampCompleteLevel();
    static bool ArePerksUnlocked();
    /// Some page has something to announce.
    static bool IsDisplayable();
    /// Grows the camp circle (through its cinematic) by every level gained since the last time.
    static void FinalizeLevelUp();

    /// The continue button: the page on screen may go.
    void Continue() { block = false; }
    engine::Routine FeatureCycleSequence();

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    static engine::Routine Cycle(engine::Ref<FeatureUnlockOverlay> self);
    void FillDinoPage();

    PortraitTexture portrait_;
    engine::RoutineHandle cycle_;
};

} // namespace game
