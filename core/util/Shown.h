#pragma once
// Shows or hides a part of a screen or widget only when its state differs, so
// that enable and disable callbacks run on real changes alone. A missing part
// (an unset reference) is passed over.
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }
/// The component's object.
template <class T> void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) SetShown(component->gameObject(), shown);
}

} // namespace game
