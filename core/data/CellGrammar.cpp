/*
 * Turns the text of sheet cells into numbers, booleans and lists, throwing CellError with the
 * offending text quoted where a value cannot be read. List cells are first checked for their
 * number of entries and then cut at their separators without copying, and the amounts go through
 * ParseCellInt. The lenient reward and unit lists share ForEachEntry, which skips incomplete
 * pieces, while ParseStrictRewardList has its own loop that rejects them.
 */
#include "core/data/CellGrammar.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/data/CsvReader.h"
#include "engine/util/Excerpt.h"

namespace game {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + engine::Excerpt(text) + "\"";
}

/// Throws when the cell lists more entries than a list cell may (checked before any is read,
/// so a hostile cell never builds millions of records).
void CheckEntryCount(std::string_view cell, char separator) {
    // Starts at 1 because n separators part n + 1 pieces. Empty pieces count too: 999 separators
    // pass and the 1000th throws.
    size_t entries = 1;
    for (char c : cell)
        if (c == separator && ++entries > kMaxListEntries)
            throw CellError("the list has more than " + std::to_string(kMaxListEntries) + " entries");
}

/// The text without a leading "+", which the number parsers do not take.
std::string_view DropPlus(std::string_view text) {
    // The sign is dropped only when no second sign follows. Otherwise +-5 would become -5 and be
    // accepted; left whole, it fails in the number parser, as does a lone +.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

/// Calls `entry(id, amountText)` for each piece with both parts present.
template <class Entry> void ForEachEntry(std::string_view cell, Entry&& entry) {
    CheckEntryCount(cell, '-');
    size_t start = 0;
    // The test includes start equal to the size, which is the empty piece after a trailing
    // separator; it is skipped below.
    while (start <= cell.size()) {
        size_t end = cell.find('-', start);
        std::string_view piece = cell.substr(start, end == std::string_view::npos ? cell.npos : end - start);
        if (!piece.empty()) {
            size_t colon = piece.find(':');
            if (colon != std::string_view::npos) {
                std::string_view id = piece.substr(0, colon);
                std::string_view rest = piece.substr(colon + 1);
                // Anything after a second colon is ignored, so bone_0:5:x reads as bone_0 with 5.
                // As the minus sign is the entry separator, an amount cannot be negative: meat:-5
                // splits into meat: and 5, and both are skipped.
                std::string_view amount = rest.substr(0, rest.find(':'));
                if (!id.empty() && !amount.empty()) entry(id, amount);
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

} // namespace

int32_t ParseCellInt(std::string_view text) {
    std::string_view t = DropPlus(TrimBlanks(text));
    int32_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects text with a valid start, such as 12abc or 3.5, which from_chars would
    // otherwise read as 12 or 3.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        if (ec == std::errc::result_out_of_range)
            throw CellError(Quoted(text) + " is out of the integer range");
        throw CellError(Quoted(text) + " is not an integer");
    }
    return value;
}

float ParseCellFloat(std::string_view text) {
    std::string_view t = DropPlus(TrimBlanks(text));
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // from_chars also accepts inf and nan, so the finite check is what keeps them out of the
    // records.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        throw CellError(Quoted(text) + " is not a number");
    return value;
}

bool ParseCellBool(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    auto equalsNoCase = [t](std::string_view word) {
        if (t.size() != word.size()) return false;
        // The cast to unsigned char is required, since tolower is undefined for negative values
        // other than EOF. The word passed in must already be lower case.
        for (size_t i = 0; i < t.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    throw CellError(Quoted(text) + " is not True or False");
}

void FillRewardList(std::string_view cell, std::vector<RewardMap>& list) {
    // Entries are appended as they are read, so when a later amount throws, the earlier ones are
    // already in the list.
    ForEachEntry(cell, [&](std::string_view id, std::string_view amount) {
        list.emplace_back(std::string(id), ParseCellInt(amount));
    });
}

void FillEnemyUnitList(std::string_view cell, std::vector<EnemyTribeUnitData>& list) {
    ForEachEntry(cell, [&](std::string_view prefab, std::string_view count) {
        list.emplace_back(std::string(prefab), ParseCellInt(count));
    });
}

void FillStringSet(std::string_view cell, std::vector<std::string>& set) {
    CheckEntryCount(cell, ':');
    size_t start = 0;
    while (true) {
        size_t end = cell.find(':', start);
        std::string_view piece = cell.substr(start, end == std::string_view::npos ? cell.npos : end - start);
        // Empty pieces are dropped, so a::b gives a and b, and an empty cell adds nothing.
        if (!piece.empty()) set.emplace_back(piece);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

std::vector<RewardMap> ParseStrictRewardList(std::string_view cell) {
    if (cell.empty()) throw CellError("the reward list is empty");
    CheckEntryCount(cell, '-');
    std::vector<RewardMap> list;
    size_t start = 0;
    while (true) {
        size_t end = cell.find('-', start);
        std::string_view piece = cell.substr(start, end == std::string_view::npos ? cell.npos : end - start);
        size_t colon = piece.find(':');
        // A trailing separator fails here too, because meat:20- ends in an empty piece. An empty
        // amount, as in meat:, passes this test but throws in ParseCellInt.
        if (piece.empty() || colon == std::string_view::npos || colon == 0)
            throw CellError(Quoted(piece) + " is not id:amount");
        std::string_view rest = piece.substr(colon + 1);
        list.emplace_back(std::string(piece.substr(0, colon)), ParseCellInt(rest.substr(0, rest.find(':'))));
        if (end == std::string_view::npos) return list;
        start = end + 1;
    }
}

} // namespace game
