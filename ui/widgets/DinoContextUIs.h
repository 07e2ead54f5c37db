#pragma once
// The world widgets that hatch and sell dinosaurs: the dropped egg (its live
// portrait; hatched free, by video or by gems), the clone egg (gems only), the
// egg nest (the rarities it gives; a video or gems) and the dinosaur stand (a
// store purchase, shown once the purchase service is ready).
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "economy/rewards/RewardController.h"
#include "fx/render/PortraitTexture.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class DroppedEggController;
class EggNestController;
class IAPDinoController;
struct DinoData;

class EggContextUI : public engine::ComponentT<EggContextUI, ContextUI> {
public:
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> DinoRarity;
    engine::Ref<engine::Text> HCCost;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Text> AmountLabel;
    engine::Ref<engine::Image> RarityHeader;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::RawImage> DinoRender;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Button> HatchButton;
    engine::Ref<engine::Button> RVHatchButton;
    engine::Ref<engine::Button> HCHatchButton;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> IdleContainer;
    const DinoData* dinoData = nullptr;
    engine::Ref<DroppedEggController> eggController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The texture the portrait was last rendered into.
    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    void OnFree();
    void OnVideo();
    void OnGems();

    PortraitTexture portrait_;
    bool handlersRegistered_ = false;
};

class EggCloneContextUI : public engine::ComponentT<EggCloneContextUI, ContextUI> {
public:
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> HCCost;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Text> AmountLabel;
    std::vector<engine::Ref<engine::RawImage>> DinoRenders;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Button> HCHatchButton;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> IdleContainer;
    const DinoData* dinoData = nullptr;
    engine::Ref<DroppedEggController> eggController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    void OnGems();

    PortraitTexture portrait_;
    bool handlersRegistered_ = false;
};

class EggNestContextUI : public engine::ComponentT<EggNestContextUI, ContextUI> {
public:
    static constexpr const char* kVideoPlacement = "egg_nest";
    static constexpr const char* kAnalyticsName = "EggNest";

    /// Where the icons of the rarities the nest gives are built.
    engine::Ref<engine::Transform> RewardParent;
    engine::Ref<engine::Text> RarityText;
    engine::Ref<engine::Text> HCCost;
    engine::Ref<engine::Button> HCButton;
    engine::Ref<engine::Button> RVButton;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<game::EggNestController> EggNestController;
    /// The icons of the last build (none at first).
    game::RewardControllerResults RewardControllerResults;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
    /// Rebuilds the rarity icons and text and chooses the button.
    void Refresh() override;

private:
    void OnGems();
    void OnVideo();
    void ClearIcons();
    bool handlersRegistered_ = false;
};

class IAPDinoContextUI : public engine::ComponentT<IAPDinoContextUI, ContextUI> {
public:
    engine::Ref<engine::GameObject> IdleContainer;
    engine::Ref<engine::GameObject> IdleLockedContainer;
    engine::Ref<engine::GameObject> IdleUnlockedContainer;
    engine::Ref<engine::GameObject> MaximisedContainer;
    engine::Ref<engine::Text> LockedLevelText;
    engine::Ref<engine::Text> RarityText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Image> BackgroundColor;
    engine::Ref<IAPDinoController> dinoController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }

private:
    void OnPurchase();
    bool handlersRegistered_ = false;
};

} // namespace game
