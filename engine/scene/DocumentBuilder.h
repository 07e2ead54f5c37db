#pragma once
// Builds game objects from the JSON of a scene or template document.
//
// An object:
//   {
//     "name": "Player", "tag": "Player", "layer": "Default", "active": true,
//     "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//     "rect": {"anchorMin": [0, 0], "sizeDelta": [200, 80], ...},      (UI objects: RectTransform fields)
//     "components": [{"type": "Rigidbody", "isKinematic": true}, ...],
//     "children": [ ... ]
//   }
// or a template instance, whose other keys override the template's root:
//   {"prefab": "raptor", "name": "Raptor", "transform": {...}, "components": [{"type": "Dino", "Speed": 4}]}
// (a listed component changes the root's first one of that type, or is added when it has none).
//
// Transform values are local (relative to the parent). Objects are created with
// their activation held (open a DeferredActivation around the build); references
// between them are resolved by Finish(), once every object exists.
#include <string>
#include <vector>

#include "engine/scene/Json.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Scene.h"

namespace engine {

class DocumentBuilder {
public:
    /// `source` names the document in messages ("scenes/Camp.json").
    explicit DocumentBuilder(std::string source);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    /// Builds `spec` (with its children) as a root object of `scene`. Null when the object
    /// could not be made at all; other faults are recorded and the object is still made.
    GameObject* BuildRoot(const Json& spec, const Scene& scene);
    /// Resolves the references read so far against the document's roots. Returns ok().
    bool Finish();

    bool ok() const { return ctx_.ok(); }
    /// Every fault, one a line, each naming the document, object path and field.
    std::string ErrorSummary() const { return ctx_.Summary(); }
    ReadContext& context() { return ctx_; }
    /// The document's root objects, in order.
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    GameObject* BuildObject(const Json& spec, GameObject* parent, const Scene& scene,
                            const std::string& parentPath);
    GameObject* PlaceTemplate(const Json& spec, GameObject* parent, const Scene& scene);
    void ReadTransform(GameObject& go, const Json& spec);
    void ReadRect(GameObject& go, const Json& spec);
    void ReadComponents(GameObject& go, const Json& list, bool overrideExisting);
    GameObject* Resolve(const std::string& path) const;

    ReadContext ctx_;
    std::vector<GameObject*> roots_;
    Ref<GameObject> holder_;  // a root to instantiate templates under before they move to the scene root
};

} // namespace engine
