#include "engine/object/Lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/loop/RoutineBridge.h"
#include "engine/loop/Time.h"
#include "engine/object/Access.h"
#include "engine/object/Transform.h"
#include "engine/util/Debug.h"

namespace engine::detail {
namespace {

using CA = ComponentAccess;
using GA = GameObjectAccess;

Component* AsComponent(const ObjectHandle& h) { return static_cast<Component*>(h.Get()); }

// A squeeze renumbers every item it keeps, writing a field found through the item: on a list
// longer than the caches hold, each write is a miss, and one after the other they wait for
// memory in turn. Asking for the field `kField` places ahead (and, when its place is read from
// the item, for the item before that) lets them overlap. `item(j)` is the j-th item or null,
// `field(t)` the renumbered field of a live one.
template <bool kThroughItem, class Item, class Field>
void AskAheadOfSqueeze(size_t at, size_t count, Item&& item, Field&& field) {
    constexpr size_t kItem = 96, kField = 32;
    if constexpr (kThroughItem) {
        if (at + kItem < count) {
            if (const auto* t = item(at + kItem)) __builtin_prefetch(t);
        }
    }
    if (at + kField < count) {
        if (auto* t = item(at + kField)) __builtin_prefetch(&field(*t), 1);
    }
}

void Unregister(Component* c);

// A marked component never runs again: it leaves the frame lists at once, so that a pass
// over a list tests no mark.
void MarkAndUnlist(Component* c) {
    ObjectAccess::Mark(*c);
    Unregister(c);
}

// Marks the object and its components; what follows its transform (the physics world's
// record of whether a collider lives) hears of it like of a move. The structure stamp is
// the caller's to move on (once for a whole subtree).
void MarkObject(GameObject* go) {
    ObjectAccess::Mark(*go);
    for (auto& c : GA::Components(*go)) MarkAndUnlist(c.get());
    GA::SubtreeStamp(*go) = GetWorld().structureStamp;
    TouchFollowed(go->transform());
}

void MarkComponent(Component* c) {
    MarkAndUnlist(c);
    StructureChanged(c->gameObject());
    TouchFollowed(c->transform());
}

void MarkSubtreeBelow(GameObject* go) {
    MarkObject(go);
    for (auto& child : GA::Children(*go)) MarkSubtreeBelow(child.get());
}

void MarkSubtree(GameObject* go) {
    StructureChanged(go);
    MarkSubtreeBelow(go);
}

// ---- per-frame lists ----

// How many components in the FixedUpdate, Update or LateUpdate list have not started (they
// are passed over there until they have). While there are none, as for most frames, a pass
// needs no look at whether each has started. It may only count too many, never too few.
size_t g_unstartedListed = 0;

bool ListedUnstarted(Component& c) {
    if (CA::Started(c)) return false;
    for (int p = 0; p < static_cast<int>(Phase::Start); ++p) {
        if (CA::ListIndex(c, p) >= 0) return true;
    }
    return false;
}

void AddToList(int phase, Component* c) {
    int32_t& index = CA::ListIndex(*c, phase);
    if (index >= 0) return;
    auto& list = GetWorld().lists[static_cast<size_t>(phase)];
    index = static_cast<int32_t>(list.items.size());
    list.items.push_back(c);
}

void RemoveFromList(int phase, Component* c) {
    int32_t& index = CA::ListIndex(*c, phase);
    if (index < 0) return;
    auto& list = GetWorld().lists[static_cast<size_t>(phase)];
    list.items[static_cast<size_t>(index)] = nullptr;
    ++list.holes;
    index = -1;
}

void Compact(int phase) {
    auto& list = GetWorld().lists[static_cast<size_t>(phase)];
    if (list.iterating > 0 || list.holes == 0) return;
    size_t w = 0;
    for (Component* c : list.items) {
        if (c == nullptr) continue;
        CA::ListIndex(*c, phase) = static_cast<int32_t>(w);
        list.items[w++] = c;
    }
    list.items.resize(w);
    list.holes = 0;
}

void Register(Component* c) {
    const bool counted = ListedUnstarted(*c);
    uint32_t mask = CA::Mask(*c);
    if (mask & kFixedUpdate) AddToList(static_cast<int>(Phase::FixedUpdate), c);
    if (mask & kUpdate) AddToList(static_cast<int>(Phase::Update), c);
    if (mask & kLateUpdate) AddToList(static_cast<int>(Phase::LateUpdate), c);
    if (!CA::Started(*c) && (mask & kFrameCallbacks)) AddToList(static_cast<int>(Phase::Start), c);
    if (!counted && ListedUnstarted(*c)) ++g_unstartedListed;
}

void Unregister(Component* c) {
    // Only a type with frame callbacks is ever in a list (see Register).
    if ((CA::Mask(*c) & kFrameCallbacks) == 0) return;
    if (ListedUnstarted(*c)) --g_unstartedListed;
    for (int p = 0; p < kPhaseCount; ++p) RemoveFromList(p, c);
}

// ---- activation ----

void RefreshEnabled(Component* c) {
    GameObject* go = CA::Owner(*c);
    bool want = c->IsAlive() && CA::Awoken(*c) && EffectiveActive(go) && CA::EnabledSelf(*c);
    bool& notified = CA::EnabledNotified(*c);
    if (want == notified) return;
    notified = want;
    if (want) {
        Register(c);
        if (CA::Mask(*c) & kOnEnable) CA::OnEnable(*c);
    } else {
        Unregister(c);
        if (CA::Mask(*c) & kOnDisable) CA::OnDisable(*c);
    }
}

void AwakeIfDue(Component* c) {
    if (CA::Awoken(*c) || !c->IsAlive() || !EffectiveActive(CA::Owner(*c))) return;
    CA::Awoken(*c) = true;
    if (CA::Mask(*c) & kAwake) CA::Awake(*c);
}

void CollectComponents(GameObject* go, std::vector<ObjectHandle>& out) {
    auto& comps = GA::Components(*go);
    // Each handle reads its component's slot number, then that slot's generation, each a
    // likely miss: asking for all of an object's components first lets those misses overlap
    // instead of coming one after the other.
    for (size_t i = 1; i < comps.size(); ++i) __builtin_prefetch(comps[i].get());
    for (size_t i = 1; i < comps.size(); ++i) out.push_back(HandleOf(comps[i].get()));
    for (auto& child : GA::Children(*go)) CollectComponents(child.get(), out);
}

// The components being activated, kept between calls so that an activation allocates only
// when it collects more than any before. A callback may activate again: the nested call
// works on the tail past its caller's part and gives it back before returning, so it is
// read by index (the buffer may move while it grows).
std::vector<ObjectHandle> g_activating;

void ActivateNow(std::span<const ObjectHandle> roots) {
    std::vector<ObjectHandle>& comps = g_activating;
    const size_t from = comps.size();
    for (const auto& h : roots) {
        if (auto* go = static_cast<GameObject*>(h.Get())) CollectComponents(go, comps);
    }
    const size_t to = comps.size();
    for (size_t i = from; i < to; ++i) {
        if (Component* c = AsComponent(comps[i])) AwakeIfDue(c);
    }
    for (size_t i = from; i < to; ++i) {
        Component* c = AsComponent(comps[i]);
        if (c == nullptr) continue;
        RefreshEnabled(c);
        // Routines end with their object's activity, not with the enabled flag.
        if (!EffectiveActive(CA::Owner(*c))) StopRoutinesOf(c);
    }
    comps.resize(from);
}

// ---- owned lists ----

// The list that owns go (its parent's children or its scene's roots), with its count of holes.
OwnedList* OwnerList(GameObject* go, uint32_t*& holes) {
    if (GameObject* parent = GA::Parent(*go)) {
        holes = &GA::ChildHoles(*parent);
        return &GA::RawChildren(*parent);
    }
    if (SceneData* scene = GA::Scene(*go)) {
        holes = &scene->rootHoles;
        return &scene->rootList;
    }
    holes = nullptr;
    return nullptr;
}

void SqueezeIfHoley(OwnedList* list, uint32_t* holes) {
    if (list != nullptr && *holes > 16 && *holes * 2 > list->size()) CompactOwned(*list, *holes);
}

std::unique_ptr<GameObject> TakeOwned(GameObject* go, bool squeeze) {
    StructureChanged(go);
    uint32_t* holes = nullptr;
    OwnedList* list = OwnerList(go, holes);
    std::unique_ptr<GameObject> owned;
    if (list != nullptr) {
        // The object knows its place: taking it out leaves a hole instead of moving the rest.
        auto index = static_cast<size_t>(GA::OwnerIndex(*go));
        if (index < list->size() && (*list)[index].get() == go) {
            owned = std::move((*list)[index]);
            ++*holes;
            if (squeeze) SqueezeIfHoley(list, holes);
        }
    }
    GA::SetParent(*go, nullptr);
    GA::OwnerIndex(*go) = -1;
    return owned;
}

// ---- reading many roots ahead ----

// Asks for the cache lines of [p, p + size).
void PrefetchBytes(const void* p, size_t size) {
    constexpr uintptr_t kLine = 64;
    const auto from = reinterpret_cast<uintptr_t>(p) & ~(kLine - 1);
    const auto to = reinterpret_cast<uintptr_t>(p) + size;
    for (uintptr_t at = from; at < to; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
}

// Visits roots in order. A teardown reads each root, then its component list, then its
// components, then their slots, each found through the one before, so that many roots
// read one after the other wait for memory four times each. Asking for every step a few
// roots ahead, once the step before it has arrived, lets those reads overlap.
template <class Visit>
void VisitRootsAhead(std::span<GameObject* const> roots, Visit&& visit) {
    constexpr size_t kObject = 32, kList = 24, kParts = 16, kSlots = 8;
    const size_t n = roots.size();
    if (n <= kSlots) {
        for (GameObject* root : roots) visit(root);  // nothing to ask for ahead
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i + kObject < n) PrefetchBytes(roots[i + kObject], sizeof(GameObject));
        if (i + kList < n) {
            auto& comps = GA::Components(*roots[i + kList]);
            PrefetchBytes(comps.data(), comps.size() * sizeof(comps[0]));
        }
        if (i + kParts < n) {
            // A component's own fields: a line and a little, wherever in a line it starts.
            for (auto& c : GA::Components(*roots[i + kParts])) PrefetchBytes(c.get(), 128);
        }
        if (i + kSlots < n) {
            for (auto& c : GA::Components(*roots[i + kSlots])) {
                __builtin_prefetch(&g_slots[ObjectAccess::Slot(*c) - 1], 1);
            }
            __builtin_prefetch(&g_slots[ObjectAccess::Slot(*roots[i + kSlots]) - 1], 1);
        }
        visit(roots[i]);
    }
}

// What a torn-down object's components may have to undo or call.
constexpr uint32_t kTeardownHooks = kOnDisable | kOnDestroy | kFrameCallbacks | kHookRoutines;

// Marks the subtree destroyed and as being torn down, and appends (children first) the
// objects whose components have something to undo or call: the others are only freed.
void PostOrder(GameObject* g, std::vector<GameObject*>& out) {
    MarkObject(g);  // TearDownObjects stamped the root
    for (auto& child : GA::Children(*g)) PostOrder(child.get(), out);
    GA::TearingDown(*g) = true;
    if ((GA::Hooks(*g) & kTeardownHooks) != 0) out.push_back(g);
}

void DisableForTeardown(Component* c) {
    if (CA::EnabledNotified(*c)) {
        CA::EnabledNotified(*c) = false;
        Unregister(c);
        if (CA::Mask(*c) & kOnDisable) CA::OnDisable(*c);
    }
    Unregister(c);
    StopRoutinesOf(c);
}

// The objects being torn down whose components have something to undo or call, kept between
// calls so that a teardown allocates only when it lists more than any before. A callback may
// tear down again: the nested call works on the tail past its caller's part and gives it back
// before returning, so it is read by index (the buffer may move while it grows).
std::vector<GameObject*> g_tearingDown;

// Tears down several hierarchies as one: every OnDisable (children first), then every
// OnDestroy, then the memory.
void TearDownObjects(std::span<GameObject* const> roots) {
    std::vector<GameObject*>& order = g_tearingDown;
    const size_t from = order.size();
    // A callback that throws leaves through here too: the caller's part stays as it was.
    struct GiveBack {
        std::vector<GameObject*>& list;
        size_t from;
        ~GiveBack() { list.resize(from); }
    } giveBack{order, from};
    // A single Destroy, the usual case, owns at most its root: it needs no list of them.
    const bool single = roots.size() == 1;
    bool singleOwned = false;
    std::vector<GameObject*> owned;
    VisitRootsAhead(roots, [&](GameObject* root) {
        if (GA::TearingDown(*root)) return;
        StructureChanged(root);
        PostOrder(root, order);
        if (single) singleOwned = true;
        else owned.push_back(root);
    });
    const size_t to = order.size();
    // Disable everything first, then destroy: OnDisable still sees an intact hierarchy.
    // Objects whose components have nothing to undo or call are not listed (their memory
    // goes with the rest at the end), so tearing down many plain objects reads each twice:
    // to mark it, and to free it.
    for (size_t at = from; at < to; ++at) {
        GameObject* g = order[at];
        if ((GA::Hooks(*g) & (kOnDisable | kFrameCallbacks | kHookRoutines)) == 0) continue;
        auto& comps = GA::Components(*g);
        for (size_t i = 1; i < comps.size(); ++i) DisableForTeardown(comps[i].get());
    }
    for (size_t at = from; at < to; ++at) {
        GameObject* g = order[at];
        if ((GA::Hooks(*g) & kOnDestroy) == 0) continue;
        auto& comps = GA::Components(*g);
        for (size_t i = 1; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            CA::TearingDown(*c) = true;
            if (CA::Awoken(*c) && (CA::Mask(*c) & kOnDestroy)) CA::OnDestroy(*c);
        }
    }
    order.resize(from);
    if (single) {
        if (singleOwned) DetachOwned(roots[0]).reset();
        return;
    }
    if (owned.size() == 1) {
        DetachOwned(owned[0]).reset();
        return;
    }
    // Squeezing a list's holes out while its roots leave would move, and read, the ones still
    // waiting there (half of a scene's roots, then a quarter...): each list is squeezed once
    // its run of leaving roots has gone.
    OwnedList* leaving = nullptr;
    uint32_t* leavingHoles = nullptr;
    VisitRootsAhead(owned, [&](GameObject* root) {
        uint32_t* holes = nullptr;
        OwnedList* list = OwnerList(root, holes);
        if (list != leaving) {
            SqueezeIfHoley(leaving, leavingHoles);
            leaving = list;
            leavingHoles = holes;
        }
        TakeOwned(root, false).reset();
    });
    SqueezeIfHoley(leaving, leavingHoles);
}

void TearDownObject(GameObject* root) { TearDownObjects({&root, 1}); }

void TearDownComponent(Component* c) {
    GameObject* go = CA::Owner(*c);
    if (go == nullptr || GA::TearingDown(*go) || CA::TearingDown(*c)) return;
    CA::TearingDown(*c) = true;
    MarkComponent(c);
    DisableForTeardown(c);
    if (CA::Awoken(*c) && (CA::Mask(*c) & kOnDestroy)) CA::OnDestroy(*c);
    auto& comps = GA::Components(*go);
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        if (GA::LookupCache(*go) == c) GA::LookupCache(*go) = nullptr;
        comps.erase(it);
    }
}

// Game objects and components are the only kinds of Object.
GameObject* AsGameObject(Object* obj) {
    return typeid(*obj) == typeid(GameObject) ? static_cast<GameObject*>(obj) : nullptr;
}

bool IsTransform(Object* obj) {
    return AsGameObject(obj) == nullptr && ComponentAs<Transform>(static_cast<Component*>(obj)) != nullptr;
}

void TearDown(Object* obj) {
    if (auto* go = AsGameObject(obj)) {
        TearDownObject(go);
    } else {
        TearDownComponent(static_cast<Component*>(obj));
    }
}

template <class F>
void Broadcast(uint32_t bit, F&& call) {
    std::vector<ObjectHandle> targets;
    for (Component* c : GetWorld().components) {
        if (c == nullptr || !(CA::Mask(*c) & bit) || !CA::Awoken(*c) || !c->IsAlive()) continue;
        if (!EffectiveActive(CA::Owner(*c))) continue;
        targets.push_back(HandleOf(c));
    }
    for (const auto& h : targets) {
        Component* c = AsComponent(h);
        if (c != nullptr && c->IsAlive()) call(*c);
    }
}

// Drops the holes of a registry once they are many, renumbering what stays.
template <class T, class IndexOf>
void CompactRegistry(std::vector<T*>& items, size_t& holes, IndexOf&& indexOf) {
    if (holes < 64 || holes * 2 < items.size()) return;
    size_t w = 0;
    const size_t count = items.size();
    for (size_t r = 0; r < count; ++r) {
        // A component's places are found through its slot number, read from the component.
        AskAheadOfSqueeze<std::is_base_of_v<Component, T>>(r, count, [&](size_t j) { return items[j]; }, indexOf);
        T* item = items[r];
        if (item == nullptr) continue;
        indexOf(*item) = static_cast<int32_t>(w);
        items[w++] = item;
    }
    items.resize(w);
    holes = 0;
}

} // namespace

