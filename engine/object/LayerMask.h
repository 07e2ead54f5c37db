#pragma once
// Layers: 32 numbered layers with names, and bit masks built from names.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
/// Moves on with every renaming of a layer (see LayerMask::NamesVersion); inline, as masks
/// kept by name test it on every query.
inline unsigned g_layerNamesVersion = 0;
} // namespace detail

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask is its bits
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) & (1u << layer)) != 0; }

    /// Layer number of a name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer number; empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    /// Mask with the bits of every named layer (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Names a layer (0..31). The defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    /// 4 "Water", 5 "UI".
    static void SetLayerName(int layer, std::string_view name);
    /// Back to the default names.
    static void ResetLayerNames();
    /// Moves on with every renaming (and reset), so a mask built from names can be
    /// kept while it stays the same.
    static unsigned NamesVersion() { return detail::g_layerNamesVersion; }
};

} // namespace engine
