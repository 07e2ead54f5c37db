#include "economy/country/CountryTiers.h"

#include <exception>

#include "platform/Platform.h"

namespace game {
namespace {

std::shared_ptr<CountryTiers>& Slot() {
    static std::shared_ptr<CountryTiers> instance;
    return instance;
}

} // namespace

void CountryTiers::Initialise() {
    _tier1Set.emplace(Tier1Countries.begin(), Tier1Countries.end());
    _tier2Set.emplace(Tier2Countries.begin(), Tier2Countries.end());
    _tier3Set.emplace(Tier3Countries.begin(), Tier3Countries.end());
    _currentCountry = GetCurrentCountryInternal();
}

CountryCode CountryTiers::GetCurrentCountryInternal() const {
    try {
        return ParseCountryCode(platform::Services::Device().RegionCode()).value_or(CountryCode::US);
    } catch (const std::exception&) {
        return CountryCode::US; // a region that cannot be read counts as US, silently
    }
}

CountryTiers& CountryTiers::Instance() {
    if (!Slot()) Slot() = std::make_shared<CountryTiers>();
    return *Slot();
}

void CountryTiers::SetInstance(std::shared_ptr<CountryTiers> tiers) {
    Slot() = std::move(tiers);
}

} // namespace game
