#pragma once
// The camp's side of coming back from a boss fight: the player stands before
// the boss's cave again; a won boss pays its reward, one left standing shows
// its entrance panel again with a perk offer. A won reward that a run ended
// before granting is paid at this camp start.
#include <string>

#include "engine/object/ComponentT.h"

namespace game {

class PlayerController;

class BossCampController : public engine::ComponentT<BossCampController> {
public:
    /// Places the player 4 units in front of the active boss's cave.
    void TeleportPlayerToCave(PlayerController& player);
    /// The return from the boss scene (run at the first frame).
    void TryOpenPanel();

    const std::string& bossId() const { return bossId_; }

protected:
    void Start() override { TryOpenPanel(); }
    void OnDestroy() override;

private:
    std::string bossId_;
    bool spawnSubscribed_ = false;
};

} // namespace game
