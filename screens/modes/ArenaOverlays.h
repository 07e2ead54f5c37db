#pragma once
// The arena's banners (the start, the win) and its objective strip: the
// participants remaining, the player and the bots still in the match.
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/results/TimedOverlay.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

/// A HUD's handler tied to the match's knock-out event once the match exists (the
/// generator makes it while the scene loads, so a HUD may start before or after it).
class ArenaMatchSubscription {
public:
    /// Subscribes when a match is found that is not already bound; whether it just did.
    template <class T>
    bool Bind(T* owner, void (T::*handler)(engine::GameObject*, engine::GameObject*)) {
        LastManStandingObjectiveController* match = LastManStandingObjectiveController::Instance();
        if (match == nullptr || match == match_.Get()) return false;
        match_ = match;
        match->OnParticipantEliminated.Add(owner, handler);
        return true;
    }
    template <class T>
    void Unbind(T* owner, void (T::*handler)(engine::GameObject*, engine::GameObject*)) {
        if (match_) match_->OnParticipantEliminated.Remove(owner, handler);
    }
    LastManStandingObjectiveController* match() const { return match_.Get(); }

private:
    engine::Ref<LastManStandingObjectiveController> match_;
};

/// The start banner; 3 seconds unless the scene says otherwise.
class LastManStandingStartOverlay : public TimedOverlay<LastManStandingStartOverlay> {
public:
    LastManStandingStartOverlay() { OverlayDuration = 3.0f; }
};
/// The win banner; the match leaves for the camp after its stay.
class LastManStandingWinOverlay : public TimedOverlay<LastManStandingWinOverlay> {
public:
    LastManStandingWinOverlay() { OverlayDuration = 3.0f; }
};

class LastManStandingObjectiveHUD : public MonoBehaviourSingleton<LastManStandingObjectiveHUD> {
public:
    engine::Ref<engine::GameObject> Container;
    /// The share of the bots still in the match, 1 at the start.
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::Text> ProgressLabel;

    /// "N / M": the bots left and at the start, each plus the player.
    static std::string RemainingLabel(int32_t current, int32_t total);
    /// The handler of every knock-out (both arguments unused): the slider and the label.
    void RefreshProgress(engine::GameObject* victim, engine::GameObject* killer);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ArenaMatchSubscription match_;
};

void DisplayLastManStandingStartOverlay();
void DisplayLastManStandingWinOverlay();
/// The win banner's stay, 0 without one.
float LastManStandingWinOverlayDuration();
engine::Transform* LastManStandingObjectiveHUDContainer();

} // namespace game
