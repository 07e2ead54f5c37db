#pragma once
// The perks of the game by kind, taken from GameConfig.Perks when the
// controller is created.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/Singleton.h"
#include "core/data/PerkData.h"

namespace game {

class PerkController : public Singleton<PerkController> {
public:
    /// The configured perk of kind T, or null when the configuration has none.
    template <class T> std::shared_ptr<T> GetPerk() const {
        for (const auto& [type, perk] : perkDict) {
            if (!perk) continue;
            const PerkData& configured = *perk;
            if (typeid(configured) == typeid(T)) return std::static_pointer_cast<T>(perk);
        }
        return nullptr;
    }

    /// Perk kind (its type name) to the configured perk; a later perk of a kind replaces an earlier one.
    std::map<std::string, std::shared_ptr<PerkData>> perkDict;

protected:
    void Initialize() override;
};

} // namespace game
