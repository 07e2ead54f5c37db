#pragma once
// A camp-like scene for the widget tests and the widget benchmark: a canvas
// tagged "Canvas", a camera rig whose orthographic camera maps world (x, y)
// to screen (540 + x, 960 + y), and the widget manager. Widgets are made in
// code and put into the manager's pool, so AddContext takes them from there.
#include <string>

#include "core/scene/IGamePanelController.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "ui/widgets/ContextUIController.h"
#include "world/camera/CameraController.h"

namespace game::widgettest {

/// A panel that is always open, to register with the open-panel registry.
class OpenPanel : public IGamePanelController {
public:
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
};

struct WidgetScene {
    engine::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
    ContextUIController* manager = nullptr;

    /// A fresh engine with the canvas (at `scale`), the rig and the manager.
    static WidgetScene Make(float scale = 1.0f) {
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(0.1);
        WidgetScene s;
        s.canvas = engine::UI::CreateCanvas("Canvas");
        s.canvas->gameObject()->SetTag("Canvas");
        s.canvas->SetScaleFactor(scale);
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->SetTag("MainCamera");
        rig->transform()->SetPosition({0, 0, -10});
        s.camera = rig->AddComponent<engine::Camera>();
        s.camera->SetOrthographic(true);
        s.camera->SetOrthographicSize(960);
        auto* controller = rig->AddComponent<CameraController>();
        controller->Camera = s.camera;
        controller->ignoreBoundaries = true; // the widgets' view stays where it is put

        s.manager = engine::GameObject::Create("ContextUI")->AddComponent<ContextUIController>();
        return s;
    }

    /// A pooled widget of `id` in the back (first) or front layer, with a visible container
    /// and a check rectangle of width x 50 around its pivot.
    template <class T = ContextUI>
    T* PoolWidget(const std::string& id, bool firstLayer = true, float width = 100.0f, bool dontOverlap = true,
                  bool ignoreOverlap = false) const {
        engine::GameObject* layer = firstLayer ? manager->ParentFirstSiblings() : manager->ParentLastSiblings();
        engine::GameObject* root = engine::UI::CreateElement(id, layer->transform());
        auto* widget = root->AddComponent<T>();
        engine::GameObject* container = engine::UI::CreateElement("Container", root->transform());
        auto* check = engine::RectTransform::Of(container);
        check->SetSizeDelta({width, 50});
        widget->Container = container;
        widget->OverlapRectTransformCheck = check;
        widget->DontOverlap = dontOverlap;
        widget->IgnoreOverlap = ignoreOverlap;
        widget->data = ContextUIMap{id, id};
        root->SetActive(false);
        manager->pool[id].emplace_back(widget);
        return widget;
    }

    /// A world object at (x, y) with a widget of `id` attached (placed at once).
    ContextUI* Attach(const std::string& name, float x, float y, const std::string& id) const {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, y, 0});
        ContextUI* widget = manager->AddContext(go, nullptr, id, true);
        if (widget) widget->Refresh();
        return widget;
    }
};

} // namespace game::widgettest
