#pragma once
// Helpers for driving and building UI from code, tests and the console.
//
//   Canvas* canvas = UI::CreateCanvas("Canvas");              // overlay, with a raycaster
//   GameObject* go = UI::CreateElement("Play", canvas->transform());
//   auto* rt = RectTransform::Of(go);
//   rt->SetSizeDelta({300, 120});
//   go->AddComponent<Image>();
//   go->AddComponent<Button>()->onClick.Add([] { ... });
//
//   UI::TapElement("Canvas/Play");   // taps its centre over the next two frames
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

namespace UI {

/// A root object with a Canvas of that mode and a GraphicRaycaster.
Canvas* CreateCanvas(std::string_view name, RenderMode mode = RenderMode::ScreenSpaceOverlay);
/// A new object with a RectTransform under `parent`, at anchored position (0, 0).
GameObject* CreateElement(std::string_view name, Transform* parent);

/// Centre of the element's rectangle on screen, in pixels.
Vector2 ScreenCenterOf(const RectTransform* rect);
/// Bounding box of the element's rectangle on screen.
Rect ScreenRectOf(const RectTransform* rect);

/// Finds the active object at `path` (as GameObject::Find: "Canvas/Panel/Button") and taps
/// the centre of its rectangle through the input injector, as a player would: whatever is
/// top-most there takes the tap. False, with an error logged, when there is no such active
/// object or it has no rectangle.
bool TapElement(std::string_view path);

/// Every UI element under a screen point, top-most first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
/// The top-most UI element under a screen point, or null.
GameObject* ElementAt(Vector2 screenPoint);
/// "Root/Child/Grandchild" of an object (empty for null).
std::string PathOf(const GameObject* go);

} // namespace UI
} // namespace engine