bool EffectiveActive(const GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    const SceneData* scene = GA::Scene(*go);
    return scene == nullptr || !scene->dormant;
}

namespace {
void RecomputeActiveBelow(GameObject* go) {
    GA::SubtreeStamp(*go) = GetWorld().structureStamp;
    GameObject* parent = GA::Parent(*go);
    GA::ActiveInHierarchy(*go) = GA::ActiveSelf(*go) && (parent == nullptr || parent->activeInHierarchy());
    for (auto& child : GA::Children(*go)) RecomputeActiveBelow(child.get());
}
} // namespace

void StructureChanged(GameObject* go) {
    const uint64_t s = ++GetWorld().structureStamp;
    for (GameObject* g = go; g != nullptr; g = GA::Parent(*g)) GA::SubtreeStamp(*g) = s;
}

void RecomputeActive(GameObject* go) {
    StructureChanged(go);
    RecomputeActiveBelow(go);
}

void RefreshSubtree(GameObject* root) {
    ObjectHandle h = HandleOf(root);
    auto& batches = GetWorld().batches;
    if (!batches.empty()) {
        batches.back()->roots.push_back(h);
        return;
    }
    ActivateNow({&h, 1});
}

void ActivateRoots(std::span<const ObjectHandle> roots) {
    auto& batches = GetWorld().batches;
    if (!batches.empty()) {
        for (const auto& h : roots) batches.back()->roots.push_back(h);
        return;
    }
    ActivateNow(roots);
}

