#pragma once
// Parsing document text into JSON with errors that point at the place:
// "scenes/Camp.json:12:7: bad JSON: syntax error ...". Duplicate keys in one
// object are errors too (JSON readers disagree on which one wins), and so are
// values nested deeper than kMaxJsonDepth (everything that reads, copies or
// writes a value recurses once per level).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Json.h"

namespace engine {

/// The deepest nesting of arrays and objects a document may have.
inline constexpr size_t kMaxJsonDepth = 1024;

/// The parsed document, or none with *error naming `source`, the line and the column.
std::optional<Json> ParseJsonText(std::string_view text, std::string_view source, std::string* error);

/// Frees a parsed document's values from the innermost out. The library's own teardown
/// first moves every value of a container onto a list of its own, so that nothing
/// recurses; a parsed document is at most kMaxJsonDepth deep, so recursion is safe here.
void ReleaseDocument(Json& doc);

/// The document of content resource `name` ("scenes/Camp" is content/scenes/Camp.json).
/// None with *error ("scenes/Camp.json: no such <kind>", a read or parse fault) otherwise.
std::optional<Json> LoadJsonResource(std::string_view name, std::string_view kind, std::string* error);

} // namespace engine
