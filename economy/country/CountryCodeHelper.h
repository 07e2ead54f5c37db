#pragma once
// English display names of countries.
#include <map>
#include <string>

#include "economy/country/CountryCode.h"

namespace game {

class CountryCodeHelper {
public:
    /// The English name of the country, else the code's own name ("LU").
    static std::string GetCountryName(CountryCode code);
    /// The names known, filled once.
    static const std::map<CountryCode, std::string>& CountryNames();
};

} // namespace game
