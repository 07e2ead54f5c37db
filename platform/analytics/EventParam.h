#pragma once
// A typed, named event parameter (text, 64-bit integer or decimal), as the
// analytics SDKs take them: lists of parameters keep their order.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using ParamValue = std::variant<std::string, std::int64_t, double>;

struct EventParam {
    std::string name;
    ParamValue value;

    /// "name=value"; decimals in their shortest form that reads back.
    std::string Text() const;
    bool operator==(const EventParam&) const = default;
};

/// A named event with its parameters in order.
struct LoggedEvent {
    std::string name;
    std::vector<EventParam> params;
    bool operator==(const LoggedEvent&) const = default;
};

/// The value as text: the text itself, the integer in decimal, the decimal in shortest form.
std::string ParamText(const ParamValue& value);
/// Call-log arguments for a parameter list: one "name=value" each.
std::vector<std::string> ParamArgs(const std::vector<EventParam>& params);

} // namespace platform
