#include "core/save/SaveJson.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace game::save {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr; // JSON has no such numbers
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    // The shortest text that reads back to the float; as a double it dumps as
    // that same text, where the float's exact double value would not.
    return std::strtod(text, nullptr);
}

const char* KindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a real number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

void ThrowExpected(const char* what, const Json& j) {
    throw ConversionError(std::string("expected ") + what + ", found " + KindName(j));
}

void RequireObject(const Json& j) {
    if (!j.is_object()) ThrowExpected("an object", j);
}

std::int64_t ReadInteger(const Json& j, std::int64_t min, std::int64_t max) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (max < 0 || v > static_cast<std::uint64_t>(max))
            throw ConversionError("integer " + std::to_string(v) + " is out of range");
        return static_cast<std::int64_t>(v);
    }
    if (!j.is_number_integer()) ThrowExpected("an integer", j);
    auto v = j.get<std::int64_t>();
    if (v < min || v > max) throw ConversionError("integer " + std::to_string(v) + " is out of range");
    return v;
}

std::uint64_t ReadUnsigned(const Json& j, std::uint64_t max) {
    if (j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() < 0)
        throw ConversionError("integer " + std::to_string(j.get<std::int64_t>()) + " is out of range");
    if (!j.is_number_integer()) ThrowExpected("an integer", j);
    auto v = j.get<std::uint64_t>();
    if (v > max) throw ConversionError("integer " + std::to_string(v) + " is out of range");
    return v;
}

namespace {

/// The double that a float's shortest text reads back as (what the save holds).
double ShortestAsDouble(float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    return std::strtod(text, nullptr);
}

} // namespace

float ReadFloat(const Json& j) {
    if (!j.is_number()) ThrowExpected("a number", j);
    double v = j.get<double>();
    // Values from the largest float up to half a step beyond it round to the
    // largest float; beyond that the conversion would be undefined.
    static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!(std::fabs(v) < limit))
        throw ConversionError("number " + j.dump() + " is out of range for a 32-bit real");
    const float nearest = static_cast<float>(v);
    if (static_cast<double>(nearest) == v || ShortestAsDouble(nearest) == v) return nearest;
    // Rounding the text to a double and then to a float can miss the float the
    // text was written from (7.038531e-26 does): take the neighbour whose text it is.
    for (float neighbour : {std::nextafter(nearest, INFINITY), std::nextafter(nearest, -INFINITY)})
        if (std::isfinite(neighbour) && ShortestAsDouble(neighbour) == v) return neighbour;
    return nearest;
}

engine::DateTime ReadDateTime(const Json& j) {
    if (!j.is_string()) ThrowExpected("a date-time string", j);
    const auto& text = j.get_ref<const std::string&>();
    auto parsed = engine::DateTime::TryParseRoundTrip(text);
    if (!parsed) throw ConversionError("\"" + text + "\" is not a date-time in round-trip form");
    return *parsed;
}

std::int64_t ReadIntegerKey(const std::string& key, std::int64_t min, std::int64_t max) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    if (ec != std::errc() || end != key.data() + key.size() || key.empty())
        throw ConversionError("map key \"" + key + "\" is not an integer");
    if (v < min || v > max) throw ConversionError("map key \"" + key + "\" is out of range");
    return v;
}

} // namespace game::save
