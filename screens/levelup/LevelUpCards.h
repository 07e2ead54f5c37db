#pragma once
// The kinds of level-up card: a new building, the camp's growth toward its
// full size, the progress toward the next dinosaurs that levels unlock, and a
// newly unlocked feature.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "screens/levelup/LevelUpComponent.h"

namespace game {

class LevelUpBuildingComponent : public engine::ComponentT<LevelUpBuildingComponent, LevelUpComponent> {
public:
    /// Some building's first level opens at the player's level.
    bool CanSpawn() const override;
    engine::Routine Show() override;
};

class LevelUpCampProgressComponent : public engine::ComponentT<LevelUpCampProgressComponent, LevelUpComponent> {
public:
    engine::Ref<engine::Image> ProgressFill;
    engine::Ref<engine::Text> ProgressText;

    /// The level of the last level row whose circle growth is above 0; 0 when none.
    static int32_t GetHighestLevelCircleExpansion();
    /// The camp still grows at this level or a later one.
    bool CanSpawn() const override;
    engine::Routine Show() override;

private:
    void SetProgress(float progress);
};

class LevelUpDinoComponent : public engine::ComponentT<LevelUpDinoComponent, LevelUpComponent> {
public:
    engine::Ref<engine::Image> RarityBackingFront;
    engine::Ref<engine::Image> RarityBackingBack;
    engine::Ref<engine::RawImage> DinoRenderFront;
    engine::Ref<engine::RawImage> DinoRenderBack;
    engine::Ref<engine::Image> MaskFill;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::GameObject> CompleteContainer;
    int32_t targetLevel = 0;
    int32_t previousLevel = 0;

    /// The highest level whose row unlocks a dinosaur; 0 when none.
    static int32_t GetLastDinoUnlockLevel();
    void SetTargetLevel(int32_t level, int32_t startLevel) {
        targetLevel = level;
        previousLevel = startLevel;
    }
    /// A dinosaur is still to be unlocked at a higher level.
    bool CanSpawn() const override;
    engine::Routine Show() override;
    /// One card per coming unlock level, up to the panel's card limit.
    engine::Routine Spawn(engine::Ref<engine::Transform> parent, LevelUpRegistrar registrar) override;

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    void SetProgress(float progress);
    PortraitTexture portrait_;
};

class LevelUpFeatureComponent : public engine::ComponentT<LevelUpFeatureComponent, LevelUpComponent> {
public:
    engine::Ref<engine::Image> Icon;

    /// A feature unlocks at the player's level.
    bool CanSpawn() const override;
    engine::Routine Show() override;
};

} // namespace game
