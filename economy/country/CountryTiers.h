#pragma once
// The player's country, found once at start-up, sorted into the tiers of
// countries the configuration lists. The tiers switch interstitial adverts on
// or off per tier; a country may stand in several lists, and readers ask tier
// 1 first. A configuration asset (id "CountryTiers", document
// config/CountryTiers), read through StaticScriptable<CountryTiers>.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigFields.h"
#include "core/data/DataError.h"

#include "economy/country/CountryCode.h"

namespace game {

class CountryTiers {
public:
    static constexpr const char* ASSET_ID = "CountryTiers";

    std::string id;
    /// The countries of each tier, from the configuration (empty by default).
    std::vector<CountryCode> Tier1Countries;
    std::vector<CountryCode> Tier2Countries;
    std::vector<CountryCode> Tier3Countries;

    /// Builds the tier sets from the lists and finds the device's country.
    void Initialise();
    /// The tier's set exists (Initialise has run) and holds the country.
    bool IsTier1() const { return InTier(_tier1Set); }
    bool IsTier2() const { return InTier(_tier2Set); }
    bool IsTier3() const { return InTier(_tier3Set); }
    /// The country of the device's region; US when the region names no member
    /// or cannot be read.
    CountryCode GetCurrentCountryInternal() const;
    /// The player's country (US until Initialise runs).
    CountryCode CurrentCountry() const { return _currentCountry; }

    /// The asset of the packaged document, or one with empty lists when there is none.
    static std::shared_ptr<CountryTiers> Load(DataFaults& faults);

private:
    bool InTier(const std::optional<std::set<CountryCode>>& tier) const {
        return tier && tier->contains(_currentCountry);
    }

    std::optional<std::set<CountryCode>> _tier1Set, _tier2Set, _tier3Set;
    CountryCode _currentCountry = CountryCode::US;
};

STONECLAW_CONFIG_FIELDS(CountryTiers);

} // namespace game
