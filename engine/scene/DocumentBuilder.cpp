/*
 * Turns a document's JSON into live game objects in two phases. BuildRoot recurses through an
 * object and its children, creating each one or copying a template, then applies its keys;
 * references met on the way are only queued in the read context. Finish, called after the last
 * BuildRoot, resolves them by path among the recorded roots. Most faults are recorded and the
 * build goes on, but running out of the object budget, or out of room in a constrained build,
 * makes further BuildObject calls return null.
 */
#include "engine/scene/DocumentBuilder.h"

#include <algorithm>
#include <array>

#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Excerpt.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 9> kObjectKeys = {"name",      "tag",  "layer",      "active",  "transform",
                                                         "rect",      "prefab", "components", "children"};
constexpr std::array<std::string_view, 3> kTransformKeys = {"position", "rotation", "scale"};

template <size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
    std::string out;
    for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

template <size_t N>
bool Known(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

DocumentBuilder::DocumentBuilder(std::string source, int levels, bool constrained)
    : ctx_(std::move(source)), levels_(levels), constrained_(constrained) {}

// The holder is still there only when a root template was placed and Finish did not run
// afterwards.
DocumentBuilder::~DocumentBuilder() {
    if (GameObject* holder = holder_.Get()) DestroyImmediate(holder);
}

GameObject* DocumentBuilder::BuildRoot(const Json& spec, const Scene& scene) {
    GameObject* go = BuildObject(spec, nullptr, scene, "", 0);
    if (go) roots_.push_back(go);
    ctx_.SetObject("");
    return go;
}

// The limit itself is allowed: with 99,999 made, Reserve(1) succeeds and reaches 100,000, while
// Reserve(2) fails and leaves the count as it was. The first failure sets full_, and from then on
// even a request that would fit is refused without another message.
bool DocumentBuilder::Reserve(size_t count) {
    if (full_) return false;
    if (created_ + count > kMaxDocumentObjects) {
        full_ = true;
        ctx_.Error("the document makes more than " + std::to_string(kMaxDocumentObjects) +
                   " game objects and components (templates' copies counted)");
        return false;
    }
    created_ += count;
    return true;
}

void DocumentBuilder::Misfits(Prefabs::Misfit why, const std::string& reason) {
    if (misfit_ == Prefabs::Misfit::None) {
        misfit_ = why;
        misfitReason_ = reason;
    }
    // Constrained, the document may be sound: it is a placer above it that has no room.
    if (constrained_) notHere_ = true;
}

GameObject* DocumentBuilder::BuildObject(const Json& spec, GameObject* parent, const Scene& scene,
                                         const std::string& parentPath, int level) {
    // Callers up the recursion don't check for a stopped build; their child loops run on, and each
    // call ends here.
    if (notHere_ || full_) return nullptr;
    if (!spec.is_object()) {
        ctx_.SetObject(parentPath);
        ctx_.Error("expected an object description, got " + detail::JsonKind(spec));
        return nullptr;
    }
    std::string name = "GameObject";
    auto nameIt = spec.find("name");
    if (nameIt != spec.end()) {
        if (nameIt->is_string()) name = nameIt->get<std::string>();
    }
    const bool isInstance = spec.contains("prefab");
    // An unnamed instance takes the template's id as its name, so {"prefab": "raptor"} becomes
    // "raptor". The name is settled before anything else because the path in messages, and later
    // lookups by reference, are made from it.
    if (isInstance && nameIt == spec.end()) {
        if (const auto& id = spec["prefab"]; id.is_string()) name = id.get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.SetObject(path);
    if (nameIt != spec.end() && !nameIt->is_string()) {
        auto scope = ctx_.Member("name");
        ctx_.Error("expected a string, got " + detail::JsonKind(*nameIt));
    }
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        if (Known(kObjectKeys, it.key())) continue;
        auto scope = ctx_.Member(it.key());
        ctx_.Error("unknown key (expected " + KeyList(kObjectKeys) + ")");
    }

    GameObject* go = nullptr;
    if (isInstance) {
        go = PlaceTemplate(spec, parent, scene, level);
        if (go == nullptr) return nullptr;
        go->SetName(name);
        ctx_.SetObject(path);
    } else {
        if (!Reserve(1)) return nullptr;
        go = GameObject::Create(name, parent ? parent->scene() : scene);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        deepest_ = std::max(deepest_, level);
    }

    if (auto it = spec.find("tag"); it != spec.end()) {
        auto scope = ctx_.Member("tag");
        std::string tag;
        // An empty tag sets nothing, so an instance keeps the tag it got from its template.
        ReadField(tag, *it, ctx_);
        if (!tag.empty()) go->SetTag(tag);
    }
    if (auto it = spec.find("layer"); it != spec.end()) {
        auto scope = ctx_.Member("layer");
        if (it->is_string()) {
            int layer = LayerMask::NameToLayer(it->get<std::string>());
            if (layer < 0) ctx_.Error("no layer is named \"" + Excerpt(it->get_ref<const std::string&>()) + "\"");
            else go->SetLayer(layer);
        } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
            // The range was tested as a 64-bit value before this narrowing; tested as an int,
            // 4294967296 could wrap to 0 and pass for a valid layer.
            go->SetLayer(it->get<int>());
        } else {
            ctx_.Error("expected a layer name or a number 0..31, got " + detail::JsonKind(*it));
        }
    }
    if (auto it = spec.find("transform"); it != spec.end()) ReadTransform(*go, *it);
    if (auto it = spec.find("rect"); it != spec.end()) ReadRect(*go, *it);
    if (auto it = spec.find("components"); it != spec.end()) ReadComponents(*go, *it, isInstance);
    if (auto it = spec.find("children"); it != spec.end()) {
        if (!it->is_array()) {
            auto scope = ctx_.Member("children");
            ctx_.Error("expected a list of objects, got " + detail::JsonKind(*it));
        } else if (!it->empty() && level + 1 > levels_) {
            // An object on the last permitted level may have an empty list but no children: with
            // levels_ at 10, a child of a level 10 object would be at 11. The message blames the
            // placement only when the build is constrained and that level is still within
            // kMaxObjectDepth; past it, the document is too deep wherever it is placed.
            auto scope = ctx_.Member("children");
            const std::string message =
                level + 1 > kMaxObjectDepth || !constrained_
                    ? "children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels"
                    : "children would sit deeper than " + std::to_string(kMaxObjectDepth) +
                          " levels where the template is placed";
            ctx_.Error(message);
            Misfits(Prefabs::Misfit::Depth, ctx_.Where() + ": " + message);
        } else {
            for (const Json& child : *it) BuildObject(child, go, scene, path, level + 1);
            ctx_.SetObject(path);
        }
    }
    if (auto it = spec.find("active"); it != spec.end()) {
        auto scope = ctx_.Member("active");
        bool active = true;
        // Comparing error counts tells whether this one read failed, whatever faults came earlier.
        // On failure the object keeps its present state.
        size_t before = ctx_.errorCount();
        ReadField(active, *it, ctx_);
        if (ctx_.errorCount() == before) go->SetActive(active);
    }
    return go;
}

