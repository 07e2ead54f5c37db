#pragma once
// Reads an economy configuration asset from its packaged document
// ({"type": "<T>", "id": ..., fields}) through the record's field bindings.
// An absent document gives the asset's defaults: the configuration may
// leave an asset out.
#include <memory>
#include <string>
#include <string_view>

#include "core/config/ConfigDocument.h"
#include "core/config/ConfigFields.h"
#include "core/data/DataError.h"
#include "engine/io/Resources.h"

namespace game {

template <class T>
std::shared_ptr<T> ParseEconomyAsset(std::string_view text, std::string_view source, std::string_view type,
                                     DataFaults& faults) {
    auto doc = ParseConfigDocument(text, source, type, faults);
    if (!doc) return nullptr;
    auto asset = std::make_shared<T>();
    if (auto id = doc->find("id"); id != doc->end()) asset->id = id->template get<std::string>();
    ReadObject(*asset, *doc, FieldContext{std::string(source), faults, ""}, {"type", "id"});
    return asset;
}

/// The asset of the packaged document "config/<type>", or a default one when
/// there is no such document. Faults go to `faults`.
template <class T> std::shared_ptr<T> LoadEconomyAsset(std::string_view type, DataFaults& faults) {
    const std::string resource = "config/" + std::string(type);
    if (!engine::Resources::Exists(resource)) return std::make_shared<T>();
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        faults.Report({resource, 0, "", "", "the configuration asset cannot be read"});
        return nullptr;
    }
    return ParseEconomyAsset<T>(*text, resource, type, faults);
}

} // namespace game
