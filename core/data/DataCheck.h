#pragma once
// `stoneclaw data check`: loads every sheet, localisation file and
// configuration asset of the content root and reports every fault.
#include <ostream>

namespace game {

/// Writes each fault (sheet, row, column) to `err` and a summary to `out`;
/// returns 0 when the content is sound, 1 otherwise.
int RunDataCheck(std::ostream& out, std::ostream& err);

} // namespace game
