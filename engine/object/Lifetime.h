#pragma once
// Creating copies and destroying objects.
//
// Instantiate copies a game object with its components and children. Inside the
// call, every copied component is awake (Awake for the whole copy first), then
// enabled (OnEnable for the active ones). Refs the copied components hold that
// point into the copied hierarchy are pointed at the copies; OnCloned runs before
// Awake for anything else to fix. Destroy marks at once (Refs read none, Find and
// queries skip it) and tears down at the end of the frame, children first.
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"

namespace engine {

/// A copy at the original's world position and rotation, at the root of the active scene.
GameObject* Instantiate(const GameObject* original);
/// A copy under `parent` (root of the active scene when null). The original's local
/// placement is kept, or its world placement with worldPositionStays.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
/// A copy at a world position and rotation, optionally under `parent`.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Copies the component's object; returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

/// Marks a game object (with its subtree) or a component for destruction at the end of
/// this frame, or `delay` seconds of scaled time from now. Null or destroyed: nothing.
void Destroy(Object* obj, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    Destroy(ref.Get(), delay);
}
/// Tears the object down now (OnDisable, OnDestroy, children first).
void DestroyImmediate(Object* obj);
/// Moves the object's root (a component: its object's root) into the persistent scene, so
/// single scene loads keep it.
void DontDestroyOnLoad(Object* obj);

namespace detail {
/// The copy of `original`'s hierarchy and the map from originals to copies.
GameObject* InstantiateWithMap(const GameObject* original, Transform* parent, bool keepWorld, const Vector3* position,
                               const Quaternion* rotation, CloneMap* mapOut);
} // namespace detail

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr) return static_cast<T*>(static_cast<Component*>(nullptr));
    CloneMap map;
    detail::InstantiateWithMap(original->gameObject(), parent, worldPositionStays, nullptr, nullptr, &map);
    return dynamic_cast<T*>(map.Find(static_cast<const Object*>(original)));
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (original == nullptr) return nullptr;
    CloneMap map;
    detail::InstantiateWithMap(original->gameObject(), parent, true, &position, &rotation, &map);
    return dynamic_cast<T*>(map.Find(static_cast<const Object*>(original)));
}

} // namespace engine
