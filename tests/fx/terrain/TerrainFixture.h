#pragma once
// Small terrain worlds built in code: trunks, brushes, and a subject that records
// the strokes the manager passes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/DestructibleTrunk.h"
#include "fx/terrain/DestructibleTrunkFaceRenderer.h"
#include "fx/terrain/TerrainTypes.h"
#include "fx/terrain/Triangulate.h"
#include "fx/terrain/VectorEx.h"
#include "tests/support/GameHarness.h"

namespace terrain_test {

/// A subject that records every stroke it is handed.
class RecordingSubject : public engine::ComponentT<RecordingSubject>, public game::IDestructible {
public:
    struct Stroke {
        engine::GameObject* source = nullptr;
        game::ClipType type = game::ClipType::Sub;
        game::ClipBounds bounds;
        ClipperLib::Path verts;
        int meshVertices = 0;
        int meshIndices = 0;
    };
    game::ClipBounds rect{{-1000, -1000}, {1000, 1000}};
    std::vector<Stroke> strokes;

    game::ClipBounds Bounds() const override { return rect; }
    void ExecuteClip(engine::GameObject* source, const game::IClip& clip, const game::ClipBounds& bounds,
                     const ClipperLib::Path& verts) override {
        strokes.push_back({source, clip.ActiveClipType(), bounds, verts, clip.GetMesh().vertexCount(),
                           clip.GetMesh().indexCount()});
    }
};

/// A subject covering `rect`, registered with the manager.
inline RecordingSubject* Recorder(game::ClipBounds rect = {{-1000, -1000}, {1000, 1000}}) {
    engine::GameObject* go = engine::GameObject::Create("Recorder");
    auto* r = go->AddComponent<RecordingSubject>();
    r->rect = rect;
    game::DestructibleTerrainManager::Instance().AddSubject(*r);
    return r;
}

/// A built XZ trunk of `resolution` x `resolution` blocks of `blockSize` at `origin` (x, z),
/// turned as the batch turns it. Unbuilt with `build` false.
inline game::DestructibleTrunk* Trunk(engine::Vector3 origin = {0, 0, 0}, int resolution = 4, float blockSize = 1.0f,
                                      bool build = true) {
    engine::GameObject* go = engine::GameObject::Create("Trunk");
    go->transform()->SetPosition(origin);
    go->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* face = go->AddComponent<game::DestructibleTrunkFaceRenderer>();
    face->brushMaterial = std::make_shared<engine::Material>("TrunkBrush", "Terrain/TrunkBrush", 4);
    auto* trunk = go->AddComponent<game::DestructibleTrunk>();
    trunk->resolutionX = resolution;
    trunk->resolutionY = resolution;
    trunk->blockSize = blockSize;
    if (build) trunk->Initialize();
    return trunk;
}

inline double GroundArea(const game::DestructibleTrunk& trunk) {
    double area = 0.0;
    for (const auto& b : trunk.blocks) area += b.Area();
    return area;
}

} // namespace terrain_test

namespace terrain_test {

/// A stroke of any polygon (ground-plane world units), for cuts of exact shapes.
class PolygonClip : public game::IClip {
public:
    PolygonClip(game::ClipType type, std::vector<engine::Vector2> corners) : type_(type) {
        std::vector<engine::Vector3> v;
        bounds_ = {corners.front(), corners.front()};
        for (const auto& c : corners) {
            path_.push_back(game::VectorEx::ToVector2i(c));
            v.emplace_back(c.x, c.y, 0.0f);
            bounds_.lowerPoint = {std::min(bounds_.lowerPoint.x, c.x), std::min(bounds_.lowerPoint.y, c.y)};
            bounds_.upperPoint = {std::max(bounds_.upperPoint.x, c.x), std::max(bounds_.upperPoint.y, c.y)};
        }
        mesh_.SetVertices(v);
        mesh_.SetTriangles(game::Triangulate::Execute(v));
    }
    game::ClipType ActiveClipType() const override { return type_; }
    engine::Vector2 ClipPosition() const override { return bounds_.lowerPoint; }
    game::ClipBounds GetBounds() const override { return bounds_; }
    const ClipperLib::Path& GetVertices() const override { return path_; }
    const engine::Mesh& GetMesh() const override { return mesh_; }
    ClipperLib::Path& path() { return path_; }

private:
    game::ClipType type_;
    game::ClipBounds bounds_;
    ClipperLib::Path path_;
    engine::Mesh mesh_;
};

/// Fires one stroke of `clip` through the manager.
inline void Fire(const game::IClip& clip, engine::GameObject* source = nullptr) {
    game::DestructibleTerrainManager::Instance().Clip(source, clip);
}

/// An axis-aligned square stroke, clockwise.
inline PolygonClip Square(game::ClipType type, engine::Vector2 lower, engine::Vector2 upper) {
    return PolygonClip(type, {{lower.x, upper.y}, {upper.x, upper.y}, {upper.x, lower.y}, {lower.x, lower.y}});
}

} // namespace terrain_test
