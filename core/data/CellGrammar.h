#pragma once
// The values of sheet cells: numbers with "." as decimal separator whatever
// the device's locale, booleans "True"/"False" in any case, enumerations by
// name, and the cell lists ("-" between entries, ":" inside one) that stand in
// for the commas a cell cannot hold. Malformed values throw CellError, and so
// does a list of more than kMaxListEntries entries.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/DataError.h"
#include "core/data/RewardMap.h"

namespace game {

/// The most entries a list cell may hold (a longer one is a fault of its cell).
inline constexpr size_t kMaxListEntries = 1000;

/// A decimal 32-bit signed integer; surrounding blanks and a leading sign allowed.
int32_t ParseCellInt(std::string_view text);
/// A finite decimal number (exponent allowed); surrounding blanks and a leading sign allowed.
float ParseCellFloat(std::string_view text);
/// "True" or "False" in any letter case, surrounding blanks allowed.
bool ParseCellBool(std::string_view text);

/// Appends the entries of a reward cell (meat:20-bone_0:5). Pieces without an
/// id or an amount are skipped; a present amount that is not an integer throws.
void FillRewardList(std::string_view cell, std::vector<RewardMap>& list);
/// The same grammar into enemy units (prefab:count).
void FillEnemyUnitList(std::string_view cell, std::vector<EnemyTribeUnitData>& list);
/// Appends every non-empty piece between ":" (duplicates kept).
void FillStringSet(std::string_view cell, std::vector<std::string>& set);
/// The reward grammar without skipping: every piece must be id:amount, and
/// an empty cell or piece throws.
std::vector<RewardMap> ParseStrictRewardList(std::string_view cell);

} // namespace game
