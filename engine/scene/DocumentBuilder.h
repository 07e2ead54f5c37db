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
#include "engine/scene/DocumentLimits.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Scene.h"

namespace engine {

class DocumentBuilder {
public:
    /// `source` names the document in messages ("scenes/Camp.json"). Objects may sit at
    /// most `levels` levels below the roots (see DocumentLimits.h); `constrained` when the
    /// document is a template placed where fewer levels, or fewer nested templates, are
    /// left than it would have on its own: going beyond them then stops the build at once
    /// with notHere(), the document not being at fault.
    explicit DocumentBuilder(std::string source, int levels = kMaxObjectDepth, bool constrained = false);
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

    /// The deepest level below a root that an object reached (placed templates' insides counted).
    int deepest() const { return deepest_; }
    /// Game objects and components made, the copies of placed templates counted.
    size_t created() const { return created_; }
    /// A constrained build went beyond what was left to it (see the constructor).
    bool notHere() const { return notHere_; }
    /// The first limit the document (or a template it places) went beyond, constrained or not.
    Prefabs::Misfit misfit() const { return misfit_; }
    /// Why, in one line naming the document (a template's, when it is one this one places).
    const std::string& misfitReason() const { return misfitReason_; }

private:
    GameObject* BuildObject(const Json& spec, GameObject* parent, const Scene& scene,
                            const std::string& parentPath, int level);
    GameObject* PlaceTemplate(const Json& spec, GameObject* parent, const Scene& scene, int level);
    /// Counts `count` more objects; false (the fault reported once) beyond the document's limit.
    bool Reserve(size_t count);
    /// Notes the first misfit; a constrained build stops at it.
    void Misfits(Prefabs::Misfit why, const std::string& reason);
    void ReadTransform(GameObject& go, const Json& spec);
    void ReadRect(GameObject& go, const Json& spec);
    void ReadComponents(GameObject& go, const Json& list, bool overrideExisting);
    GameObject* Resolve(const std::string& path) const;

    Prefabs::Session session_;
    ReadContext ctx_;
    std::vector<GameObject*> roots_;
    Ref<GameObject> holder_;  // a root to instantiate templates under before they move to the scene root
    int levels_;
    bool constrained_;
    bool notHere_ = false;
    Prefabs::Misfit misfit_ = Prefabs::Misfit::None;
    std::string misfitReason_;
    bool full_ = false;
    int deepest_ = 0;
    size_t created_ = 0;
};

} // namespace engine
