#include "economy/iap/IAPManager.h"

namespace game {

bool& IAPManager::initialized() {
    static bool value = false;
    return value;
}

bool IAPManager::IAPInitialized() { return initialized(); }

std::set<std::string>& IAPManager::purchasedNonConsumables() {
    static std::set<std::string> owned;
    return owned;
}

bool IAPManager::IsNonConsumablePurchased(const std::string& id) {
    return !id.empty() && purchasedNonConsumables().contains(id);
}

void IAPManager::ResetForTests() {
    initialized() = false;
    purchasedNonConsumables().clear();
}

} // namespace game
