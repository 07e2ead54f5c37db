#pragma once
// The camp's side of a raid: when the camp starts after one, it puts the
// player in front of the tribe's entrance and either pays a won raid (once:
// the won mark moves into the reward panel's saved pending rewards in one
// save) or opens the tribe's entrance panel again with a perk offer.
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class PlayerController;

class EnemyTribeCampController : public engine::ComponentT<EnemyTribeCampController> {
public:
    /// Runs at the first update: the hand-over from the raid scene, then any raid won
    /// and not paid yet (a stop on the win panel or before the camp paid it).
    void TryOpenPanel();
    /// Places the player 2 units in front of the remembered tribe's entrance.
    void TeleportPlayerToTribe(PlayerController& player);
    /// Hands a won raid's reward to the reward panel and counts the tribe task, once.
    static void PayWonRaid(const std::string& tribeId);

protected:
    void Start() override { TryOpenPanel(); }
    void OnDestroy() override;

private:
    std::string tribeId_;
    bool subscribed_ = false;
};

} // namespace game
