#pragma once
// Input echoed in a message (a console word, a settings key, a document's
// name or cell) is cut to a short excerpt: a message stays readable, and a
// hostile input of megabytes is never copied into every error and log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// How much of an input a message echoes, in bytes.
inline constexpr size_t kExcerptLength = 200;

/// `text` when it is at most `limit` bytes long; otherwise its first bytes up to `limit`
/// (never cutting a UTF-8 sequence) followed by "... (N bytes)".
std::string Excerpt(std::string_view text, size_t limit = kExcerptLength);

/// The same keeping both ends, for paths whose last part matters most:
/// "Root/A/B ... Y/Leaf (N bytes)".
std::string ExcerptEnds(std::string_view text, size_t limit = kExcerptLength);

} // namespace engine
