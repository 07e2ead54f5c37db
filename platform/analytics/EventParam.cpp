/*
 * Renders typed event parameters as text for the call logs, keeping their order.
 */
#include "platform/analytics/EventParam.h"

#include "platform/CallLog.h"

namespace platform {

std::string ParamText(const ParamValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    // With text and integer ruled out, double is the one alternative left for std::get.
    return ArgText(std::get<double>(value));
}

std::string EventParam::Text() const { return name + "=" + ParamText(value); }

std::vector<std::string> ParamArgs(const std::vector<EventParam>& params) {
    std::vector<std::string> args;
    for (const auto& param : params) args.push_back(param.Text());
    return args;
}

} // namespace platform
