#pragma once
// The upgrade tree's bought levels: the bonus of each stat summed over its
// nodes (value x levels bought), kept from the saved levels ("level_" + node
// id) and announced after each purchase. The screen checks the node's maximum
// and takes the cost before it calls Upgrade.
#include <map>
#include <string>

#include "core/Singleton.h"
#include "core/data/GameEnums.h"
#include "engine/util/Event.h"

namespace game {

class PlayerUpgradeTreeController : public Singleton<PlayerUpgradeTreeController> {
public:
    using Upgraded = engine::Event<const std::string&>;
    /// Raised after every purchase, with the node's id.
    Upgraded onUpgrade;

    /// The saved level of a node's key.
    static std::string LevelKey(const std::string& id) { return "level_" + id; }
    /// The summed bonus of the stat; 0 when nothing of it was bought.
    float GetStat(UpgradeTreeStat stat) const;
    /// One more level of the node: saved, summed, counted for the tasks, announced.
    void Upgrade(const std::string& id);

protected:
    void Initialize() override;

private:
    std::map<UpgradeTreeStat, float> cache_;
};

} // namespace game