// Returns the copy of the template's root, or null with the fault recorded. The caller then
// applies the other keys of `spec` to that copy as overrides.
GameObject* DocumentBuilder::PlaceTemplate(const Json& spec, GameObject* parent, const Scene& scene, int level) {
    const Json& idJson = spec["prefab"];
    auto scope = ctx_.Member("prefab");
    if (!idJson.is_string()) {
        ctx_.Error("expected a template id, got " + detail::JsonKind(idJson));
        return nullptr;
    }
    const std::string& id = idJson.get_ref<const std::string&>();
    auto refuse = [&](const std::string& error) -> GameObject* {
        ctx_.Error("template \"" + Excerpt(id) + "\" cannot be placed");
        ctx_.ErrorRaw(error);
        return nullptr;
    };
    std::string error;
    // The template gets only the levels left below this object: at level 3 of 256 it may go 253
    // deeper. If it turns out 5 deep, this document's deepest level becomes at least 8.
    const Prefabs::Placement placed = Prefabs::Place(id, levels_ - level, &error);
    if (placed.notHere()) {
        // When this build is itself constrained, this also sets notHere_, which passes the lack of
        // room on to whoever placed this document.
        Misfits(placed.misfit, error);
        return refuse(error);
    }
    if (placed.original == nullptr) return refuse(error);
    // The whole copy is paid for before it is made, so a template that would exceed the budget is
    // never instantiated here.
    if (!Reserve(placed.objects)) return nullptr;
    deepest_ = std::max(deepest_, level + placed.depth);
    GameObject* original = placed.original;
    if (parent) return engine::Instantiate(original, parent->transform(), false);
    // Instantiate places parentless copies in the active scene; this one belongs to the
    // scene being built, so it is made under a holder there and then moved to the root.
    if (!holder_) holder_ = GameObject::Create("_placing", scene);
    GameObject* copy = engine::Instantiate(original, holder_->transform(), false);
    if (copy) copy->transform()->SetParent(nullptr, false);
    return copy;
}

// Each value starts from the current one and is stored only if its read added no error. A missing
// or faulty key thus leaves the template's value, or the default of a new object, in place.
void DocumentBuilder::ReadTransform(GameObject& go, const Json& spec) {
    auto scope = ctx_.Member("transform");
    if (!spec.is_object()) return ctx_.Error("expected {\"position\", \"rotation\", \"scale\"}, got " + detail::JsonKind(spec));
    Transform* t = go.transform();
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        auto member = ctx_.Member(it.key());
        size_t before = ctx_.errorCount();
        if (it.key() == "position") {
            Vector3 v = t->localPosition();
            ReadField(v, *it, ctx_);
            if (ctx_.errorCount() == before) t->SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            Quaternion q = t->localRotation();
            ReadField(q, *it, ctx_);
            if (ctx_.errorCount() == before) t->SetLocalRotation(q);
        } else if (it.key() == "scale") {
            Vector3 v = t->localScale();
            ReadField(v, *it, ctx_);
            if (ctx_.errorCount() == before) t->SetLocalScale(v);
        } else {
            ctx_.Error("unknown key (expected " + KeyList(kTransformKeys) + ")");
        }
    }
}

