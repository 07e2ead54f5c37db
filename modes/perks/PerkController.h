#pragma once
// The perks of the game by kind, taken from GameConfig.Perks when the
// controller is created. Every player character that spawns gets the bought
// perks applied; an upgrade of a stat a perk reads, or a mount swap, applies
// it again after the character's stats were refreshed.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "core/Singleton.h"
#include "core/data/PerkData.h"

namespace game {

class PlayerController;

class PerkController : public Singleton<PerkController> {
public:
    ~PerkController() override;

    /// The configured perk of kind T, or null (logged once a kind) when the configuration has none.
    template <class T> std::shared_ptr<T> GetPerk() const {
        for (const auto& [type, perk] : perkDict) {
            if (!perk) continue;
            const PerkData& configured = *perk;
            if (typeid(configured) == typeid(T)) return std::static_pointer_cast<T>(perk);
        }
        ReportMissing(T::kKind);
        return nullptr;
    }

    /// The configured perk whose asset id is `id`, or null.
    std::shared_ptr<PerkData> GetPerkById(std::string_view id) const;

    /// Applies every bought perk, in configuration order, to a new player character.
    void OnPlayerSpawn(PlayerController& playerController);

    /// Perk kind (its type name) to the configured perk; a later perk of a kind replaces an earlier one.
    std::map<std::string, std::shared_ptr<PerkData>> perkDict;

protected:
    void Initialize() override;

private:
    void OnStatUpgrade(PlayerStat stat);
    void OnMountSwap();
    /// (Re)subscribes to the stat-upgrade and mount-swap callbacks, behind every current
    /// subscriber, so the character's stat component has refreshed when a perk reads it.
    void ListenToStats();
    void ReportMissing(std::string_view kind) const;
    mutable std::set<std::string> reported_;
};

} // namespace game
