#pragma once
// After the level-up panel, announces what the new level unlocks, one page per
// feature, each held until continue; a grant that passed several levels shows
// the pages of each level gained, in level order. Then the level-up is
// finalised: the camp circle grows. Also owns the unlock predicates the
// level-up cards use.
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

    // The unlock predicates: each holds when `level` is the feature's level; without an
    // argument, at the player's level.
    static bool IsSquadUnlockLevel(int32_t level);
    static bool IsHuntingUnlockLevel(int32_t level);
    static bool IsUpgradeUnlockLevel(int32_t level);
    static bool IsCollectionUnlockLevel(int32_t level);
    static bool IsDailyDevUnlockLevel(int32_t level);
    static bool IsShopUnlockLevel(int32_t level);
    static bool IsSpecialUpgradesUnlockLevel(int32_t level);
    static bool IsDinoUnlockLevel(int32_t level);
    static bool IsCampCompleteLevel(int32_t level);
    static bool ArePerksUnlocked(int32_t level);
    static bool IsSquadUnlockLevel() { return IsSquadUnlockLevel(PlayerLevel()); }
    static bool IsHuntingUnlockLevel() { return IsHuntingUnlockLevel(PlayerLevel()); }
    static bool IsUpgradeUnlockLevel() { return IsUpgradeUnlockLevel(PlayerLevel()); }
    static bool IsCollectionUnlockLevel() { return IsCollectionUnlockLevel(PlayerLevel()); }
    static bool IsDailyDevUnlockLevel() { return IsDailyDevUnlockLevel(PlayerLevel()); }
    static bool IsShopUnlockLevel() { return IsShopUnlockLevel(PlayerLevel()); }
    static bool IsSpecialUpgradesUnlockLevel() { return IsSpecialUpgradesUnlockLevel(PlayerLevel()); }
    static bool IsDinoUnlockLevel() { return IsDinoUnlockLevel(PlayerLevel()); }
    static bool IsCampCompleteLevel() { return IsCampCompleteLevel(PlayerLevel()); }
    static bool ArePerksUnlocked() { return ArePerksUnlocked(PlayerLevel()); }
    /// The first level whose pages are still to be shown: the one after the level the
    /// level-up panel last had announced (a grant can pass several levels at once).
    static int32_t FirstLevelToAnnounce();
    /// Some page of a level gained since the last announcement has something to announce.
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
    static int32_t PlayerLevel();
    static engine::Routine Cycle(engine::Ref<FeatureUnlockOverlay> self);
    /// Fills the dinosaur page with the dinosaur that `level` unlocks.
    void FillDinoPage(int32_t level);

    PortraitTexture portrait_;
    engine::RoutineHandle cycle_;
};

} // namespace game
