#pragma once
// The in-game interstitial pacing of the camp. This part holds what other
// systems call: forcing an interstitial now, and the shown/failed event.
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/util/Event.h"

namespace game {

class AdInterCounterController : public MonoBehaviourSingleton<AdInterCounterController> {
public:
    /// Raised after a forced interstitial succeeded (true) or failed (false).
    engine::Event<bool> onInterShown;

    /// When an interstitial is ready, shows it under the placement id behind the
    /// loading screen's advert fade; otherwise does nothing.
    void ForceShow(const std::string& id);

private:
    void OnInterShownSuccess() { onInterShown.Invoke(true); }
    void OnInterShownFail() { onInterShown.Invoke(false); }
};

} // namespace game
