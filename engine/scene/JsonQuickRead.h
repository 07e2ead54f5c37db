#pragma once
// A direct reader for well-formed documents, the way our content is written: it builds
// the value in one pass, without the general parser's event stream, per-character token
// record and per-object key sets. It gives up on anything it is not sure of (malformed
// text, a "\u" escape, a byte-order mark, a key repeated in one object, a number out of
// range, deep nesting); the general parser then reads the text again and reports the
// fault, so every message stays the general parser's. What it accepts, it builds exactly
// as the general parser would: the same kinds of numbers, values and member order.
#include <string_view>

#include "engine/scene/Json.h"

namespace engine::detail {

/// True with the value in *out when `text` is one JSON value it reads with certainty.
/// False otherwise, *out then holding a partial value to be thrown away.
bool QuickReadJson(std::string_view text, Json* out);

} // namespace engine::detail
