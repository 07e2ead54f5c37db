#pragma once
// The HUD's advert-removal offer: one of five buttons at a time (basic, the
// upgrade to VIP, VIP stages 2 to 4), following what the player owns. A press
// opens the matching screen; some level-ups pop it up. When the store reports
// a removal bought it grants what comes with it, and it grants the removal
// orders no caller waited for.
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class NoAdsButtonHUD : public MonoBehaviourSingleton<NoAdsButtonHUD> {
public:
    static constexpr const char* FirstTimeKey = "is_no_ads_first_time";

    engine::Ref<engine::Button> NoAdsButton;
    engine::Ref<engine::Button> UpgradeRoyalNoAdsButton;
    engine::Ref<engine::Button> VipStage2Button;
    engine::Ref<engine::Button> VipStage3Button;
    engine::Ref<engine::Button> VipStage4Button;
    bool isFirstTime = false;

    /// Shows the button of the next step.
    void TryEnableButton();
    void OnNoAds();
    void OnLevelUp();
    void OnNoAdsPurchased(const std::string& id);
    /// The button shown now ("none", "no_ads", "upgrade", "stage_2" ...).
    std::string ShownButton() const;
    bool Started() const { return started_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine StartRoutine(engine::Ref<NoAdsButtonHUD> self);
    static engine::Routine PressWhenFree(engine::Ref<NoAdsButtonHUD> self);
    void HideAll();
    void BasicGrant();
    void VIPGrant();
    bool started_ = false;
};

/// An icon showing whether a free video skip is left today.
class DailyRVSkipIconSwap : public engine::ComponentT<DailyRVSkipIconSwap> {
public:
    std::string DailyRVInactive;
    std::string DailyRVActive;

    void Refresh(const std::string& id = "");

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSkip(int32_t left);
    engine::Ref<engine::Image> image_;
};

} // namespace game
