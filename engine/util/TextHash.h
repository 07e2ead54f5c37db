#pragma once
// Hashes texts by their characters, so a table keyed by std::string can be searched
// with a std::string_view (with std::equal_to<>) and no string is built for the search.
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

} // namespace engine
