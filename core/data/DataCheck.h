#pragma once
// `stoneclaw data check`: loads every sheet, localisation file and
// configuration asset of the content root and reports every fault.
#include <functional>
#include <ostream>
#include <string_view>

#include "core/data/DataError.h"

namespace game {

/// Writes each fault (sheet, row, column) to `err` and a summary to `out`;
/// returns 0 when the content is sound, 1 otherwise. Scenes and templates are
/// built too, and their faults counted with the others.
int RunDataCheck(std::ostream& out, std::ostream& err);

/// Runs one step of the check, which reports its faults into `faults`. A fault the
/// step throws (a loader that stops at its first fault, a document that cannot be
/// read) is collected too, under `source` when it names no place, so one broken
/// file never hides the faults of the others.
void RunCheckStep(std::string_view source, DataFaults& faults, const std::function<void()>& step);

} // namespace game
