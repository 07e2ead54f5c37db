#pragma once
// Decides frame by frame whether the advert banner at the foot of the screen
// shows: never for an owner of an advert removal, never in the player's first
// minutes (lifetime and this run), and not while a panel, a dialogue or an
// offline state asks for it to be hidden. The banner offsets read BannerHide to
// lift their elements above a shown banner.
#include <memory>

#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"
#include "core/save/Database.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace game {

class MediationAdManager;

class BannerController : public MonoBehaviourSingleton<BannerController> {
public:
    /// Save key of the seconds counted over the player's lifetime.
    static constexpr const char* FirstTimeKey = "banner_first_time";

    /// The banner is (to be) hidden. Hidden until the first check decides.
    bool BannerHide() const { return bannerHide_; }
    /// A banner has loaded during this run of the game.
    static bool BannerLoaded() { return *bannerLoaded; }
    /// Seconds counted by banner controllers since the game process started.
    static float BannerFreeSessionTime() { return *bannerFreeSessionTime; }
    /// Seconds counted over the player's lifetime ("banner_first_time").
    static float BannerFirstTime() { return *bannerFirstTime; }

    /// Moves both counted clocks on to at least the given seconds (a developer's shortcut).
    static void AdvanceClocks(float firstTime, float sessionTime);

    /// Starts the visibility check at once.
    void StartBanner();
    /// Hides and destroys the banner and stops the check.
    void DestroyBanner();
    /// The basic or the VIP advert removal is owned.
    static bool IsNoAdsPurchased();
    /// Whether the banner should be hidden now.
    bool ShouldHideBanner() const;

    bool bannerDestroyed = false;
    bool executeBannerCheck = false;

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine StartRoutine(engine::Ref<BannerController> self);
    void OnBannerLoadedEvent();
    /// Shows or hides the banner as BannerHide says.
    void Apply();

    std::shared_ptr<game::MediationAdManager> adManager_;
    bool bannerHide_ = true;
    /// The lifetime clock is saved every frame.
    Database::Slot firstTimeSlot_{FirstTimeKey, true};

    static inline ProcessLocal<bool> bannerLoaded{"BannerController::BannerLoaded", false};
    static inline ProcessLocal<float> bannerFreeSessionTime{"BannerController::bannerFreeSessionTime", 0.0f};
    static inline ProcessLocal<float> bannerFirstTime{"BannerController::bannerFirstTime", 0.0f};
};

} // namespace game
