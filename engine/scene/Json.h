#pragma once
// The JSON value documents are read into and written from. Objects keep their
// members in document order, so fields are applied in the order they were
// written and dumps list "name" and "type" first.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// Indented text of a value, with lists of plain values (vectors, colours) kept on one line.
std::string PrettyJson(const Json& value, int indent = 2);

} // namespace engine
