/*
 * Builds the resource names of the localisation files and splits a loaded file into its entries.
 */
#include "core/localization/LocalizationFiles.h"

#include <cctype>

#include "core/data/CsvReader.h"
#include "engine/io/Resources.h"

namespace game::LocalizationFiles {

std::string KeyResource() { return "Data/Localization/LOCALIZATION_KEY"; }

std::string LanguageResource(std::string_view code) {
    std::string upper(code);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "Data/Localization/LOCALIZATION_" + upper;
}

std::optional<std::vector<std::string>> ReadEntries(const std::string& resource) {
    auto text = engine::Resources::LoadText(resource);
    if (!text) return std::nullopt;
    // Left in place, the mark would become part of the first entry and spoil the first key.
    if (text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return CSVReader::ReadPreprocessedArray(*text);
}

} // namespace game::LocalizationFiles
