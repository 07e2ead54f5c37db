/*
 * Converts between CountryCode values and their two-letter names through one table whose index is
 * the enum value. The enum binding, the name lookup and the parser all read that table, so they
 * agree with each other.
 */
#include "economy/country/CountryCode.h"

#include <array>

namespace game {
namespace {

// The position of a name is its code's numeric value ("AF" 0, "AL" 1, "DZ" 2), so the order must
// match the enum; a swap here would compile and mislabel countries.
constexpr std::array<std::string_view, CountryCodeCount> kNames = {
    "AF", "AL", "DZ", "AS", "AD", "AO", "AG", "AR", "AM", "AU", "AT", "AZ", "BS", "BH", "BD", "BB", "BY",
    "BE", "BZ", "BJ", "BM", "BT", "BO", "BA", "BW", "BR", "BN", "BG", "BF", "BI", "KH", "CM", "CA", "CV",
    "CF", "TD", "CL", "CN", "CO", "KM", "CD", "CG", "CR", "HR", "CU", "CY", "CZ", "DK", "DJ", "DM", "DO",
    "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FJ", "FI", "FR", "GA", "GM", "GE", "DE", "GH", "GR", "GD",
    "GT", "GN", "GW", "GY", "HT", "HN", "HU", "IS", "IN", "ID", "IR", "IQ", "IE", "IL", "IT", "JM", "JP",
    "JO", "KZ", "KE", "KI", "KP", "KR", "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT", "LU",
    "MG", "MW", "MY", "MV", "ML", "MT", "MH", "MR", "MU", "MX", "FM", "MD", "MC", "MN", "ME", "MA", "MZ",
    "MM", "NA", "NR", "NP", "NL", "NZ", "NI", "NE", "NG", "MK", "NO", "OM", "PK", "PW", "PS", "PA", "PG",
    "PY", "PE", "PH", "PL", "PT", "QA", "RO", "RU", "RW", "KN", "LC", "VC", "WS", "SM", "ST", "SA", "SN",
    "RS", "SC", "SL", "SG", "SK", "SI", "SB", "SO", "ZA", "SS", "ES", "LK", "SD", "SR", "SE", "CH", "SY",
    "TW", "TJ", "TZ", "TH", "TL", "TG", "TO", "TT", "TN", "TR", "TM", "TV", "UG", "UA", "AE", "GB", "US",
    "UY", "UZ", "VU", "VE", "VN", "YE", "ZM", "ZW", "HK",
};

} // namespace

// The pairs are built on the first call and kept in a static array, so the returned span stays
// valid.
std::span<const EnumEntry<CountryCode>> EnumNames<CountryCode>::Entries() {
    static const auto entries = [] {
        std::array<EnumEntry<CountryCode>, CountryCodeCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = {kNames[i], static_cast<CountryCode>(i)};
        return all;
    }();
    return entries;
}

std::string_view CountryCodeName(CountryCode code) {
    const auto index = static_cast<std::int32_t>(code);
    // Both ends are checked, so a number cast from outside the enum gives an empty name rather
    // than a read past the table.
    return index >= 0 && index < CountryCodeCount ? kNames[static_cast<std::size_t>(index)]
                                                  : std::string_view();
}

// The match is exact and case-sensitive: "US" is found, while "us" and "USA" give no value.
std::optional<CountryCode> ParseCountryCode(std::string_view code) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == code) return static_cast<CountryCode>(i);
    return std::nullopt;
}

} // namespace game
