#pragma once
// One value of the save store. Booleans, numbers, date-times and enumerations
// are held as copies; texts, lists, sets, maps and records are held by
// reference (a shared object that its owner may change in place, so the next
// save writes the change). Values read back from the save text are untyped:
// booleans, 64-bit integers, doubles, texts and JSON trees, converted at the
// first typed read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>

#include "core/save/SaveJson.h"
#include "engine/util/DateTime.h"

namespace game::save {

/// An enumeration value with the enumeration it belongs to.
struct EnumValue {
    std::type_index type;
    std::int64_t number;
};

/// How a by-reference kind is written.
struct RefKind {
    std::type_index type;
    void (*write)(Json& j, const void* object);
    void (*writeText)(TextOut& out, const void* object);
};

template <class X> const RefKind& RefKindOf() {
    static const RefKind kind{
        typeid(X), [](Json& j, const void* object) { Write(j, *static_cast<const X*>(object)); },
        [](TextOut& out, const void* object) { WriteText(out, *static_cast<const X*>(object)); }};
    return kind;
}

/// A by-reference value: the shared object and how to write it.
struct RefValue {
    std::shared_ptr<void> object;
    const RefKind* kind;
};

/// A JSON array, object or out-of-range integer read back from the save text.
using UntypedTree = std::shared_ptr<const Json>;

/// The held value; monostate is "none" (an absent object or a JSON null).
using SaveValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                               engine::DateTime, EnumValue, RefValue, UntypedTree>;

template <class T>
inline constexpr bool IsCopyKind =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, engine::DateTime> ||
    std::is_enum_v<T>;

template <class T> inline constexpr bool IsRefKind = detail::IsSharedPtr<T>::value;

template <class T>
inline constexpr bool IsStorable = IsCopyKind<T> || IsRefKind<T> || std::is_same_v<T, std::string>;

/// The store's value for a typed value.
template <class T> SaveValue MakeValue(T value) {
    static_assert(IsStorable<T>, "the save store holds bool, int32, int64, float, double, DateTime, "
                                 "enumerations, std::string and std::shared_ptr<T> of texts, "
                                 "containers and records");
    if constexpr (std::is_enum_v<T>) {
        return EnumValue{typeid(T), static_cast<std::int64_t>(value)};
    } else if constexpr (IsCopyKind<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return RefValue{std::make_shared<std::string>(std::move(value)), &RefKindOf<std::string>()};
    } else {
        using X = typename T::element_type;
        if (!value) return std::monostate{};
        return RefValue{std::shared_ptr<void>(std::move(value)), &RefKindOf<X>()};
    }
}

/// The value itself when it already is a T (records and lists by their type).
template <class T> std::optional<T> TryGetAs(const SaveValue& v) {
    if constexpr (std::is_enum_v<T>) {
        if (auto* e = std::get_if<EnumValue>(&v); e && e->type == typeid(T)) return static_cast<T>(e->number);
    } else if constexpr (IsCopyKind<T>) {
        if (auto* p = std::get_if<T>(&v)) return *p;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* r = std::get_if<RefValue>(&v); r && r->kind->type == typeid(std::string))
            return *static_cast<const std::string*>(r->object.get());
    } else {
        using X = typename T::element_type;
        if (auto* r = std::get_if<RefValue>(&v); r && r->kind->type == typeid(X))
            return std::static_pointer_cast<X>(r->object);
    }
    return std::nullopt;
}

inline bool IsNone(const SaveValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

/// Writes the value's JSON form into j.
void ToJson(const SaveValue& v, Json& j);
/// Writes the value's JSON form as text.
void ToJsonText(const SaveValue& v, TextOut& out);
/// The untyped value of a JSON node read back from the save text; the node
/// may be moved from.
SaveValue FromUntypedJson(Json&& node);

} // namespace game::save
