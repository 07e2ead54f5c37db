/*
 * Turns live objects back into document JSON, recursing from a scene's roots through their
 * children. Components are written through their registered type. Copies of templates come out in
 * full, as plain objects with no "prefab" key.
 */
#include "engine/scene/DocumentWriter.h"

#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

Json WriteComponent(const Component& c) {
    if (const ComponentType* type = ComponentRegistry::Of(c)) return type->Write(c);
    // With no registered type there is no field table, so the type label is all that can be
    // written.
    return {{"type", detail::TypeLabel(typeid(c))}};
}

Json WriteObject(const GameObject& go, WriteOptions options) {
    Json out = Json::object();
    out["name"] = go.name();
    out["tag"] = go.tag();
    std::string layer = LayerMask::LayerToName(go.layer());
    // A layer without a name is written as its number, a form DocumentBuilder also accepts.
    if (layer.empty()) out["layer"] = go.layer();
    else out["layer"] = layer;
    out["active"] = go.activeSelf();
    // The keys added for options.state, this one and "worldPosition", are for inspection:
    // DocumentBuilder reports them as unknown keys.
    if (options.state) out["activeInHierarchy"] = go.activeInHierarchy();

    const Transform* t = go.transform();
    Json transform = {{"position", WriteField(t->localPosition())},
                                {"rotation", WriteField(t->localRotation())},
                                {"scale", WriteField(t->localScale())}};
    if (options.state) transform["worldPosition"] = WriteField(t->position());
    out["transform"] = std::move(transform);

    Json components = Json::array();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        const Component* c = go.GetComponentAt(i);
        // The transform is also among the components but already has its own key.
        if (!c->IsAlive() || c == t) continue;
        components.push_back(WriteComponent(*c));
    }
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        if (child->IsAlive()) children.push_back(WriteObject(*child, options));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

Json WriteScene(const Scene& scene, WriteOptions options) {
    Json objects = Json::array();
    for (const GameObject* root : scene.GetRootGameObjects()) objects.push_back(WriteObject(*root, options));
    return {{"objects", std::move(objects)}};
}

} // namespace engine
