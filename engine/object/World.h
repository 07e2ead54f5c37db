#pragma once
// Engine-internal state shared by objects, the lifecycle, scenes and the frame
// loop. Not for game code: use GameObject, SceneManager and Engine instead.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Object.h"
#include "engine/util/BulkMemory.h"
#include "engine/util/TextHash.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// Engine-internal access to an object's slot.
struct ObjectAccess {
    static uint32_t Slot(const Object& o) { return o.slot_; }
    /// Marks for destruction: Refs and IsAlive read it at once.
    static void Mark(const Object& o) {
        const_cast<Object&>(o).marked_ = true;
        detail::g_slots[o.slot_ - 1].marked = true;
        ++detail::g_handleEpoch;
    }
};

namespace detail {

/// Handle used inside the engine: like Ref, but still finds a marked object (the engine
/// must tear marked objects down).
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    Object* Get() const {
        if (slot == 0) return nullptr;
        const ObjectSlot& s = g_slots[slot - 1];
        return s.generation == generation ? s.object : nullptr;
    }
};

/// The per-frame callback lists, in registration order.
enum class Phase : int { FixedUpdate = 0, Update = 1, LateUpdate = 2, Start = 3 };
constexpr int kPhaseCount = 4;

struct CallbackList {
    std::vector<Component*, BulkAllocator<Component*>> items;  // nullptr where a component left
    size_t holes = 0;
    int iterating = 0;
};

/// A list of owned game objects (a scene's roots, an object's children). Taking an object
/// out leaves a hole (null) there, so that tearing many down stays linear; holes are
/// squeezed out, in one pass, before the list is next read in order.
using OwnedList = std::vector<std::unique_ptr<GameObject>>;
void CompactOwned(OwnedList& list, uint32_t& holes);

/// A scene's storage. Owned by the world; `Scene` is a handle to it.
struct SceneData {
    int handle = 0;
    std::string name;
    bool loaded = false;
    /// Objects in a dormant scene never receive callbacks and are not found (templates).
    bool dormant = false;
    /// The root objects in order.
    OwnedList& roots() {
        if (rootHoles != 0) CompactOwned(rootList, rootHoles);
        return rootList;
    }
    OwnedList rootList; // with holes; read through roots()
    uint32_t rootHoles = 0;
};

/// Objects that are activated together: every Awake of the batch, then every OnEnable.
struct ActivationBatch {
    std::vector<ObjectHandle> roots;
};

struct DelayedDestroy {
    ObjectHandle target;
    double due;  // in scaled time
};

/// Registered components of one concrete type, in registration order (nullptr where one left).
struct TypeRegistry {
    std::vector<Component*> items;
    size_t holes = 0;
    size_t live() const { return items.size() - holes; }
};

struct NameList {
    std::vector<GameObject*> items;
    size_t holes = 0;
};

/// Followed transforms whose world placement changed, in the order they were queued; nullptr where
/// one was destroyed. Nearly every move of a body appends one, so an append is a test, a store and
/// a count, and only growing the room is a call (a tail call, so that an append saves no registers).
struct MovedQueue {
    Transform** room = nullptr;  // its first `count` places hold the queue
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;  // places in `room`

    /// Appends the transform and gives its place in `at`.
    void Push(Transform* t, std::uint32_t& at) {
        if (count == capacity) [[unlikely]] return GrowAndPush(t, at);
        room[count] = t;
        at = count++;
    }
    [[gnu::noinline]] void GrowAndPush(Transform* t, std::uint32_t& at) {
        const std::uint32_t grown = capacity == 0 ? 64 : capacity * 2;
        Transform** bigger = new Transform*[grown];
        std::copy(room, room + count, bigger);
        delete[] room;
        room = bigger;
        capacity = grown;
        Push(t, at);
    }
};
/// Constant-initialised rather than a member of the world, so that an append needs no test of the
/// world's first use. It is never destroyed (the room stays reachable): the world's objects, torn
/// down at exit in an order unknown to this one, still take themselves off it.
inline constinit MovedQueue g_movedTransforms;

struct World {
    std::array<CallbackList, kPhaseCount> lists;
    /// Every component and game object, in creation order (nullptr where one left).
    std::vector<Component*> components;
    size_t componentHoles = 0;
    std::vector<GameObject*> gameObjects;
    size_t gameObjectHoles = 0;
    /// The components again, by concrete type id (0: types not known), for finds by type.
    std::vector<TypeRegistry> componentsByType;
    /// Registered game objects by name, each list in creation order (nullptr where one left),
    /// for finds by name.
    std::unordered_map<std::string, NameList, TextHash, std::equal_to<>> gameObjectsByName;

    std::vector<ObjectHandle> destroyQueue;
    /// Grows with every change of the hierarchy, of what is active or enabled and of which
    /// components exist, so that links found by walking the hierarchy (a canvas's root) can
    /// be kept until it moves on. Each change also stamps the objects it concerns and those
    /// above them with the new value (detail::StructureChanged), for what depends only on a
    /// subtree.
    uint64_t structureStamp = 1;
    /// Followed transforms whose world placement changed, in the order they were queued (see
    /// detail::TakeMovedTransforms): g_movedTransforms.
    MovedQueue& movedTransforms;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<ActivationBatch*> batches;

    /// Scenes by handle (handles increase with creation, so this is creation order).
    std::map<int, std::unique_ptr<SceneData>> scenes;
    int activeScene = 0;
    int persistentScene = 0;
    int nextSceneHandle = 1;

    World() : movedTransforms(g_movedTransforms) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();
};

/// The engine's one world. Inline: every registration, find and teardown starts here.
inline World& GetWorld() {
    static World world;
    return world;
}

inline ObjectHandle HandleOf(const Object* o) {
    if (o == nullptr) return {};
    const uint32_t slot = ObjectAccess::Slot(*o);
    return {slot, g_slots[slot - 1].generation};
}
SceneData* FindScene(int handle);

/// A component's places in the frame lists (by Phase) and in the world's registries, -1
/// where it is in none. Kept beside the slot table, indexed like it, rather than in the
/// component: they are read when a component comes or goes, never by the frame loop.
struct ComponentPlaces {
    int32_t list[kPhaseCount] = {-1, -1, -1, -1};
    int32_t registry = -1;  // in the world's list of components
    int32_t type = -1;      // in the world's list of its type
};
inline std::vector<ComponentPlaces> g_componentPlaces;

inline ComponentPlaces& PlacesOf(const Object& o) { return g_componentPlaces[ObjectAccess::Slot(o) - 1]; }

/// A new component's places: none (its slot may have held another object's).
inline void ResetPlaces(const Object& o) {
    const uint32_t slot = ObjectAccess::Slot(o);
    if (g_componentPlaces.size() < slot) g_componentPlaces.resize(g_slots.size());
    g_componentPlaces[slot - 1] = ComponentPlaces{};
}

} // namespace detail
} // namespace engine
