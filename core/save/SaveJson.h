#pragma once
// The JSON forms of saved values, written and read the same way everywhere:
// integers and enumerations as JSON integers, 32-bit reals in their shortest
// form ("3.0"), date-times in the round-trip text form, lists and sets as
// arrays, text-keyed maps as objects, records as objects of their fields.
//
// Reading is strict: a value of the wrong kind, an integer out of range or a
// real with a fraction where an integer is expected is an error
// (`ConversionError`) naming the path inside the value, never a silent
// truncation. Given a `DroppedEntries`, a read leaves out only the entries of
// maps, lists and sets that fail, and notes each, so one bad entry does not
// cost the whole value. A record declares its saved fields once with SAVE_RECORD.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/SaveJsonText.h"
#include "engine/util/DateTime.h"

namespace game::save {

using Json = nlohmann::json;

/// A saved value that does not have the form its reader expects.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The entries a lenient read left out, each "<path>: <reason>"
/// ("[\"wood\"]: integer 4294967296 is out of range").
struct DroppedEntries {
    std::vector<std::string> entries;
    /// The path inside the value of what is being read.
    std::string at;
};

/// The JSON number of a 32-bit real: the double nearest to its shortest
/// decimal text, so that the dumped text is that shortest form.
Json FloatToJson(float value);
/// "a number", "a string", ... for error messages.
const char* KindName(const Json& j);
/// Throws a ConversionError "expected <what>, found <kind of j>".
[[noreturn]] void ThrowExpected(const char* what, const Json& j);
/// Throws unless j is a JSON object (records are objects).
void RequireObject(const Json& j);
/// Reads a JSON integer into a signed 64-bit range check.
std::int64_t ReadInteger(const Json& j, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& j, std::uint64_t max);
float ReadFloat(const Json& j);
engine::DateTime ReadDateTime(const Json& j);
/// Parses a decimal map key ("12") as an integer key; throws on anything else.
std::int64_t ReadIntegerKey(const std::string& key, std::int64_t min, std::int64_t max);

namespace detail {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept MapLike = requires(T m, typename T::key_type k) {
    typename T::mapped_type;
    m[k];
    m.begin();
    m.end();
    m.clear();
};

template <class T>
concept SetLike = !MapLike<T> && requires(T s, typename T::value_type v) {
    typename T::key_type;
    s.insert(v);
    s.clear();
};

template <class T>
concept ListLike =
    !MapLike<T> && !SetLike<T> && !std::is_same_v<T, std::string> && requires(T c, typename T::value_type v) {
    c.push_back(v);
    c.begin();
    c.clear();
};

template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <class K> K ReadKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>)
        return text;
    else {
        static_assert(std::is_integral_v<K>, "saved maps have text or integer keys");
        return static_cast<K>(ReadIntegerKey(text, std::int64_t(std::numeric_limits<K>::min()),
                                             std::int64_t(std::numeric_limits<K>::max())));
    }
}

/// Runs f, prefixing a failure's message with the position it happened at.
template <class F> void AtPath(const std::string& where, F&& f) {
    try {
        f();
    } catch (const ConversionError& e) {
        throw ConversionError(where + ": " + e.what());
    } catch (const Json::exception& e) {
        throw ConversionError(where + ": " + e.what());
    }
}

/// Runs f for one entry of a container: strictly without `dropped` (a failure
/// fails the container), else a failure is noted there and f's result left out.
/// Returns whether the entry was read.
template <class F> bool ReadEntry(DroppedEntries* dropped, const std::string& where, F&& f) {
    if (!dropped) {
        AtPath(where, f);
        return true;
    }
    const std::size_t outer = dropped->at.size();
    dropped->at += where;
    auto leaveOut = [&](const char* why) {
        dropped->entries.push_back(dropped->at + ": " + why);
        dropped->at.resize(outer);
        return false;
    };
    try {
        f();
    } catch (const ConversionError& e) {
        return leaveOut(e.what());
    } catch (const Json::exception& e) {
        return leaveOut(e.what());
    }
    dropped->at.resize(outer);
    return true;
}

template <class T, class = void> struct HasFieldReader : std::false_type {};
template <class T>
struct HasFieldReader<T, std::void_t<decltype(SaveReadFields(std::declval<const Json&>(), std::declval<T&>(),
                                                             std::declval<DroppedEntries*>()))>>
    : std::true_type {};

} // namespace detail

/// Writes value into j in its saved JSON form.
template <class T> void Write(Json& j, const T& value) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        j = value;
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatToJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        j = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        j = value.ToRoundTripString();
    } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (value)
            Write(j, *value);
        else
            j = nullptr;
    } else if constexpr (MapLike<T>) {
        j = Json::object();
        for (const auto& [key, element] : value)
            Write(j[KeyText(key)], element);
    } else if constexpr (SetLike<T> || ListLike<T>) {
        j = Json::array();
        for (const auto& element : value)
            Write(j.emplace_back(), element);
    } else {
        j = value; // a record: its to_json, found by argument-dependent lookup
    }
}

template <class T>
concept HasTextWriter = requires(TextOut& out, const T& value) {
    SaveWriteText(out, value);
};

