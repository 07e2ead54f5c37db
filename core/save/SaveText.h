#pragma once
// The save text: one compact JSON object, each saved key mapping to an object
// with the single member "value" (no type information).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/DataWrapperBase.h"

namespace game::save {

/// Deepest nesting of arrays and objects a save text may have. Deeper texts
/// are refused before parsing: nothing the game saves comes close, and a
/// damaged text must not exhaust the stack when it is written back.
inline constexpr int kMaxSaveNesting = 128;

/// The largest save text: a longer one is neither written nor read.
inline constexpr std::size_t kMaxSaveTextBytes = std::size_t(256) << 20;

/// Why a save text is beyond what a save may hold (longer than kMaxSaveTextBytes,
/// nested deeper than kMaxSaveNesting); none when it is within both. Reading and
/// writing check the same limits, so the game never writes a save it cannot read.
std::optional<std::string> SaveTextBeyondLimits(std::string_view text);

/// The compact JSON text of the slots. Invalid UTF-8 in a text is written as
/// U+FFFD rather than failing the save. `expectedBytes` (the last text's
/// size) spares regrowing a large text.
std::string SerialiseSaveText(const DataWrapperMap& slots, std::size_t expectedBytes = 0);

/// The keys and untyped values of a save text. Throws ConversionError (with
/// the parser's message) when the text is not such an object.
std::vector<std::pair<std::string, SaveValue>> ParseSaveText(std::string_view text);

/// The deepest nesting of arrays and objects in a JSON text (strings skipped).
int JsonNestingDepth(std::string_view text);

} // namespace game::save
