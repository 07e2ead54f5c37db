#pragma once
// The offer items of the HUD's timed video offers: the base (countdown, video,
// grant) and its two kinds, meat scaled by the player's level and a resource
// that rotates through the level's list in the dynamic offer sheet.
#include <cstdint>
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class DynamicHUDRVController;
struct ItemData;

class DynamicHUDRVItem : public engine::ComponentT<DynamicHUDRVItem> {
public:
    engine::Ref<engine::Button> OnSelectButton;
    /// "{0}s".
    engine::Ref<engine::Text> TimerText;
    /// The countdown bar, 1 to 0.
    engine::Ref<engine::Slider> TimerSlider;
    /// The video icon, hidden for VIP players.
    engine::Ref<engine::GameObject> RVIconContainer;
    /// Refuse to show to players with an advert removal.
    bool HideWhenNoAds = false;

    /// Called by the controller at its creation.
    void Init(DynamicHUDRVController& controller);

    virtual bool CanShow();
    virtual void Show(int showTime);
    /// The button: stops the countdown and plays the video (VIP: grants at once).
    virtual void OnSelect();
    virtual void OnRVCompleted();
    virtual void Reward();
    virtual std::string GetAdPlacementId();

    /// Stops the countdown, hides the item and tells the controller.
    void Hide();
    bool IsShown() const { return gameObject()->activeSelf(); }
    bool CanCountdown() const { return canCountdown; }
    float CurrentShowTime() const { return currentShowTime; }
    /// What a tap grants now ("" and 0 for the base).
    virtual std::string CachedItemId() const { return {}; }
    virtual int32_t CachedAmount() const { return 0; }

protected:
    void Update() override;

    engine::Ref<game::DynamicHUDRVController> controller_;

private:
    static void OnVideoFailed(engine::Ref<DynamicHUDRVItem> self);

    float currentShowTime = 0.0f;
    float maxShowTime = 0.0f;
    bool canCountdown = false;
    bool wired_ = false;
};

/// Shared by the two kinds: the cached offer and its grant through the reward panel.
class DynamicHUDRVReward : public engine::ComponentT<DynamicHUDRVReward, DynamicHUDRVItem> {
public:
    engine::Ref<engine::Text> RewardAmountText;
    engine::Ref<engine::Image> Image;

    void Reward() override;
    std::string GetAdPlacementId() override;
    std::string CachedItemId() const override;
    int32_t CachedAmount() const override { return cachedAmount; }

protected:
    /// Caches the item and amount and shows them ("+{0}", the item's icon).
    void SetOffer(const ItemData* item, int32_t amount);

    const ItemData* cachedItemData = nullptr;
    int32_t cachedAmount = 0;
};

/// Meat, scaled by the level's meat multiplier.
class DynamicHUDRVMeat : public engine::ComponentT<DynamicHUDRVMeat, DynamicHUDRVReward> {
public:
    bool CanShow() override;
    void Show(int showTime) override;
};

/// A resource of the level's list in the dynamic offer sheet, one entry after another.
class DynamicHUDRVResource : public engine::ComponentT<DynamicHUDRVResource, DynamicHUDRVReward> {
public:
    bool CanShow() override;
    void Show(int showTime) override;

    int resourceMapIndex = 0;
};

} // namespace game