void RefreshComponent(Component* c) {
    auto& batches = GetWorld().batches;
    if (!batches.empty()) {
        batches.back()->roots.push_back(HandleOf(CA::Owner(*c)));
        return;
    }
    AwakeIfDue(c);
    RefreshEnabled(c);
}

namespace {

template <class T, class IndexOf>
void AddToRegistry(std::vector<T*>& items, size_t& holes, T* item, IndexOf&& indexOf) {
    CompactRegistry(items, holes, indexOf);
    indexOf(*item) = static_cast<int32_t>(items.size());
    items.push_back(item);
}

template <class T>
void RemoveFromRegistry(std::vector<T*>& items, size_t& holes, int32_t& index) {
    if (index < 0) return;
    items[static_cast<size_t>(index)] = nullptr;
    ++holes;
    index = -1;
}

int32_t& ComponentIndex(Component& c) { return CA::RegistryIndex(c); }
int32_t& TypeListIndex(Component& c) { return CA::TypeIndex(c); }
int32_t& GameObjectIndex(GameObject& g) { return GA::RegistryIndex(g); }

bool EarlierRegistered(const GameObject* a, const GameObject* b) {
    return GA::RegistryIndex(*a) < GA::RegistryIndex(*b);
}

void CompactNames(NameList& list) {
    size_t w = 0;
    const size_t count = list.items.size();
    for (size_t r = 0; r < count; ++r) {
        AskAheadOfSqueeze<false>(r, count, [&](size_t j) { return list.items[j]; }, GA::NameIndex);
        GameObject* go = list.items[r];
        if (go == nullptr) continue;
        GA::NameIndex(*go) = static_cast<int32_t>(w);
        list.items[w++] = go;
    }
    list.items.resize(w);
    list.holes = 0;
}

// The by-name lists stay in creation order: registry indexes only ever grow with
// creation, and compaction keeps their order. A new object goes last; a renamed one is
// put in its place. The last item of a list is never a hole.
void IndexNameIn(GameObject* go, NameList& list) {
    GA::Names(*go) = &list;  // map values stay where they are while the map grows
    if (list.items.empty() || EarlierRegistered(list.items.back(), go)) {
        GA::NameIndex(*go) = static_cast<int32_t>(list.items.size());
        list.items.push_back(go);
        return;
    }
    if (list.holes != 0) CompactNames(list);
    auto at = list.items.insert(std::upper_bound(list.items.begin(), list.items.end(), go, EarlierRegistered), go);
    for (auto it = at; it != list.items.end(); ++it) GA::NameIndex(**it) = static_cast<int32_t>(it - list.items.begin());
}

void IndexName(GameObject* go, const std::string& name) { IndexNameIn(go, GetWorld().gameObjectsByName[name]); }

void UnindexName(GameObject* go, std::string_view name) {
    NameList* names = GA::Names(*go);
    auto index = static_cast<size_t>(GA::NameIndex(*go));
    if (names == nullptr || index >= names->items.size() || names->items[index] != go) return;
    NameList& list = *names;
    GA::NameIndex(*go) = -1;
    GA::Names(*go) = nullptr;
    list.items[index] = nullptr;
    ++list.holes;
    while (!list.items.empty() && list.items.back() == nullptr) {
        list.items.pop_back();
        --list.holes;
    }
    if (list.items.empty()) {
        auto& byName = GetWorld().gameObjectsByName;
        if (auto it = byName.find(name); it != byName.end()) byName.erase(it);
    } else if (list.holes > 16 && list.holes * 2 > list.items.size()) {
        CompactNames(list);
    }
}

} // namespace

