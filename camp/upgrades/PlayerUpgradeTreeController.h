#pragma once
// The permanent bonuses of the upgrade tree: the bought level of every node is
// saved; the bonus of each stat is summed for the player's and the workers'
// stat computations, and every purchase is announced.
#include <map>
#include <string>

#include "core/Singleton.h"
#include "core/data/GameEnums.h"
#include "engine/util/Event.h"

namespace game {

class PlayerUpgradeTreeController : public Singleton<PlayerUpgradeTreeController> {
public:
    using Upgraded = engine::Event<const std::string&>;
    static constexpr const char* kLevelPrefix = "level_";

    /// Raised after every purchase with the node's id.
    Upgraded onUpgrade;

    /// The summed bonus of the stat; 0 when none was bought.
    float GetStat(UpgradeTreeStat stat) const;
    /// Buys one level of the node (the screen checks its cost and maximum).
    void Upgrade(const std::string& id);

protected:
    void Initialize() override;

private:
    std::map<UpgradeTreeStat, float> cache_;
};

} // namespace game
