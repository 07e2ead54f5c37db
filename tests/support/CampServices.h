#pragma once
// The shared scene services of the camp built in code over the shipped
// content: the configuration assets, a canvas tagged "Canvas", an event
// system, the camera rig (orthographic, world (x, y) at screen (540 + x,
// 960 + y)) and the templates of the effect lifetimes, the widget manager and
// the audio player.
#include <string>
#include <vector>

#include "core/ScriptableInstance.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "world/camera/CameraController.h"

namespace support {

inline void BuildCampServices() {
    engine::GameObject* assets = engine::GameObject::Create("Assets");
    assets->SetActive(false);
    assets->AddComponent<game::ScriptableInstance>()->SetScriptableIds(
        {"GameConfig", "PrefabConfig", "AudioConfig", "AudioClips", "ContextUIConfig"});
    assets->SetActive(true);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::UI::CreateCanvas("Canvas")->gameObject()->SetTag("Canvas");
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->SetTag("MainCamera");
    rig->transform()->SetPosition({0, 0, -10});
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(960);
    rig->AddComponent<game::CameraController>()->Camera = camera;
    for (const char* id : {"effect_lifetimes", "world_widgets", "audio_player"}) engine::Prefabs::Instantiate(id);
}

} // namespace support