namespace {
void Enlist(Component* c, GameObject* owner, uint32_t mask, uint32_t id) {
    auto& w = GetWorld();
    StructureChanged(owner);
    CA::Owner(*c) = owner;
    CA::Mask(*c) = mask;
    GA::Hooks(*owner) |= mask;
    CA::TypeId(*c) = id;
    AddToRegistry(w.components, w.componentHoles, c, ComponentIndex);
    if (w.componentsByType.size() <= id) w.componentsByType.resize(id + 1);
    TypeRegistry& byType = w.componentsByType[id];
    AddToRegistry(byType.items, byType.holes, c, TypeListIndex);
}
} // namespace

void RegisterComponent(Component* c, GameObject* owner) {
    // A type that skipped its own ComponentT layer has no id of its own; it is tested dynamically.
    const Component& self = *c;
    const uint32_t id = typeid(self) == CA::DeclaredType(self) ? CA::DeclaredTypeId(self) : 0;
    Enlist(c, owner, CA::DeclaredMask(*c), id);
}

void RegisterCopy(Component* c, const Component& original, GameObject* owner) {
    // A copy of a type without its own layer is made as the layer's type, which has an id.
    const uint32_t id = CA::TypeId(original);
    if (id == 0) {
        RegisterComponent(c, owner);
        return;
    }
    Enlist(c, owner, CA::Mask(original), id);
}

