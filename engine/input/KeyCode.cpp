/*
 * Converts key codes to text and back through one table whose row number is the code's value.
 * KeyName indexes the table directly, while ParseKey scans it and turns the matching row number
 * into the code, so both are right only while the rows stand in the enumerator order of KeyCode.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct Names {
    std::string_view shortName;
    std::string_view codeName;
};

// The size comes from the enum, so a key added there without a row here still compiles: the rows
// after the gap shift by one and the last one is left with empty names.
constexpr std::array<Names, kKeyCodeCount> kNames = {{
    {"none", "None"},
    {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"}, {"h", "H"},
    {"i", "I"}, {"j", "J"}, {"k", "K"}, {"l", "L"}, {"m", "M"}, {"n", "N"}, {"o", "O"}, {"p", "P"},
    {"q", "Q"}, {"r", "R"}, {"s", "S"}, {"t", "T"}, {"u", "U"}, {"v", "V"}, {"w", "W"}, {"x", "X"},
    {"y", "Y"}, {"z", "Z"},
    {"0", "Alpha0"}, {"1", "Alpha1"}, {"2", "Alpha2"}, {"3", "Alpha3"}, {"4", "Alpha4"},
    {"5", "Alpha5"}, {"6", "Alpha6"}, {"7", "Alpha7"}, {"8", "Alpha8"}, {"9", "Alpha9"},
    {"space", "Space"}, {"return", "Return"}, {"escape", "Escape"}, {"backspace", "Backspace"}, {"tab", "Tab"},
    {"left shift", "LeftShift"}, {"right shift", "RightShift"}, {"left ctrl", "LeftControl"},
    {"right ctrl", "RightControl"}, {"left alt", "LeftAlt"}, {"right alt", "RightAlt"},
    {"up", "UpArrow"}, {"down", "DownArrow"}, {"left", "LeftArrow"}, {"right", "RightArrow"},
    {"f1", "F1"}, {"f2", "F2"}, {"f3", "F3"}, {"f4", "F4"}, {"f5", "F5"}, {"f6", "F6"},
    {"f7", "F7"}, {"f8", "F8"}, {"f9", "F9"}, {"f10", "F10"}, {"f11", "F11"}, {"f12", "F12"},
}};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::string_view KeyName(KeyCode key) {
    auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index].shortName : std::string_view("none");
}

bool ParseKey(std::string_view name, KeyCode& out) {
    // Starts past None, so "none" does not parse. "1" stops at row 28 and yields Alpha1; on
    // failure out keeps its old value.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (EqualNoCase(name, kNames[i].shortName) || EqualNoCase(name, kNames[i].codeName)) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
