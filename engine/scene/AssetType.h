#pragma once
// Registering a configuration asset type read through its field table:
//
//   struct SpawnTuning { std::string id; float interval = 5; std::vector<std::string> dinos; };
//   STONECLAW_ASSET(SpawnTuning, FIELD(interval), FIELD(dinos));
//
// makes content/config/ID.json {"type": "SpawnTuning", "id": "ID", "interval": 3, ...}
// loadable with Assets::Load<SpawnTuning>("ID") and as an AssetRef<SpawnTuning> field.
// A member `id` (a string), when the type has one, receives the asset's id.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Assets.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registration.h"

namespace engine {

template <class T>
struct AssetRegistration {
    explicit AssetRegistration(std::string_view typeName) {
        Assets::RegisterType(std::string(typeName), typeid(T),
                             [](const Json& document, std::string_view, ReadContext& ctx) {
                                 auto asset = std::make_shared<T>();
                                 if constexpr (requires { asset->id = std::string(); }) {
                                     if (auto it = document.find("id"); it != document.end() && it->is_string())
                                         asset->id = it->template get<std::string>();
                                 }
                                 ReadRecord(*asset, document, ctx, {"type", "id"});
                                 return std::shared_ptr<const void>(std::move(asset));
                             });
    }
};

} // namespace engine

/// Declares the field table of asset type T and registers it under its own name.
#define STONECLAW_ASSET(T, ...)                                                                     \
    STONECLAW_RECORD(T, __VA_ARGS__);                                                               \
    static const ::engine::AssetRegistration<T> STONECLAW_CAT(stoneclaw_asset_, __COUNTER__)(       \
        ::engine::detail::ShortTypeName(#T))