void UnregisterComponent(Component* c) {
    Unregister(c);
    auto& w = GetWorld();
    StructureChanged(CA::Owner(*c));
    RemoveFromRegistry(w.components, w.componentHoles, CA::RegistryIndex(*c));
    const uint32_t id = CA::TypeId(*c);
    if (id < w.componentsByType.size()) {
        TypeRegistry& byType = w.componentsByType[id];
        RemoveFromRegistry(byType.items, byType.holes, CA::TypeIndex(*c));
    }
}

void RegisterGameObject(GameObject* go, NameList* names) {
    auto& w = GetWorld();
    AddToRegistry(w.gameObjects, w.gameObjectHoles, go, GameObjectIndex);
    if (names != nullptr) IndexNameIn(go, *names);
    else IndexName(go, go->name());
}

void UnregisterGameObject(GameObject* go) {
    auto& w = GetWorld();
    if (GA::RegistryIndex(*go) < 0) return;
    UnindexName(go, go->name());
    RemoveFromRegistry(w.gameObjects, w.gameObjectHoles, GA::RegistryIndex(*go));
}

void RenameGameObject(GameObject* go, const std::string& previous) {
    if (GA::RegistryIndex(*go) < 0) return;
    UnindexName(go, previous);
    IndexName(go, go->name());
}

