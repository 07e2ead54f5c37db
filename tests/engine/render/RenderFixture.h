#pragma once
// Shared set-up of the camera and render tests: a clean engine, and builders
// for cameras and boxes drawn by a mesh renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/EngineFixture.h"

namespace rendertest {

struct CameraSpec {
    engine::Vector3 position;
    engine::Vector3 euler;
    bool orthographic = false;
    float sizeOrFov = 60.0f;  // orthographic size, or vertical field of view
};

inline engine::Camera* MakeCamera(const CameraSpec& spec, const std::string& tag = "MainCamera",
                                  const std::string& name = "Camera") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(spec.position);
    go->transform()->SetRotation(engine::Quaternion::Euler(spec.euler));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(spec.orthographic);
    if (spec.orthographic) {
        cam->SetOrthographicSize(spec.sizeOrFov);
    } else {
        cam->SetFieldOfView(spec.sizeOrFov);
    }
    return cam;
}

/// A mesh of one triangle spanning a box of `size` around the local origin.
inline std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vector3& size) {
    auto mesh = std::make_shared<engine::Mesh>("box");
    engine::Vector3 h = size * 0.5f;
    const engine::Vector3 vertices[] = {{-h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}};
    mesh->SetVertices(vertices);
    const int triangles[] = {0, 1, 2};
    mesh->SetTriangles(triangles);
    return mesh;
}

/// A mesh renderer of a unit box at `position`.
inline engine::MeshRenderer* MakeBox(const std::string& name, const engine::Vector3& position,
                                     const engine::Vector3& size = engine::Vector3::one()) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh(size));
    return go->AddComponent<engine::MeshRenderer>();
}

} // namespace rendertest
