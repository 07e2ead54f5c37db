#pragma once
// Writes saved values straight to JSON text, in the same forms as Write (see
// SaveJson.h) but without building a JSON tree first: a forced save writes
// the whole store, and building and freeing the trees would cost more than
// the text itself. Records declared with SAVE_RECORD write their fields in
// declaration order; other records go through their to_json.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/util/DateTime.h"

namespace game::save {

/// The text a save is written into, with the scalar forms.
class TextOut {
public:
    explicit TextOut(std::string& out) : out_(out) {}

    void Raw(char c) { out_ += c; }
    void Raw(std::string_view s) { out_ += s; }
    void Null() { out_ += "null"; }
    void Bool(bool v) { out_ += v ? "true" : "false"; }
    void Int(std::int64_t v);
    void UInt(std::uint64_t v);
    /// Shortest text that reads back to the float, with ".0" when whole.
    void Float(float v);
    /// Shortest text that reads back to the double, with ".0" when whole.
    void Double(double v);
    /// A JSON string; invalid UTF-8 is written as U+FFFD.
    void String(std::string_view s);
    /// "name": for a field name that needs no escaping.
    void FieldName(const char* name, bool& first);
    /// A JSON tree, as nlohmann-json dumps it.
    void Tree(const nlohmann::json& j);

private:
    std::string& out_;
};

} // namespace game::save
