#pragma once
// Reading configuration documents (JSON) into plain records through a table
// of field bindings declared next to each record type. A field is read by the
// kind of its member: numbers, texts, booleans, enumerations by name, lists,
// and nested records with their own tables. Unknown fields and values of the
// wrong kind are faults that name the document and the field path.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigValues.h"
#include "core/data/DataError.h"
#include "core/data/EnumNames.h"

namespace game {

/// Where a value is being read: the document and the path inside it.
struct FieldContext {
    std::string source;
    DataFaults& faults;
    std::string path;

    void Fault(const std::string& message) const { faults.Report({source, 0, "", path, message}); }
    /// The context of a member or element below this one.
    FieldContext Member(std::string_view name) const {
        return {source, faults, path.empty() ? std::string(name) : path + "." + std::string(name)};
    }
    FieldContext Element(size_t index) const {
        return {source, faults, path + "[" + std::to_string(index) + "]"};
    }
};

template <class T> struct FieldBinding {
    std::string_view name;
    std::function<void(T&, const nlohmann::json&, const FieldContext&)> read;
};

template <class T> using FieldTable = std::vector<FieldBinding<T>>;

/// Specialise for every record read from documents:
/// `static constexpr bool bound = true; static const FieldTable<T>& Table();`
template <class T> struct ConfigFields { static constexpr bool bound = false; };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Entries();
};

template <class T> void ReadValue(T& out, const nlohmann::json& value, const FieldContext& ctx);
template <class E> void ReadValue(std::vector<E>& out, const nlohmann::json& value, const FieldContext& ctx);

/// Reads the members of a JSON object into `out` by its table; members
/// listed in `skip` (such as "type" and "id" of a document) are left to the caller.
template <class T>
void ReadObject(T& out, const nlohmann::json& value, const FieldContext& ctx,
                std::initializer_list<std::string_view> skip = {}) {
    if (!value.is_object()) return ctx.Fault("expected an object");
    const auto& table = ConfigFields<T>::Table();
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (std::string_view s : skip)
            skipped = skipped || s == key;
        if (skipped) continue;
        const FieldBinding<T>* binding = nullptr;
        for (const auto& b : table)
            if (b.name == key) binding = &b;
        if (!binding) {
            ctx.Member(key).Fault("unknown field");
            continue;
        }
        binding->read(out, it.value(), ctx.Member(key));
    }
}

template <class T> void ReadValue(T& out, const nlohmann::json& value, const FieldContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return ctx.Fault("expected true or false");
        out = value.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (!value.is_number_integer()) return ctx.Fault("expected an integer");
        bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                        : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) return ctx.Fault("the integer is out of range");
        int64_t v = value.get<int64_t>();
        out = static_cast<int32_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) return ctx.Fault("expected a number");
        out = value.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return ctx.Fault("expected a text");
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_string()) return ctx.Fault("expected a text or null");
        out = value.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!value.is_string()) return ctx.Fault("expected the name of a value");
        auto parsed = ParseEnum<T>(value.get_ref<const std::string&>());
        if (!parsed) return ctx.Fault("\"" + value.get<std::string>() + "\" is not a known value");
        out = *parsed;
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        ReadValue(out.layers, value, ctx);
        out.Restamp();
    } else if constexpr (ConfigFields<T>::bound) {
        ReadObject(out, value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no reader for this member type");
    }
}

template <class E> void ReadValue(std::vector<E>& out, const nlohmann::json& value, const FieldContext& ctx) {
    if (!value.is_array()) return ctx.Fault("expected a list");
    out.clear();
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        ReadValue(out[i], value[i], ctx.Element(i));
}

/// A binding of the member `member` under the authored name `name`.
template <class T, class M> FieldBinding<T> Field(std::string_view name, M T::*member) {
    return {name, [member](T& obj, const nlohmann::json& v, const FieldContext& ctx) {
                ReadValue(obj.*member, v, ctx);
            }};
}

#define STONECLAW_CONFIG_FIELDS(T)                                                                           \
    template <> struct ConfigFields<T> {                                                                     \
        static constexpr bool bound = true;                                                                  \
        static const FieldTable<T>& Table();                                                                 \
    }

STONECLAW_CONFIG_FIELDS(Color);
STONECLAW_CONFIG_FIELDS(Vector2);
STONECLAW_CONFIG_FIELDS(Vector2Int);
STONECLAW_CONFIG_FIELDS(Vector3);

} // namespace game
