#pragma once
// The camp's in-game interstitial timer. When the ad-free clocks allow an
// advert, one is ready and nothing blocks the screen, a short countdown shows
// ("UI.Label.AdIn" with the seconds left and a bar running from 1 to 0), then
// the interstitial "gameplay_inter" is forced. A blocker (an open panel, a
// camera highlight, the growing circle, offline, a country without adverts)
// restarts the count.
#include <memory>
#include <optional>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Event.h"

namespace game {

class MediationAdManager;

class AdInterCounterController : public MonoBehaviourSingleton<AdInterCounterController> {
public:
    static constexpr const char* GameplayPlacement = "gameplay_inter";
    static constexpr const char* AdInKey = "UI.Label.AdIn";

    /// Length of the countdown in seconds.
    int AdCounter = 5;
    /// The countdown widget, hidden when not counting.
    engine::Ref<engine::GameObject> AdCounterContainer;
    engine::Ref<engine::Text> AdCounterText;
    /// 1 at the start, 0 at the end.
    engine::Ref<engine::Slider> AdCounterSlider;
    /// Seconds counted so far.
    float adCounter = 0.0f;
    /// An advert removal is owned, or purchases have not started yet.
    bool isNoAdsActive = false;

    /// Raised after a forced interstitial succeeded (true) or failed (false).
    engine::Event<bool> onInterShown;

    /// When an interstitial is ready, shows it under the placement id behind the
    /// loading screen's advert fade; otherwise does nothing.
    void ForceShow(const std::string& id);
    /// The countdown widget shows.
    bool IsCounting() const { return AdCounterContainer && AdCounterContainer->activeSelf(); }

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine StartRoutine(engine::Ref<AdInterCounterController> self);
    void OnInterShownSuccess() { onInterShown.Invoke(true); }
    void OnInterShownFail() { onInterShown.Invoke(false); }
    void OnNoAdsPurchased(const std::string& id);
    void SetShown(bool shown);
    /// Writes "UI.Label.AdIn" with the seconds left into AdCounterText (set).
    void ShowSecondsLeft(int left);
    /// Something on screen (or the connection, or the country) holds the count back.
    static bool IsBlocked();

    std::shared_ptr<game::MediationAdManager> adManager_;
    /// The countdown text last formatted, with the seconds and the table's text it came from.
    struct ShownCount {
        int left = 0;
        std::string pattern;
        std::string text;
    };
    std::optional<ShownCount> shownCount_;
};

} // namespace game