/// Writes value's saved JSON form straight to text (the same value as Write).
template <class T> void WriteText(TextOut& out, const T& value) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Int(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        out.Raw('"');
        out.Raw(value.ToRoundTripString());
        out.Raw('"');
    } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (value)
            WriteText(out, *value);
        else
            out.Null();
    } else if constexpr (MapLike<T>) {
        out.Raw('{');
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out.Raw(',');
            first = false;
            out.String(KeyText(key));
            out.Raw(':');
            WriteText(out, element);
        }
        out.Raw('}');
    } else if constexpr (SetLike<T> || ListLike<T>) {
        out.Raw('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.Raw(',');
            first = false;
            WriteText(out, element);
        }
        out.Raw(']');
    } else if constexpr (HasTextWriter<T>) {
        SaveWriteText(out, value); // declared with SAVE_RECORD
    } else {
        Json j;
        Write(j, value);
        out.Tree(j);
    }
}

/// Reads j into out, throwing ConversionError when j does not have T's form.
/// With `dropped`, entries of maps, lists and sets that do not have their form
/// are left out and noted there instead.
template <class T> void Read(const Json& j, T& out, DroppedEntries* dropped = nullptr) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowExpected("a boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>)
            out =
                static_cast<T>(ReadInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        else
            out = static_cast<T>(ReadUnsigned(j, std::numeric_limits<U>::max()));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(ReadUnsigned(j, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ThrowExpected("a number", j);
        out = j.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ThrowExpected("a string", j);
        out = j.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        out = ReadDateTime(j);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            auto made = std::make_shared<typename T::element_type>();
            Read(j, *made, dropped);
            out = std::move(made);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            Read(j, inner, dropped);
            out = std::move(inner);
        }
    } else if constexpr (MapLike<T>) {
        if (!j.is_object()) ThrowExpected("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            typename T::mapped_type element{};
            typename T::key_type key{};
            if (ReadEntry(dropped, "[\"" + name + "\"]", [&] {
                    key = ReadKey<typename T::key_type>(name);
                    Read(it.value(), element, dropped);
                }))
                out[std::move(key)] = std::move(element);
        }
    } else if constexpr (SetLike<T> || ListLike<T>) {
        if (!j.is_array()) ThrowExpected("an array", j);
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            if (!ReadEntry(dropped, "[" + std::to_string(i) + "]", [&] { Read(j[i], element, dropped); }))
                continue;
            if constexpr (SetLike<T>)
                out.insert(std::move(element));
            else
                out.push_back(std::move(element));
        }
    } else if constexpr (HasFieldReader<T>::value) {
        SaveReadFields(j, out, dropped); // declared with SAVE_RECORD
    } else {
        RequireObject(j);
        j.get_to(out); // a record: its from_json, found by argument-dependent lookup
    }
}

/// The value of type T that j holds (see Read).
template <class T> T FromJson(const Json& j, DroppedEntries* dropped = nullptr) {
    T out{};
    Read(j, out, dropped);
    return out;
}

/// Writes one field of a record under its name.
template <class T> void WriteField(Json& j, const char* name, const T& value) {
    Write(j[name], value);
}

/// Writes one field of a record as text, after a comma unless it is the first.
template <class T> void WriteTextField(TextOut& out, bool& first, const char* name, const T& value) {
    out.FieldName(name, first);
    WriteText(out, value);
}

/// Reads one field of a record; a missing member leaves the field as it is.
/// A field that fails fails the record (with `dropped`, entries inside it are
/// left out one by one).
template <class T>
void ReadField(const Json& j, const char* name, T& value, DroppedEntries* dropped = nullptr) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!dropped) {
        detail::AtPath(name, [&] { Read(*it, value); });
        return;
    }
    const std::size_t outer = dropped->at.size();
    dropped->at += std::string(".") + name;
    try {
        detail::AtPath(name, [&] { Read(*it, value, dropped); });
    } catch (...) {
        dropped->at.resize(outer);
        throw;
    }
    dropped->at.resize(outer);
}

} // namespace game::save

#define SAVE_RECORD_WRITE_FIELD(field) ::game::save::WriteField(save_json, #field, save_record.field);
#define SAVE_RECORD_READ_FIELD(field)                                                                        \
    ::game::save::ReadField(save_json, #field, save_record.field, save_dropped);
#define SAVE_RECORD_TEXT_FIELD(field)                                                                        \
    ::game::save::WriteTextField(save_out, save_first, #field, save_record.field);

/// Declares the saved JSON form of a record once, next to the record, in the
/// record's namespace: SAVE_RECORD(Order, itemId, targetAmount, currentAmount).
/// Members are named after the fields, written in declaration order; members
/// missing on reading keep the field's current value, unknown members are
/// ignored.
#define SAVE_RECORD(Type, ...)                                                                               \
    inline void to_json(nlohmann::json& save_json, const Type& save_record) {                                \
        save_json = nlohmann::json::object();                                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_RECORD_WRITE_FIELD, __VA_ARGS__))                      \
    }                                                                                                        \
    inline void SaveReadFields(const nlohmann::json& save_json, Type& save_record,                           \
                               ::game::save::DroppedEntries* save_dropped) {                                 \
        ::game::save::RequireObject(save_json);                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_RECORD_READ_FIELD, __VA_ARGS__))                       \
    }                                                                                                        \
    inline void from_json(const nlohmann::json& save_json, Type& save_record) {                              \
        SaveReadFields(save_json, save_record, nullptr);                                                     \
    }                                                                                                        \
    inline void SaveWriteText(::game::save::TextOut& save_out, const Type& save_record) {                    \
        bool save_first = true;                                                                              \
        save_out.Raw('{');                                                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_RECORD_TEXT_FIELD, __VA_ARGS__))                       \
        save_out.Raw('}');                                                                                   \
    }
