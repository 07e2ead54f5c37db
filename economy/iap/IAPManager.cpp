#include "economy/iap/IAPManager.h"

#include "core/ProcessLocal.h"

namespace game {

bool& IAPManager::initialized() {
    static ProcessLocal<bool> value{"IAPManager::initialized"};
    return *value;
}

bool IAPManager::IAPInitialized() { return initialized(); }

std::set<std::string>& IAPManager::purchasedNonConsumables() {
    static ProcessLocal<std::set<std::string>> owned{"IAPManager::purchasedNonConsumables"};
    return *owned;
}

bool IAPManager::IsNonConsumablePurchased(const std::string& id) {
    return !id.empty() && purchasedNonConsumables().contains(id);
}

void IAPManager::ResetForTests() {
    initialized() = false;
    purchasedNonConsumables().clear();
}

} // namespace game