void DocumentBuilder::ReadRect(GameObject& go, const Json& spec) {
    const ComponentType* type = ComponentRegistry::Find("RectTransform");
    if (type == nullptr) {
        auto scope = ctx_.Member("rect");
        return ctx_.Error("no RectTransform type is registered");
    }
    if (!spec.is_object()) {
        auto scope = ctx_.Member("rect");
        return ctx_.Error("expected an object of RectTransform fields, got " + detail::JsonKind(spec));
    }
    // An instance may have brought a RectTransform from its template; that one is changed rather
    // than a second one added.
    Component* rect = type->FindOn(go);
    if (rect == nullptr) {
        if (!Reserve(1)) return;
        rect = go.AddComponent(type->Create());
    }
    if (rect == nullptr) return;
    ctx_.SetComponent("RectTransform");
    // Nothing is skipped here, unlike in a component entry: the rect object has no "type" key, so
    // one would be reported as an unknown field.
    type->Read(*rect, spec, ctx_, {});
    ctx_.SetComponent("");
}

void DocumentBuilder::ReadComponents(GameObject& go, const Json& list, bool overrideExisting) {
    if (!list.is_array()) {
        auto scope = ctx_.Member("components");
        return ctx_.Error("expected a list of components, got " + detail::JsonKind(list));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& spec = list[i];
        // find() is used on objects only; for other kinds end() stands in, and the test below
        // rejects the entry.
        auto typeIt = spec.is_object() ? spec.find("type") : spec.end();
        if (!spec.is_object() || typeIt == spec.end() || !typeIt->is_string()) {
            auto scope = ctx_.Member("components");
            auto element = ctx_.Element(i);
            ctx_.Error("expected {\"type\": \"ComponentName\", ...}, got " + detail::JsonKind(spec));
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        ctx_.SetComponent(typeName);
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            ctx_.Error(typeName == "Transform" ? "the Transform is set with the object's \"transform\" key"
                                               : "unknown component type");
            ctx_.SetComponent("");
            continue;
        }
        // On a plain object each entry makes a new component, so two of one type give two. On an
        // instance the search is repeated per entry: if the template has none, the first entry
        // adds one and the second changes that same one. Derived types match as well, so an
        // abstract type may be named here as long as the template's root has a component derived
        // from it.
        Component* c = overrideExisting ? type->FindOn(go) : nullptr;
        if (c == nullptr) {
            if (!type->creatable()) {
                ctx_.Error("the type cannot be created from a document (abstract, or no public default constructor)");
                ctx_.SetComponent("");
                continue;
            }
            if (!Reserve(1)) return;
            c = go.AddComponent(type->Create());
        }
        if (c != nullptr) type->Read(*c, spec, ctx_);
        ctx_.SetComponent("");
    }
}

// The first path segment picks a root and the remainder is searched below it: "Camp/Tent/Lamp"
// looks for "Tent/Lamp" under the root "Camp". Root names may repeat; when one "Camp" lacks the
// rest, the next is tried. Roots destroyed since they were built are passed over.
GameObject* DocumentBuilder::Resolve(const std::string& path) const {
    std::string_view rest = path;
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    for (GameObject* root : roots_) {
        if (!Object::IsValid(root) || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(rest.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

bool DocumentBuilder::Finish() {
    for (PendingRef& ref : ctx_.TakePendingRefs()) {
        GameObject* target = Resolve(ref.path);
        if (target == nullptr) {
            // The location was captured when the reference was read, so it is added by hand; the
            // context no longer points at that object.
            ctx_.ErrorRaw(ref.where + ": no object \"" + ExcerptEnds(ref.path) + "\" in this document");
            continue;
        }
        const ComponentType* named = nullptr;
        if (!ref.component.empty()) {
            named = ComponentRegistry::Find(ref.component);
            if (named == nullptr) {
                ctx_.ErrorRaw(ref.where + ": unknown component type \"" + Excerpt(ref.component) + "\"");
                continue;
            }
        }
        // `named` is null when the reference gives no component type. assign returns the reason it
        // could not bind the target, or an empty string on success.
        std::string problem = ref.assign(target, named);
        if (!problem.empty()) ctx_.ErrorRaw(ref.where + ": reference \"" + ExcerptEnds(ref.path) + "\": " + problem);
    }
    if (GameObject* holder = holder_.Get()) DestroyImmediate(holder);
    // Clearing the reference leaves the destructor nothing to destroy.
    holder_.Reset();
    return ctx_.ok();
}

} // namespace engine
