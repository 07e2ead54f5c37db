#include "engine/object/Lifetime.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Access.h"
#include "engine/object/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace engine {

struct RefRemapper {
    static void Remap(RefBase& ref, const CloneMap& map) {
        if (Object* copy = map.Find(ref.GetObject())) {
            ref.slot_ = ObjectAccess::Slot(*copy);
            ref.generation_ = detail::g_slots[ref.slot_ - 1].generation;
        }
    }
};

namespace detail {
namespace {

using CA = ComponentAccess;
using GA = GameObjectAccess;

// The Refs copied while a hierarchy is copied. Nearly every one stays; one that goes
// again (a temporary of a copy constructor) is among the last ones added.
std::vector<RefBase*>& TrackedRefs() {
    static std::vector<RefBase*> refs;
    return refs;
}

// The maps of copies under way, and spare ones: an Instantiate without a caller's map
// borrows one, so copying one small hierarchy after another does not allocate a table
// each time. A copy made while another is being made (from OnCloned) takes another.
class ScratchMap {
public:
    ScratchMap() {
        auto& spare = Spare();
        if (spare.empty()) {
            map_ = std::make_unique<CloneMap>();
        } else {
            map_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~ScratchMap() {
        map_->Clear();
        Spare().push_back(std::move(map_));
    }
    ScratchMap(const ScratchMap&) = delete;
    ScratchMap& operator=(const ScratchMap&) = delete;
    CloneMap& map() { return *map_; }

private:
    static std::vector<std::unique_ptr<CloneMap>>& Spare() {
        static std::vector<std::unique_ptr<CloneMap>> spare;
        return spare;
    }
    std::unique_ptr<CloneMap> map_;
};

// Copies one object and its subtree, without any callbacks. The root is named `rootName`
// (the others keep their originals' names).
std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map, std::vector<Component*>& copies,
                                     const std::string* rootName = nullptr) {
    auto copy = GA::NewCopy(src, rootName ? *rootName : src.name(), rootName != nullptr);
    GameObject& dst = *copy;
    dst.SetTag(src.tag());
    GA::LocalPosition(*dst.transform()) = src.transform()->localPosition();
    GA::LocalRotation(*dst.transform()) = src.transform()->localRotation();
    GA::LocalScale(*dst.transform()) = src.transform()->localScale();
    GA::ActiveSelf(dst) = src.activeSelf();
    GA::ActiveInHierarchy(dst) = false;  // set when placed
    if (src.layer() != 0) dst.SetLayer(src.layer());
    map.Add(&src, &dst);
    map.Add(src.transform(), dst.transform());
    for (size_t i = 1; i < src.componentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> cc = CA::Clone(*c);
        if (!cc) {
            Debug::LogError("Instantiate \"" + src.name() + "\": component " + typeid(*c).name() +
                            " cannot be copied (not copy-constructible); the copy goes without it");
            continue;
        }
        Component* raw = cc.get();
        RegisterCopy(raw, *c, &dst);
        GA::Components(dst).push_back(std::move(cc));
        map.Add(c, raw);
        copies.push_back(raw);
    }
    const auto& children = GA::Children(const_cast<GameObject&>(src));
    if (!children.empty()) GA::Children(dst).reserve(children.size());
    for (const auto& child : children) {
        if (!child->IsAlive()) continue;
        auto childCopy = CopyTree(*child, map, copies);
        GA::SetParent(*childCopy, &dst);
        GA::OwnerIndex(*childCopy) = static_cast<int32_t>(GA::Children(dst).size());
        GA::Children(dst).push_back(std::move(childCopy));
    }
    return copy;
}

// What a copy of the subtree holds: objects and their components (the Transform included).
size_t CountObjects(const GameObject& src) {
    size_t n = 1 + src.componentCount();
    for (const auto& child : GA::ChildrenWithHoles(const_cast<GameObject&>(src)))
        if (child && child->IsAlive()) n += CountObjects(*child);
    return n;
}

} // namespace

void TrackRef(RefBase* ref) { TrackedRefs().push_back(ref); }
void UntrackRef(RefBase* ref) {
    auto& refs = TrackedRefs();
    for (size_t i = refs.size(); i-- > 0;) {
        if (refs[i] != ref) continue;
        refs[i] = refs.back();
        refs.pop_back();
        return;
    }
}

GameObject* InstantiateWithMap(const GameObject* original, Transform* parent, bool keepWorld, const Vector3* position,
                               const Quaternion* rotation, CloneMap* mapOut) {
    if (original == nullptr || !original->IsAlive()) {
        Debug::LogError("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    std::optional<ScratchMap> scratch;
    if (mapOut == nullptr) scratch.emplace();
    CloneMap& map = mapOut ? *mapOut : scratch->map();
    const size_t objects = CountObjects(*original);
    map.Reserve(map.size() + objects);
    std::vector<Component*> copies;
    copies.reserve(objects);
    Vector3 worldPosition = original->transform()->position();
    Quaternion worldRotation = original->transform()->rotation();

    // Refs copied while the components are copied are remembered, then pointed at the copies.
    TrackedRefs().clear();
    g_trackRefs = true;
    const std::string cloneName = original->name() + "(Clone)";
    std::unique_ptr<GameObject> copy = CopyTree(*original, map, copies, &cloneName);
    g_trackRefs = false;
    for (RefBase* ref : TrackedRefs()) RefRemapper::Remap(*ref, map);
    TrackedRefs().clear();

    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    GameObject* placed = AttachOwned(std::move(copy), parentObject, parentObject ? nullptr : &ActiveSceneData());
    Transform* t = placed->transform();
    if (position != nullptr) {
        t->SetPosition(*position);
        t->SetRotation(*rotation);
    } else if (parentObject == nullptr || keepWorld) {
        t->SetPosition(worldPosition);
        t->SetRotation(worldRotation);
    }
    RecomputeActive(placed);

    for (Component* c : copies) CA::OnCloned(*c, map);
    // A copy placed asleep has nothing to wake or enable (and no routine could start on it);
    // an open DeferredActivation still hears of it, as it may wake before the batch ends.
    if (EffectiveActive(placed) || !GetWorld().batches.empty()) RefreshSubtree(placed);
    return placed;
}

} // namespace detail

GameObject* Instantiate(const GameObject* original) {
    return detail::InstantiateWithMap(original, nullptr, true, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return detail::InstantiateWithMap(original, parent, worldPositionStays, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return detail::InstantiateWithMap(original, parent, true, &position, &rotation, nullptr);
}

void Destroy(Object* obj, float delay) { detail::MarkForDestroy(obj, delay); }

void DestroyImmediate(Object* obj) { detail::DestroyNow(obj); }

void DontDestroyOnLoad(Object* obj) {
    if (obj == nullptr || !obj->IsAlive()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (go == nullptr) return;
    GameObject* root = go->transform()->root()->gameObject();
    Scene persistent = SceneManager::persistentScene();
    detail::SceneData* target = detail::FindScene(persistent.handle());
    if (GameObjectAccess::Scene(*root) == target) return;
    detail::AttachOwned(detail::DetachOwned(root), nullptr, target);
}

} // namespace engine
