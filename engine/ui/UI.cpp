/*
 * Builds canvases and plain elements, and answers where an element lies on screen and what lies
 * under a point. Creation makes sure of a RectTransform before anything is added or parented. The
 * queries hand over to RectTransformUtility and the shared UI raycast, so ElementAt is just the
 * first entry of RaycastAll.
 */
#include "engine/ui/UI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRaycast.h"
#include "engine/util/Debug.h"

namespace engine::UI {

Canvas* CreateCanvas(std::string_view name, RenderMode mode) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

GameObject* CreateElement(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    // Placed at the root first, so the anchored position (0, 0) is what moves under the parent.
    RectTransform::Of(go)->ForceUpdateRectTransforms();
    // A null parent leaves the element at the scene root.
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    return go;
}

Rect ScreenRectOf(const RectTransform* rect) { return RectTransformUtility::ScreenRect(rect); }

Vector2 ScreenCenterOf(const RectTransform* rect) {
    if (rect == nullptr) return {};
    // Placement follows the parents' rectangles lazily; bring it up to date first, as a raycast does.
    rect->ForceUpdateRectTransforms();
    Rect r = rect->rect();
    // The rectangle is local to the element: x = -50 with width 100 gives a centre of -50 + 100 *
    // 0.5 = 0, whatever the pivot.
    Vector3 world = rect->transform()->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    return RectTransformUtility::WorldToScreenPoint(rect, world);
}

std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    detail::RaycastUI(screenPoint, out);
    return out;
}

GameObject* ElementAt(Vector2 screenPoint) {
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    // Null also when the hit's handle no longer resolves.
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

std::string PathOf(const GameObject* go) {
    if (go == nullptr) return {};
    std::string path = go->name();
    // Prepends one ancestor a turn: "Play", "Panel/Play", "Canvas/Panel/Play". Siblings of one
    // name yield equal paths.
    for (Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

} // namespace engine::UI