namespace {

// One pass of a per-frame callback over its list. The list may grow meanwhile (and its
// buffer move): components registered during the pass wait for the next one (a component
// enabled during Update starts next frame).
template <class Call>
void RunList(CallbackList& list, Call call) {
    ++list.iterating;
    const size_t count = list.items.size();
    // A list too long for the caches asks for the components a few calls ahead (the list
    // holds their addresses), so that their memory arrives while these run. The lines are
    // asked for writing: an update mostly changes its component, and a line fetched to be
    // read needs a second request for ownership before the write.
    constexpr size_t kLongList = 4096, kAhead = 32;
    auto visit = [&](size_t from, size_t to, auto prefetch, auto unstarted) {
        for (size_t i = from; i < to; ++i) {
            if constexpr (decltype(prefetch)::value) {
                const auto ahead = reinterpret_cast<uintptr_t>(list.items[i + kAhead]);
                __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
                __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64), 1);
            }
            Component* c = list.items[i];
            if (c == nullptr) continue;
            if constexpr (decltype(unstarted)::value) {
                if (!CA::Started(*c)) continue;
            }
            call(*c);
        }
    };
    // The asking part stops kAhead short of the end, so it needs no bound check of its own.
    auto visitAll = [&](auto unstarted) {
        size_t asked = 0;
        if (count >= kLongList) {
            asked = count - kAhead;
            visit(0, asked, std::true_type{}, unstarted);
        }
        visit(asked, count, std::false_type{}, unstarted);
    };
    // Decided for the whole pass: what registers meanwhile goes past `count`, and a component
    // never stops having started.
    if (g_unstartedListed == 0) visitAll(std::false_type{});
    else visitAll(std::true_type{});
    --list.iterating;
}

} // namespace

