#pragma once
// Small helpers shared by the registration macros.
#include <string_view>

#define STONECLAW_CAT_(a, b) a##b
#define STONECLAW_CAT(a, b) STONECLAW_CAT_(a, b)

namespace engine::detail {
/// "game::NPCController" -> "NPCController": the authored name of a registered type.
std::string_view ShortTypeName(std::string_view qualified);
} // namespace engine::detail
