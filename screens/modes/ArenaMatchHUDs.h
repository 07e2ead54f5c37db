#pragma once
// The arena's match HUDs besides the objective strip: the feed of knock-outs
// (a row a knock-out naming killer and victim, popped in, held, faded out and
// pooled for the next) and the live ranking of everyone still standing by power.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/modes/ArenaOverlays.h"

namespace game {

class LastManStandingObjectiveController;
class PlayerStatController;

/// The player's name in the arena's HUDs: the localised "You" in green.
std::string ArenaPlayerDisplayName();

/// One knock-out notice: killer, victim.
class LastManStandingEliminationComponent : public engine::ComponentT<LastManStandingEliminationComponent> {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 1.0f;

    engine::Ref<engine::Text> KillerName;
    engine::Ref<engine::Text> VictimName;
    /// The row's fade group (none: the row's own, added when missing).
    engine::Ref<engine::CanvasGroup> FadeGroup;

    /// Names both, pops the row in, holds it, fades it out, then calls onComplete.
    void Setup(engine::GameObject* victim, engine::GameObject* killer, std::function<void()> onComplete);
    /// The player's display name, a bot's name, or "???" for anything else (or nothing).
    static std::string GetName(engine::GameObject* participant);
    engine::CanvasGroup* fadeGroup() const { return fade_.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::CanvasGroup> fade_;
};

/// The feed: a row a knock-out; finished rows wait in a pool for the next.
class LastManStandingEliminationHUD : public engine::ComponentT<LastManStandingEliminationHUD> {
public:
    /// The row template.
    engine::PrefabRef ComponentPrefab;
    engine::Ref<engine::Transform> LayoutParent;

    void OnParticipantEliminated(engine::GameObject* victim, engine::GameObject* killer);
    void ReturnToPool(LastManStandingEliminationComponent* component);
    /// Every row made so far, shown or pooled.
    size_t rowsMade() const { return made_; }
    size_t pooled() const { return pool_.size(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<LastManStandingEliminationComponent>> pool_;
    ArenaMatchSubscription match_;
    size_t made_ = 0;
};

/// One ranking row: name and power.
class LastManStandingLeaderboardComponent : public engine::ComponentT<LastManStandingLeaderboardComponent> {
public:
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> PowerLabel;

    void Refresh(const std::string& name, int32_t power);

private:
    int32_t shownPower_ = -1;
};

/// The live ranking: the bots still standing and the player, by power, highest first;
/// rows past the participants left are hidden.
class LastManStandingLeaderboardHUD : public engine::ComponentT<LastManStandingLeaderboardHUD> {
public:
    /// The rows, top first.
    std::vector<engine::Ref<LastManStandingLeaderboardComponent>> Components;

    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    std::string playerName_;
    /// Reused each frame: no allocation once it has grown to the field.
    std::vector<const PlayerStatController*> list_;
};

} // namespace game
