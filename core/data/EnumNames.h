#pragma once
// Enumerations read from sheets and configuration documents by their
// declared names. Each enumeration lists its names once, in a specialisation
// of EnumNames next to its declaration.
#include <optional>
#include <span>
#include <string_view>

namespace game {

template <class E> struct EnumEntry {
    std::string_view name;
    E value;
};

/// Specialise with `static std::span<const EnumEntry<E>> Entries()`.
template <class E> struct EnumNames;

/// The enumerator declared with exactly this name, or none.
template <class E> std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumNames<E>::Entries())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

/// The declared name of the value, or the empty text for a value without one.
template <class E> std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::Entries())
        if (entry.value == value) return entry.name;
    return {};
}

} // namespace game