void RunPhase(Phase phase) {
    int p = static_cast<int>(phase);
    auto& list = GetWorld().lists[static_cast<size_t>(p)];
    // A pass steps over a hole for a few instructions, while squeezing reads the whole
    // list: a few holes wait (in place, keeping the order) until they are an eighth of it.
    if (phase == Phase::Start || list.holes * 8 >= list.items.size()) Compact(p);
    switch (phase) {
    case Phase::FixedUpdate: RunList(list, [](Component& c) { CA::FixedUpdate(c); }); return;
    case Phase::Update: RunList(list, [](Component& c) { CA::Update(c); }); return;
    case Phase::LateUpdate: RunList(list, [](Component& c) { CA::LateUpdate(c); }); return;
    case Phase::Start: break;
    }
    ++list.iterating;
    size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr) continue;
        // Each component passes through the start list once.
        list.items[i] = nullptr;
        ++list.holes;
        CA::ListIndex(*c, p) = -1;
        if (!c->IsAlive()) continue;
        if (ListedUnstarted(*c)) --g_unstartedListed;
        CA::Started(*c) = true;
        if (CA::Mask(*c) & kStart) CA::Start(*c);
    }
    --list.iterating;
    Compact(p);
}

void RunStartPhase() { RunPhase(Phase::Start); }

namespace {

// A game drops what it made together together: the roots of a wave, one after another, in the
// order they came. Each Destroy reads its object, then its components, each a likely miss once
// the scene is larger than the caches, and nothing overlaps them with the Destroy before. When
// a Destroy takes the object right after the one taken before it in the same owner list, the
// ones a few places on are asked for: an object, and the components of one nearer (which was
// itself asked for by an earlier Destroy of the run). Only live objects of the list are read;
// a guess that does not come true costs a few requests.
struct DestroyRun {
    const OwnedList* list = nullptr;
    size_t next = 0;
};
DestroyRun g_destroyRun;

void AskAheadOfRun(GameObject* go) {
    uint32_t* holes = nullptr;
    const OwnedList* list = OwnerList(go, holes);
    if (list == nullptr) return;
    const auto index = static_cast<size_t>(GA::OwnerIndex(*go));
    const bool inRun = g_destroyRun.list == list && g_destroyRun.next == index;
    g_destroyRun = {list, index + 1};
    if (!inRun) return;
    // Distances in Destroys: the list's own line, then an object, then its components.
    constexpr size_t kList = 16, kObject = 4, kParts = 2;
    const size_t size = list->size();
    if (index + kList < size) __builtin_prefetch(&(*list)[index + kList]);
    if (index + kParts < size) {
        if (GameObject* next = (*list)[index + kParts].get()) {
            for (auto& c : GA::Components(*next)) __builtin_prefetch(c.get(), 1);
            __builtin_prefetch(&g_slots[ObjectAccess::Slot(*next) - 1], 1);
        }
    }
    if (index + kObject < size) {
        if (GameObject* after = (*list)[index + kObject].get()) PrefetchBytes(after, sizeof(GameObject));
    }
}

} // namespace

