#pragma once
// Configuration assets by id: content/config/ID.json, a document
// {"type": "GameConfig", "id": "GameConfig", <field>: value, ...}. Each asset
// type registers once (STONECLAW_ASSET, engine/scene/AssetType.h, or a reader
// of its own with RegisterType); loading reads the document once and keeps it
// until Clear() or until the content root changes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Json.h"

#include "engine/scene/ReadContext.h"

namespace engine {

class Assets {
public:
    /// Builds an asset from its parsed document (`text` is the raw document, for readers
    /// that parse it themselves). Errors go to ctx; null or any error fails the load.
    using Reader = std::function<std::shared_ptr<const void>(const Json& document, std::string_view text,
                                                             ReadContext& ctx)>;

    /// Makes `typeName` (the document's "type") readable as the C++ type `type`.
    static void RegisterType(std::string typeName, std::type_index type, Reader reader);
    /// The registered name of a C++ asset type; empty when not registered.
    static std::string TypeName(std::type_index type);

    /// The asset `id` as a T, loaded on first use. Null on failure, with *error naming the
    /// file and the field (missing file, bad JSON, unknown type, a type other than T, ...).
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view id, std::string* error = nullptr) {
        return std::static_pointer_cast<const T>(LoadErased(id, typeid(T), error));
    }
    static std::shared_ptr<const void> LoadErased(std::string_view id, std::type_index type, std::string* error);

    /// Reads every asset of content/config whose type is registered, uncached; returns
    /// the errors (empty when every one reads cleanly).
    static std::vector<std::string> CheckAll();

    /// Forgets every loaded asset.
    static void Clear();
};

} // namespace engine
