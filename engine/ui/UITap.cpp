/*
 * Taps a UI element by path: finds its object, works out the screen point at the centre of its
 * RectTransform and injects a tap there. A failed lookup is logged and returns false before any
 * input is injected.
 */
#include "engine/input/InputInjector.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/util/Debug.h"

namespace engine::UI {

bool TapElement(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    if (go == nullptr) {
        Debug::LogError("TapElement: no active object at '" + std::string(path) + "'");
        return false;
    }
    auto* rect = go->GetComponent<RectTransform>();
    if (rect == nullptr) {
        Debug::LogError("TapElement: '" + std::string(path) + "' is not a UI element (no RectTransform)");
        return false;
    }
    // The tap goes to a point, not to the element, so true means a tap was injected, not that this
    // element received it.
    InputInjector::Tap(ScreenCenterOf(rect));
    return true;
}

} // namespace engine::UI
