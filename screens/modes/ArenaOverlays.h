#pragma once
// The arena's banners (the start, the win) and its objective strip: the
// participants remaining, the player and the bots still in the match.
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "screens/results/TimedOverlay.h"

namespace engine {
class Text;
class Transform;
class Image;
} // namespace engine

namespace game {

class LastManStandingStartOverlay : public TimedOverlay<LastManStandingStartOverlay> {};
class LastManStandingWinOverlay : public TimedOverlay<LastManStandingWinOverlay> {};

class LastManStandingObjectiveHUD : public MonoBehaviourSingleton<LastManStandingObjectiveHUD> {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Text> RemainingText;
    /// Fills with the share of the bots still in the match.
    engine::Ref<engine::Image> RemainingBar;

    /// "N / M": the bots left and at the start, each plus the player.
    static std::string RemainingLabel(int32_t current, int32_t total);
    void Refresh();

protected:
    void Update() override { Refresh(); }
};

void DisplayLastManStandingStartOverlay();
void DisplayLastManStandingWinOverlay();
/// The win banner's stay, 0 without one.
float LastManStandingWinOverlayDuration();
engine::Transform* LastManStandingObjectiveHUDContainer();

} // namespace game
