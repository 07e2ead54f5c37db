#pragma once
// The packaged localisation files: the key file and one text file per language
// ("Data/Localization/LOCALIZATION_<CODE>"), each a list of entries separated by
// a line feed followed by U+001E; the n-th text belongs to the n-th key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::LocalizationFiles {

/// "Data/Localization/LOCALIZATION_KEY".
std::string KeyResource();
/// The resource of a language's texts: the code upper-cased ("fr" gives ".../LOCALIZATION_FR").
std::string LanguageResource(std::string_view code);
/// The entries of a localisation resource, taken as they are (a leading byte-order mark
/// dropped); none when the resource does not exist.
std::optional<std::vector<std::string>> ReadEntries(const std::string& resource);

} // namespace game::LocalizationFiles
