#pragma once
// Enumerations read and written by name in documents. Declare the names once,
// next to the enumeration and in its namespace (the lookup is by argument):
//
//   enum class DinoState { Idle, Walk, Run };
//   STONECLAW_ENUM(DinoState, Idle, Walk, Run);
//
// or, when the authored names are not the enumerators' own:
//
//   STONECLAW_ENUM_NAMES(DinoState, {"idle", DinoState::Idle}, {"walk", DinoState::Walk});
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

/// An enumeration with a name table (a StoneclawEnumNames(E) function beside it).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { StoneclawEnumNames(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

/// The value declared under `name`, or none.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumEntry<E>& entry : StoneclawEnumNames(E{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

/// The declared name of `value`; empty when it has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    for (const EnumEntry<E>& entry : StoneclawEnumNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

/// The names joined by ", ", for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const EnumEntry<E>& entry : StoneclawEnumNames(E{})) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}

namespace detail {
/// "A, B,C" -> {"A", "B", "C"} (views into `list`, which must outlive them).
std::vector<std::string_view> SplitEnumNames(std::string_view list);

template <class E, size_t N>
std::vector<EnumEntry<E>> MakeEnumEntries(std::string_view list, const E (&values)[N]) {
    std::vector<std::string_view> names = SplitEnumNames(list);
    std::vector<EnumEntry<E>> entries;
    for (size_t i = 0; i < N && i < names.size(); ++i) entries.push_back({names[i], values[i]});
    return entries;
}
} // namespace detail

} // namespace engine

/// Names an enumeration's values after its enumerators (plain names, no "= value").
#define STONECLAW_ENUM(E, ...)                                                                       \
    [[maybe_unused]] inline std::span<const ::engine::EnumEntry<E>> StoneclawEnumNames(E) {          \
        using enum E;                                                                                \
        static const E values[] = {__VA_ARGS__};                                                     \
        static const std::vector<::engine::EnumEntry<E>> entries =                                   \
            ::engine::detail::MakeEnumEntries<E>(#__VA_ARGS__, values);                              \
        return entries;                                                                              \
    }                                                                                                \
    static_assert(true)

/// Names an enumeration's values with explicit {"name", value} pairs.
#define STONECLAW_ENUM_NAMES(E, ...)                                                                 \
    [[maybe_unused]] inline std::span<const ::engine::EnumEntry<E>> StoneclawEnumNames(E) {          \
        static const ::engine::EnumEntry<E> entries[] = {__VA_ARGS__};                               \
        return entries;                                                                              \
    }                                                                                                \
    static_assert(true)
