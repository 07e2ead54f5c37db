// Scene documents list a scene's configuration assets by id:
//   {"type": "ScriptableInstance", "scriptableMap": ["GameConfig", "AnalyticsManager"]}
#include "core/ScriptableAssets.h"
#include "core/ScriptableInstance.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// An asset of the registry of configuration assets, written as its id.
template <>
struct FieldCodec<game::ScriptableAsset> {
    static void Read(game::ScriptableAsset& out, const Json& value, ReadContext& ctx) {
        if (!value.is_string()) return ctx.Error("expected a configuration asset id, got " + detail::JsonKind(value));
        out = game::ScriptableAssets::Find(value.get<std::string>());
        if (!out) ctx.Error("no configuration asset \"" + value.get<std::string>() + "\" is registered");
    }
    static Json Write(const game::ScriptableAsset& asset) {
        std::string id = game::ScriptableAssets::IdOf(asset);
        return id.empty() ? Json(nullptr) : Json(id);
    }
};

} // namespace engine

namespace game {

STONECLAW_COMPONENT(ScriptableInstance, FIELD(scriptableMap));

} // namespace game
