#include "engine/object/Lifecycle.h"

#include <algorithm>

#include "engine/loop/RoutineBridge.h"
#include "engine/loop/Time.h"
#include "engine/object/Access.h"
#include "engine/util/Debug.h"

namespace engine::detail {
namespace {

using CA = ComponentAccess;
using GA = GameObjectAccess;

Component* AsComponent(const ObjectHandle& h) { return static_cast<Component*>(h.Get()); }

void SetMarked(const Object* o) { g_slots[ObjectAccess::Slot(*o) - 1].marked = true; }

void MarkSubtree(GameObject* go) {
    SetMarked(go);
    for (auto& c : GA::Components(*go)) SetMarked(c.get());
    for (auto& child : GA::Children(*go)) MarkSubtree(child.get());
}

// ---- per-frame lists ----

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
    uint32_t mask = CA::Mask(*c);
    if (mask & kFixedUpdate) AddToList(static_cast<int>(Phase::FixedUpdate), c);
    if (mask & kUpdate) AddToList(static_cast<int>(Phase::Update), c);
    if (mask & kLateUpdate) AddToList(static_cast<int>(Phase::LateUpdate), c);
    if (!CA::Started(*c) && (mask & kFrameCallbacks)) AddToList(static_cast<int>(Phase::Start), c);
}

void Unregister(Component* c) {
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
    for (size_t i = 1; i < comps.size(); ++i) out.push_back(HandleOf(comps[i].get()));
    for (auto& child : GA::Children(*go)) CollectComponents(child.get(), out);
}

void ActivateNow(std::span<const ObjectHandle> roots) {
    std::vector<ObjectHandle> comps;
    for (const auto& h : roots) {
        if (auto* go = static_cast<GameObject*>(h.Get())) CollectComponents(go, comps);
    }
    for (const auto& h : comps) {
        if (Component* c = AsComponent(h)) AwakeIfDue(c);
    }
    for (const auto& h : comps) {
        Component* c = AsComponent(h);
        if (c == nullptr) continue;
        RefreshEnabled(c);
        // Routines end with their object's activity, not with the enabled flag.
        if (!EffectiveActive(CA::Owner(*c))) StopRoutinesOf(c);
    }
}

std::vector<GameObject*> PostOrder(GameObject* root) {
    std::vector<GameObject*> out;
    struct Walk {
        static void Run(GameObject* g, std::vector<GameObject*>& out) {
            for (auto& child : GA::Children(*g)) Run(child.get(), out);
            out.push_back(g);
        }
    };
    Walk::Run(root, out);
    return out;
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

// Tears down several hierarchies as one: every OnDisable (children first), then every
// OnDestroy, then the memory.
void TearDownObjects(std::span<GameObject* const> roots) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> owned;
    for (GameObject* root : roots) {
        if (GA::TearingDown(*root)) continue;
        MarkSubtree(root);
        std::vector<GameObject*> sub = PostOrder(root);
        for (GameObject* g : sub) GA::TearingDown(*g) = true;
        order.insert(order.end(), sub.begin(), sub.end());
        owned.push_back(root);
    }
    // Disable everything first, then destroy: OnDisable still sees an intact hierarchy.
    for (GameObject* g : order) {
        auto& comps = GA::Components(*g);
        for (size_t i = 1; i < comps.size(); ++i) DisableForTeardown(comps[i].get());
    }
    for (GameObject* g : order) {
        auto& comps = GA::Components(*g);
        for (size_t i = 1; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            CA::TearingDown(*c) = true;
            if (CA::Awoken(*c) && (CA::Mask(*c) & kOnDestroy)) CA::OnDestroy(*c);
        }
    }
    for (GameObject* root : owned) DetachOwned(root).reset();
}

void TearDownObject(GameObject* root) { TearDownObjects({&root, 1}); }

void TearDownComponent(Component* c) {
    GameObject* go = CA::Owner(*c);
    if (go == nullptr || GA::TearingDown(*go) || CA::TearingDown(*c)) return;
    CA::TearingDown(*c) = true;
    SetMarked(c);
    DisableForTeardown(c);
    if (CA::Awoken(*c) && (CA::Mask(*c) & kOnDestroy)) CA::OnDestroy(*c);
    auto& comps = GA::Components(*go);
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void TearDown(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        TearDownObject(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        TearDownComponent(c);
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

template <class T>
void CompactRegistry(std::vector<T*>& items, size_t& holes) {
    if (holes < 64 || holes * 2 < items.size()) return;
    size_t w = 0;
    for (T* item : items) {
        if (item == nullptr) continue;
        if constexpr (std::is_same_v<T, Component>) {
            CA::RegistryIndex(*item) = static_cast<int32_t>(w);
        } else {
            GA::RegistryIndex(*item) = static_cast<int32_t>(w);
        }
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

void RecomputeActive(GameObject* go) {
    GameObject* parent = GA::Parent(*go);
    GA::ActiveInHierarchy(*go) = GA::ActiveSelf(*go) && (parent == nullptr || parent->activeInHierarchy());
    for (auto& child : GA::Children(*go)) RecomputeActive(child.get());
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

template <class T>
void AddToRegistry(std::vector<T*>& items, size_t& holes, T* item, int32_t& index) {
    CompactRegistry(items, holes);
    index = static_cast<int32_t>(items.size());
    items.push_back(item);
}

template <class T>
void RemoveFromRegistry(std::vector<T*>& items, size_t& holes, int32_t& index) {
    if (index < 0) return;
    items[static_cast<size_t>(index)] = nullptr;
    ++holes;
    index = -1;
}

} // namespace

void RegisterComponent(Component* c, GameObject* owner) {
    auto& w = GetWorld();
    CA::Owner(*c) = owner;
    CA::Mask(*c) = CA::DeclaredMask(*c);
    AddToRegistry(w.components, w.componentHoles, c, CA::RegistryIndex(*c));
}

void UnregisterComponent(Component* c) {
    Unregister(c);
    auto& w = GetWorld();
    RemoveFromRegistry(w.components, w.componentHoles, CA::RegistryIndex(*c));
}

void RegisterGameObject(GameObject* go) {
    auto& w = GetWorld();
    AddToRegistry(w.gameObjects, w.gameObjectHoles, go, GA::RegistryIndex(*go));
}

void UnregisterGameObject(GameObject* go) {
    auto& w = GetWorld();
    RemoveFromRegistry(w.gameObjects, w.gameObjectHoles, GA::RegistryIndex(*go));
}

void RunPhase(Phase phase) {
    int p = static_cast<int>(phase);
    Compact(p);
    auto& list = GetWorld().lists[static_cast<size_t>(p)];
    ++list.iterating;
    // Components registered during the pass wait for the next one (a component enabled
    // during Update starts next frame).
    size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr) continue;
        if (phase == Phase::Start) {
            // Each component passes through the start list once.
            list.items[i] = nullptr;
            ++list.holes;
            CA::ListIndex(*c, p) = -1;
            if (!c->IsAlive()) continue;
            CA::Started(*c) = true;
            if (CA::Mask(*c) & kStart) CA::Start(*c);
            continue;
        }
        if (!CA::Started(*c) || !c->IsAlive()) continue;
        switch (phase) {
        case Phase::FixedUpdate: CA::FixedUpdate(*c); break;
        case Phase::Update: CA::Update(*c); break;
        case Phase::LateUpdate: CA::LateUpdate(*c); break;
        case Phase::Start: break;
        }
    }
    --list.iterating;
    if (phase == Phase::Start) Compact(p);
}

void RunStartPhase() { RunPhase(Phase::Start); }

void MarkForDestroy(Object* obj, float delay) {
    if (obj == nullptr || !obj->IsAlive()) return;
    auto& w = GetWorld();
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError("Destroy: the Transform of \"" + obj->name() +
                        "\" cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (delay > 0.0f) {
        w.delayedDestroys.push_back({HandleOf(obj), Time::timeAsDouble() + static_cast<double>(delay)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkSubtree(go);
    } else {
        SetMarked(obj);
    }
    w.destroyQueue.push_back(HandleOf(obj));
}

void DestroyNow(Object* obj) {
    if (obj == nullptr) return;
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError("DestroyImmediate: the Transform of \"" + obj->name() +
                        "\" cannot be destroyed; destroy its GameObject instead");
        return;
    }
    TearDown(obj);
}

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
    while (!w.destroyQueue.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(w.destroyQueue);
        for (const auto& h : batch) {
            if (Object* obj = h.Get()) TearDown(obj);
        }
    }
}

void DestroySceneObjects(SceneData& scene) {
    // Objects made by the teardown callbacks go too.
    while (!scene.roots.empty()) {
        std::vector<GameObject*> roots;
        for (auto& root : scene.roots) {
            if (!GA::TearingDown(*root)) roots.push_back(root.get());
        }
        if (roots.empty()) break;
        TearDownObjects(roots);
    }
}

std::unique_ptr<GameObject> DetachOwned(GameObject* go) {
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
        if (it == list.end()) return;
        owned = std::move(*it);
        list.erase(it);
    };
    if (GameObject* parent = GA::Parent(*go)) {
        take(GA::Children(*parent));
    } else if (SceneData* scene = GA::Scene(*go)) {
        take(scene->roots);
    }
    GA::Parent(*go) = nullptr;
    return owned;
}

namespace {
void SetSceneRecursive(GameObject* go, SceneData* scene) {
    GA::Scene(*go) = scene;
    for (auto& child : GA::Children(*go)) SetSceneRecursive(child.get(), scene);
}
} // namespace

GameObject* AttachOwned(std::unique_ptr<GameObject> go, GameObject* parent, SceneData* scene, int index) {
    GameObject* raw = go.get();
    std::vector<std::unique_ptr<GameObject>>* list;
    if (parent != nullptr) {
        list = &GA::Children(*parent);
        scene = GA::Scene(*parent);
    } else {
        list = &scene->roots;
    }
    GA::Parent(*raw) = parent;
    SetSceneRecursive(raw, scene);
    if (index < 0 || static_cast<size_t>(index) >= list->size()) {
        list->push_back(std::move(go));
    } else {
        list->insert(list->begin() + index, std::move(go));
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