void MarkForDestroy(Object* obj, float delay) {
    if (obj == nullptr || !obj->IsAlive()) return;
    auto& w = GetWorld();
    if (IsTransform(obj)) {
        Debug::LogError("Destroy: the Transform of \"" + obj->name() +
                        "\" cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (delay > 0.0f) {
        w.delayedDestroys.push_back({HandleOf(obj), Time::timeAsDouble() + static_cast<double>(delay)});
        return;
    }
    if (auto* go = AsGameObject(obj)) {
        MarkSubtree(go);
        AskAheadOfRun(go);
    } else {
        MarkComponent(static_cast<Component*>(obj));
    }
    w.destroyQueue.push_back(HandleOf(obj));
}

void DestroyNow(Object* obj) {
    if (obj == nullptr) return;
    if (IsTransform(obj)) {
        Debug::LogError("DestroyImmediate: the Transform of \"" + obj->name() +
                        "\" cannot be destroyed; destroy its GameObject instead");
        return;
    }
    TearDown(obj);
}

namespace {
// Empty between frames; only its capacity is kept (a nested pass takes an empty one).
std::vector<ObjectHandle> g_destroyBatch;
} // namespace

void ProcessDestroyQueue() {
    auto& w = GetWorld();
    if (!w.delayedDestroys.empty()) {
        double now = Time::timeAsDouble();
        std::vector<ObjectHandle> due;
        auto& delayed = w.delayedDestroys;
        for (size_t i = 0; i < delayed.size();) {
            if (delayed[i].due <= now) {
                due.push_back(delayed[i].target);
                delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (const auto& h : due) MarkForDestroy(h.Get(), 0.0f);
    }
    if (w.destroyQueue.empty()) return;
    // The queue is swapped with a kept empty one, so that neither allocates again once both
    // have grown: a fresh vector each frame would make the next Destroy allocate anew.
    std::vector<ObjectHandle> batch = std::move(g_destroyBatch);
    while (!w.destroyQueue.empty()) {
        batch.swap(w.destroyQueue);
        for (const auto& h : batch) {
            if (Object* obj = h.Get()) TearDown(obj);
        }
        batch.clear();
    }
    g_destroyBatch = std::move(batch);
}

void DestroySceneObjects(SceneData& scene) {
    // Objects made by the teardown callbacks go too.
    while (!scene.roots().empty()) {
        std::vector<GameObject*> roots;
        for (auto& root : scene.roots()) {
            if (!GA::TearingDown(*root)) roots.push_back(root.get());
        }
        if (roots.empty()) break;
        TearDownObjects(roots);
    }
}

void CompactOwned(OwnedList& list, uint32_t& holes) {
    size_t w = 0;
    const size_t count = list.size();
    for (size_t r = 0; r < count; ++r) {
        AskAheadOfSqueeze<false>(r, count, [&](size_t j) { return list[j].get(); }, GA::OwnerIndex);
        auto& item = list[r];
        if (!item) continue;
        GA::OwnerIndex(*item) = static_cast<int32_t>(w);
        if (&list[w] != &item) list[w] = std::move(item);
        ++w;
    }
    list.resize(w);
    holes = 0;
}

std::unique_ptr<GameObject> DetachOwned(GameObject* go) { return TakeOwned(go, true); }

namespace {
void SetSceneRecursive(GameObject* go, SceneData* scene) {
    GA::Scene(*go) = scene;
    for (auto& child : GA::Children(*go)) SetSceneRecursive(child.get(), scene);
}
} // namespace

GameObject* AttachOwned(std::unique_ptr<GameObject> go, GameObject* parent, SceneData* scene, int index) {
    GameObject* raw = go.get();
    OwnedList* list;
    uint32_t* holes;
    if (parent != nullptr) {
        list = &GA::RawChildren(*parent);
        holes = &GA::ChildHoles(*parent);
        scene = GA::Scene(*parent);
    } else {
        list = &scene->rootList;
        holes = &scene->rootHoles;
    }
    GA::SetParent(*raw, parent);
    StructureChanged(raw);
    SetSceneRecursive(raw, scene);
    if (index >= 0 && *holes != 0) CompactOwned(*list, *holes); // the index counts live siblings
    if (index < 0 || static_cast<size_t>(index) >= list->size()) {
        GA::OwnerIndex(*raw) = static_cast<int32_t>(list->size());
        list->push_back(std::move(go));
    } else {
        list->insert(list->begin() + index, std::move(go));
        for (size_t i = static_cast<size_t>(index); i < list->size(); ++i)
            GA::OwnerIndex(*(*list)[i]) = static_cast<int32_t>(i);
    }
    return raw;
}

void BroadcastPause(bool paused) {
    Broadcast(kOnApplicationPause, [paused](Component& c) { CA::OnApplicationPause(c, paused); });
}

void BroadcastFocus(bool focused) {
    Broadcast(kOnApplicationFocus, [focused](Component& c) { CA::OnApplicationFocus(c, focused); });
}

void BroadcastQuit() {
    Broadcast(kOnApplicationQuit, [](Component& c) { CA::OnApplicationQuit(c); });
}

void StopRoutinesOf(Component* c) {
    if (!CA::HasRoutines(*c)) return;
    CA::HasRoutines(*c) = false;
    RoutinesStopAll(c);
}

} // namespace engine::detail

namespace engine {

DeferredActivation::DeferredActivation() { detail::GetWorld().batches.push_back(&batch_); }

DeferredActivation::~DeferredActivation() {
    if (open_) Finish();
}

void DeferredActivation::Close() {
    auto& batches = detail::GetWorld().batches;
    auto it = std::find(batches.begin(), batches.end(), &batch_);
    if (it != batches.end()) batches.erase(it);
    open_ = false;
}

void DeferredActivation::Finish() {
    if (!open_) return;
    Close();
    detail::ActivationBatch pending = std::move(batch_);
    detail::ActivateRoots(pending.roots);
}

std::vector<detail::ObjectHandle> DeferredActivation::TakeRoots() {
    if (open_) Close();
    return std::move(batch_.roots);
}

void DeferredActivation::Cancel() {
    if (!open_) return;
    Close();
    batch_.roots.clear();
}

} // namespace engine
