/*
 * Keeps one process-wide table of 32 layer names, translates between names and numbers, and
 * combines names into bit masks. Each change to the table also advances the version counter, so
 * masks kept by name can tell they are out of date.
 */
#include "engine/object/LayerMask.h"

#include <array>

#include "engine/util/Debug.h"

namespace engine {
namespace {

std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Defaults();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers such as 3 hold empty strings, so an empty name would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Default and Water give 1 | 16 = 17; the shift is unsigned so that layer 31 fits.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    ++detail::g_layerNamesVersion;
}

void LayerMask::ResetLayerNames() {
    Names() = Defaults();
    ++detail::g_layerNamesVersion;
}

} // namespace engine
