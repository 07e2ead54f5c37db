/*
 * Looks a country up in a fixed table of English names and falls back on the two-letter code, so a
 * country can be left out of the table without breaking its display.
 */
#include "economy/country/CountryCodeHelper.h"

namespace game {

// The map is built on the first call and lives until the program ends, so callers may keep the
// reference. Iterating it follows the numeric order of CountryCode, not the order written below.
const std::map<CountryCode, std::string>& CountryCodeHelper::CountryNames() {
    // Each code should stand here once: a repeated key would compile, and the map would silently
    // keep just one of its names.
    static const std::map<CountryCode, std::string> names = {
        {CountryCode::US, "United States"},
        {CountryCode::GB, "United Kingdom"},
        {CountryCode::CA, "Canada"},
        {CountryCode::AU, "Australia"},
        {CountryCode::NZ, "New Zealand"},
        {CountryCode::JP, "Japan"},
        {CountryCode::KR, "South Korea"},
        {CountryCode::DE, "Germany"},
        {CountryCode::FR, "France"},
        {CountryCode::NO, "Norway"},
        {CountryCode::SE, "Sweden"},
        {CountryCode::FI, "Finland"},
        {CountryCode::CH, "Switzerland"},
        {CountryCode::NL, "Netherlands"},
        {CountryCode::BR, "Brazil"},
        {CountryCode::MX, "Mexico"},
        {CountryCode::RU, "Russia"},
        {CountryCode::TR, "Turkey"},
        {CountryCode::PL, "Poland"},
        {CountryCode::ES, "Spain"},
        {CountryCode::IT, "Italy"},
        {CountryCode::IL, "Israel"},
        {CountryCode::AE, "United Arab Emirates"},
        {CountryCode::SA, "Saudi Arabia"},
        {CountryCode::SG, "Singapore"},
        {CountryCode::TH, "Thailand"},
        {CountryCode::IN, "India"},
        {CountryCode::ID, "Indonesia"},
        {CountryCode::PH, "Philippines"},
        {CountryCode::VN, "Vietnam"},
        {CountryCode::PK, "Pakistan"},
        {CountryCode::BD, "Bangladesh"},
        {CountryCode::NG, "Nigeria"},
        {CountryCode::KE, "Kenya"},
        {CountryCode::ZA, "South Africa"},
        {CountryCode::AR, "Argentina"},
        {CountryCode::CL, "Chile"},
        {CountryCode::PE, "Peru"},
        {CountryCode::EG, "Egypt"},
        {CountryCode::AD, "Andorra"},
        {CountryCode::AF, "Afghanistan"},
        {CountryCode::AO, "Angola"},
        {CountryCode::AM, "Armenia"},
        {CountryCode::BE, "Belgium"},
        {CountryCode::BG, "Bulgaria"},
        {CountryCode::CN, "China"},
        {CountryCode::HK, "Hong Kong"},
        {CountryCode::MY, "Malaysia"},
        {CountryCode::MT, "Malta"},
        {CountryCode::MA, "Morocco"},
        {CountryCode::PT, "Portugal"},
        {CountryCode::RO, "Romania"},
        {CountryCode::UA, "Ukraine"},
        {CountryCode::TW, "Taiwan"},
        {CountryCode::TN, "Tunisia"},
        {CountryCode::UZ, "Uzbekistan"},
        {CountryCode::ZM, "Zambia"},
        {CountryCode::ZW, "Zimbabwe"},
    };
    return names;
}

// Looks up with find on the const map, so asking for an unlisted country never adds an entry.
std::string CountryCodeHelper::GetCountryName(CountryCode code) {
    const auto& names = CountryNames();
    auto it = names.find(code);
    // NO is listed and gives "Norway"; LU is not and gives "LU". A value outside the enum ends as
    // an empty string, because CountryCodeName returns an empty view for it.
    return it != names.end() ? it->second : std::string(CountryCodeName(code));
}

} // namespace game
