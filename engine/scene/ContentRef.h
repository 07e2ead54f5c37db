#pragma once
// Fields that name content by id rather than by path: an object template
// (content/prefabs/ID.json) or a configuration asset (content/config/ID.json).
// Documents write them as the id text, or null for none. Reading a document
// checks that the template exists and loads the asset, so a wrong id fails
// the load with the field's location.
#include <memory>
#include <string>

namespace engine {

/// An object template by id; Prefabs::Instantiate(ref, ...) makes a copy.
struct PrefabRef {
    std::string id;

    PrefabRef() = default;
    explicit PrefabRef(std::string id_) : id(std::move(id_)) {}
    explicit operator bool() const { return !id.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

/// A configuration asset of type T by id, loaded when the document is read.
template <class T>
struct AssetRef {
    std::string id;
    std::shared_ptr<const T> asset;

    /// The asset, or null for none.
    const T* Get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    const T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
};

} // namespace engine
