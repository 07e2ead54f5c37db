#pragma once
// One rectangular piece of destructible ground on the ground plane, cut into a
// grid of square blocks that each keep their own outline, so a stroke re-clips
// only the blocks its rectangle touches. Drawn as a flat face quad whose
// material hides the ground where the face mask has holes ("FaceVisual"), and the
// walls of every outline ("EdgeVisual"). The trunk object is turned so that its
// local XY plane lies on the ground (XZ trunks by 90 degrees about x: walls hang down).
//
// Registers with DestructibleTerrainManager when created; Initialize() builds it
// (the batch calls it, or creation with InitOnAwake). Nothing is saved.
#include <clipper.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/util/Event.h"
#include "fx/terrain/DestructibleBlock.h"
#include "fx/terrain/DestructibleTrunkFaceRenderer.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructibleTrunk : public engine::ComponentT<DestructibleTrunk>, public IDestructible {
public:
    using OnMeshEdited = engine::Event<engine::GameObject*, DestructibleTrunk&, const IClip&>;

    /// One clipper call as the trunk made it (for measuring against the clipper alone).
    struct ClipCall {
        ClipperLib::Paths subject;
        ClipperLib::Path clip;
        bool fill = false;
    };

    // ---- authored ----
    /// The face's material; each trunk draws with its own copy, reading the mask as "_MaskTex".
    std::shared_ptr<engine::Material> faceMaterial;
    /// The walls' material, shared.
    std::shared_ptr<engine::Material> edgeMaterial;
    /// Side of one block, world units.
    float blockSize = 1.0f;
    int resolutionX = 10;
    int resolutionY = 10;
    /// Wall height, world units.
    float depth = 1.0f;
    game::Plane Plane = game::Plane::XZ;
    bool InitOnAwake = false;

    // ---- built by Initialize ----
    int64_t blockSizeScaled = 0;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<engine::Mesh> faceMesh;
    std::shared_ptr<engine::Mesh> edgeMesh;
    /// Block (x, y) is entry x + resolutionX * y; empty until initialised.
    std::vector<DestructibleBlock> blocks;
    engine::Ref<DestructibleTrunkFaceRenderer> faceRenderer;
    /// When set, every clipper call's input is appended (benchmarks).
    std::vector<ClipCall>* clipLog = nullptr;

    /// Raised after a stroke changed some block's outline (corner count), when subscribed.
    static OnMeshEdited& onMeshEdited();

    /// Builds (or rebuilds) the face, the walls and the blocks. Refused (logged) with a
    /// block size or resolution of 0 or less, or without a face renderer on the object.
    void Initialize();
    bool initialised() const { return !blocks.empty(); }

    /// The ground-plane origin, fixed at initialisation.
    const engine::Vector2& worldPosition_f() const { return worldPosition_f_; }
    ClipBounds Bounds() const override { return bounds_; }
    void ExecuteClip(engine::GameObject* source, const IClip& clip, const ClipBounds& bounds,
                     const ClipperLib::Path& verts) override;
    /// Concatenates every block's walls into edgeMesh.
    void UpdateEdgeMesh();

    /// The block (x, y); null outside the grid or before initialisation.
    const DestructibleBlock* BlockAt(int x, int y) const;
    /// The block's whole square in local clipper units, corners in outline order.
    ClipperLib::Path BlockSquare(int x, int y) const;

protected:
    void Awake() override;

private:
    engine::Vector2 worldPosition_f_;
    ClipBounds bounds_;
    ClipperLib::Path localStroke_;
    ClipperLib::Paths solution_;
    std::shared_ptr<engine::Mesh> fillMesh_;
    std::vector<engine::Vector3> scratchVertices_;
    std::vector<engine::Vector2> scratchTexCoords_;
    std::vector<engine::Vector3> scratchNormals_;
    std::vector<int> scratchTriangles_;
    std::vector<engine::Vector3> fillVertices_;
    std::vector<engine::Vector3> fillNormals_;
    std::vector<int> fillTriangles_;
};

} // namespace game
