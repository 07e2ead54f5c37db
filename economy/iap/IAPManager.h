#pragma once
// The gateway to the store's in-app purchasing service. This part holds the
// class-wide state other systems ask about: whether the catalogue is ready and
// which non-consumable products the player owns.
#include <set>
#include <string>

#include "core/MonoBehaviourSingleton.h"

namespace game {

class IAPManager : public MonoBehaviourSingleton<IAPManager> {
public:
    /// Save key of the owned non-consumables.
    static constexpr const char* PURCHASED_NON_CONSUMABLES_KEY = "purchased_non_consumables";

    /// The product catalogue has been fetched (never set back).
    static bool IAPInitialized();
    /// Product ids of the non-consumables the player owns.
    static std::set<std::string>& purchasedNonConsumables();
    /// False for an empty id; else whether the id is owned.
    static bool IsNonConsumablePurchased(const std::string& id);

    /// Forgets the class-wide state (tests; a new run of the process state does too).
    static void ResetForTests();

protected:
    static bool& initialized();
};

} // namespace game
