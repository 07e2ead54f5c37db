/*
 * Reads dotted version text into up to four numbers and writes it back, leaving missing components
 * at -1.
 */
#include "core/boot/GameVersion.h"

#include <charconv>
#include <limits>

namespace game {

std::optional<GameVersion> GameVersion::Parse(std::string_view text) {
    GameVersion version;
    size_t count = 0;
    size_t pos = 0;
    while (true) {
        size_t dot = text.find('.', pos);
        std::string_view part = text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        // Checked before the store below, so a fifth component never writes past the array; "1..2"
        // and "1." fail as empty parts.
        if (count == version.parts.size() || part.empty()) return std::nullopt;
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects leftovers such as "2b"; a value too large for int sets ec.
        if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        version.parts[count++] = value;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

std::string GameVersion::ToString() const {
    std::string out;
    for (int part : parts) {
        if (part < 0) break;
        if (!out.empty()) out += '.';
        out += std::to_string(part);
    }
    return out;
}

} // namespace game
