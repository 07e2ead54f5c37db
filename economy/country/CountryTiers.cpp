/*
 * Registers the tier configuration as a loadable asset, binds its three country lists to document
 * fields, and turns them into sets once Initialise runs. The device's region is read in that same
 * step, so the tier questions answer false before it.
 */
#include "economy/country/CountryTiers.h"

#include <exception>

#include "core/ScriptableAssets.h"
#include "economy/config/EconomyAssetDocument.h"
#include "platform/Platform.h"

namespace game {
namespace {

// The initialiser registers a loader and does not load anything itself; the loader uses the
// throwing fault mode.
[[maybe_unused]] const bool registered = ScriptableAssets::Register(CountryTiers::ASSET_ID, [] {
    DataFaults faults(DataFaults::Mode::Throw);
    return ScriptableAsset::Of(CountryTiers::Load(faults));
});

} // namespace

const FieldTable<CountryTiers>& ConfigFields<CountryTiers>::Table() {
    static const FieldTable<CountryTiers> table = {Field("Tier1Countries", &CountryTiers::Tier1Countries),
                                                   Field("Tier2Countries", &CountryTiers::Tier2Countries),
                                                   Field("Tier3Countries", &CountryTiers::Tier3Countries)};
    return table;
}

std::shared_ptr<CountryTiers> CountryTiers::Load(DataFaults& faults) {
    return LoadEconomyAsset<CountryTiers>(ASSET_ID, faults);
}

// Each emplace replaces an earlier set, so running this again after the lists change leaves no old
// members behind.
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

} // namespace game
