/*
 * Initialize turns the authored grid settings into blocks holding whole squares, a face quad and a
 * wall mesh. ExecuteClip maps a stroke's rectangle to a range of blocks, runs the clipper on each
 * one's outline, joins the walls again, paints the face mask and finally raises the shared edit
 * event. Outlines are kept in integer clipper units relative to the trunk's origin, so strokes are
 * shifted by that origin first. The outlines shape the walls and the mask shapes the visible face,
 * so a stroke has to update both.
 */
#include "fx/terrain/DestructibleTrunk.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "core/ProcessLocal.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/TerrainMaterial.h"
#include "fx/terrain/Triangulate.h"
#include "fx/terrain/VectorEx.h"

namespace game {
namespace {

// A rebuild finds the previous visuals by these names and destroys them, so other children
// directly under the trunk must not use them.
constexpr const char* kFaceVisual = "FaceVisual";
constexpr const char* kEdgeVisual = "EdgeVisual";

/// A child named `name` under `parent` at local zero, with a mesh filter and renderer.
engine::MeshRenderer* MakeVisual(engine::Transform* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh) {
    // A rebuild replaces the visuals of the previous build.
    if (engine::Transform* old = parent->Find(name)) engine::Destroy(old->gameObject());
    engine::GameObject* go = engine::GameObject::Create(name, parent->gameObject()->scene());
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    go->SetLayer(parent->gameObject()->layer());
    go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    return go->AddComponent<engine::MeshRenderer>();
}

} // namespace

DestructibleTrunk::OnMeshEdited& DestructibleTrunk::onMeshEdited() {
    static ProcessLocal<OnMeshEdited> event{"DestructibleTrunk::onMeshEdited"};
    return *event;
}

void DestructibleTrunk::Awake() {
    // Registration comes before any build, so strokes can arrive while there are no blocks;
    // ExecuteClip returns at once in that case.
    DestructibleTerrainManager::Instance().AddSubject(*this);
    if (InitOnAwake) Initialize();
}

const DestructibleBlock* DestructibleTrunk::BlockAt(int x, int y) const {
    // The resolution is authored and positive even before Initialize, so the range checks alone
    // would not protect the empty block list.
    if (x < 0 || y < 0 || x >= resolutionX || y >= resolutionY || blocks.empty()) return nullptr;
    return &blocks[static_cast<size_t>(x + resolutionX * y)];
}

ClipperLib::Path DestructibleTrunk::BlockSquare(int x, int y) const {
    // Corners are whole multiples of the scaled side, so neighbouring squares share exactly the
    // same edge. They run counter-clockwise with y up, which the clipper counts as positive area.
    // For s = 1000, block (1, 0) is (1000, 1000), (1000, 0), (2000, 0), (2000, 1000).
    const int64_t s = blockSizeScaled;
    return {ClipperLib::IntPoint(x * s, (y + 1) * s), ClipperLib::IntPoint(x * s, y * s),
            ClipperLib::IntPoint((x + 1) * s, y * s), ClipperLib::IntPoint((x + 1) * s, (y + 1) * s)};
}

void DestructibleTrunk::Initialize() {
    const std::string who = "DestructibleTrunk on \"" + gameObject()->name() + "\"";
    // Written as a negated comparison so that NaN is refused as well. Both refusals come before
    // anything is changed, so an earlier build stays as it was.
    if (!(blockSize > 0.0f) || !std::isfinite(blockSize) || resolutionX <= 0 || resolutionY <= 0) {
        engine::Debug::LogError(who + ": blockSize " + std::to_string(blockSize) + " and resolution " +
                                std::to_string(resolutionX) + " x " + std::to_string(resolutionY) +
                                " make no blocks; not built");
        return;
    }
    DestructibleTrunkFaceRenderer* renderer = GetComponent<DestructibleTrunkFaceRenderer>();
    if (renderer == nullptr) {
        engine::Debug::LogError(who + ": no DestructibleTrunkFaceRenderer on the object; not built");
        return;
    }
    worldPosition_f_ = VectorEx::ToVector2f(transform()->position(), Plane);
    width = blockSize * static_cast<float>(resolutionX);
    height = blockSize * static_cast<float>(resolutionY);
    blockSizeScaled = VectorEx::TruncateToInt64(blockSize * VectorEx::float2int64);
    faceRenderer = engine::Ref<DestructibleTrunkFaceRenderer>(renderer);
    bounds_ = {worldPosition_f_, {worldPosition_f_.x + width, worldPosition_f_.y + height}};
    // Fresh blocks replace the old ones, so a rebuild forgets the outlines left by earlier
    // strokes.
    blocks.assign(static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionY), DestructibleBlock());

    faceMesh = std::make_shared<engine::Mesh>("TrunkFace");
    const engine::Vector3 faceVertices[] = {{0, 0, 0}, {0, height, 0}, {width, height, 0}, {width, 0, 0}};
    const engine::Vector2 faceUVs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const engine::Vector3 n = Plane == game::Plane::XY ? engine::Vector3(0, 0, -1) : engine::Vector3(0, -1, 0);
    const engine::Vector3 faceNormals[] = {n, n, n, n};
    // The corners are bottom left, top left, top right and bottom right. The two triangles share
    // the diagonal from top left to bottom right and wind the same way, so they face the same
    // side.
    const int faceTriangles[] = {0, 1, 3, 3, 1, 2};
    faceMesh->SetVertices(faceVertices);
    faceMesh->SetUVs(faceUVs);
    faceMesh->SetNormals(faceNormals);
    faceMesh->SetTriangles(faceTriangles);
    engine::MeshRenderer* face = MakeVisual(transform(), kFaceVisual, faceMesh);
    // The mask texture set below belongs to this trunk's face renderer, so setting it on the
    // shared material would give other trunks the same mask.
    auto material = faceMaterial ? std::make_shared<engine::Material>(*faceMaterial)
                                 : std::make_shared<engine::Material>("TrunkFace");
    material->SetTexture("_MaskTex", renderer->GetRenderTexture());
    face->SetMaterial(material);
    face->SetShadowCastingMode(engine::ShadowCastingMode::Off);

    edgeMesh = std::make_shared<engine::Mesh>("TrunkEdge");
    // The wall mesh is written anew after strokes, unlike the face quad, whose visible shape comes
    // from the mask.
    edgeMesh->MarkDynamic();
    engine::MeshRenderer* edge = MakeVisual(transform(), kEdgeVisual, edgeMesh);
    if (edgeMaterial) edge->SetSharedMaterial(edgeMaterial);

    for (int x = 0; x < resolutionX; ++x) {
        for (int y = 0; y < resolutionY; ++y) {
            blocks[static_cast<size_t>(x + resolutionX * y)].UpdateSubEdgeMesh({BlockSquare(x, y)}, depth, Plane);
        }
    }
    UpdateEdgeMesh();
}

void DestructibleTrunk::ExecuteClip(engine::GameObject* source, const IClip& clip, const ClipBounds& bounds,
                                    const ClipperLib::Path& verts) {
    if (blocks.empty()) return; // not initialised: nothing to cut yet
    const engine::Vector2 wp = worldPosition_f_;
    const ClipperLib::IntPoint origin = VectorEx::ToVector2i(wp);

    // Turns the rectangle into a range of blocks. With the origin at 10 and blocks of 2, a stroke
    // from 13 to 17.5 gives 1.5 and 3.75, so columns 1 to 3. Truncation goes toward zero, so -0.5
    // still counts as column 0.
    const int x0 = std::max(0, engine::Mathf::TruncateToInt((bounds.lowerPoint.x - wp.x) / blockSize));
    if (x0 > resolutionX - 1) return;
    const int y0 = std::max(0, engine::Mathf::TruncateToInt((bounds.lowerPoint.y - wp.y) / blockSize));
    if (y0 > resolutionY - 1) return;
    const int x1 = std::min(resolutionX - 1, engine::Mathf::TruncateToInt((bounds.upperPoint.x - wp.x) / blockSize));
    if (x1 < 0) return;
    const int y1 = std::min(resolutionY - 1, engine::Mathf::TruncateToInt((bounds.upperPoint.y - wp.y) / blockSize));
    if (y1 < 0) return;

    localStroke_.resize(verts.size());
    // The stroke arrives in ground-plane clipper units, while the outlines start at the trunk's
    // own corner.
    for (size_t i = 0; i < verts.size(); ++i) localStroke_[i] = VectorEx::Subtract(verts[i], origin);

    const bool fill = clip.ActiveClipType() == ClipType::Add;
    if (fill && !fillMesh_) {
        fillMesh_ = std::make_shared<engine::Mesh>("TrunkFill");
        fillMesh_->MarkDynamic();
    }
    if (fill) {
        fillVertices_.clear();
        fillNormals_.clear();
        fillTriangles_.clear();
    }
    bool changed = false;
    ClipperLib::Clipper clipper;
    try {
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                DestructibleBlock& b = blocks[static_cast<size_t>(x + resolutionX * y)];
                const size_t noted = b.subTriangles.size();
                // The previous pass moved this buffer into its block, which leaves its contents
                // unspecified, and the clipper still holds that block's paths. Both are emptied
                // before use.
                solution_.clear();
                clipper.Clear();
                if (!fill) {
                    if (clipLog) clipLog->push_back({b.polygons, localStroke_, false});
                    clipper.AddPaths(b.polygons, ClipperLib::ptSubject, true);
                    clipper.AddPath(localStroke_, ClipperLib::ptClip, true);
                    // Holes wind against their outer outline, so under the non-zero rule their
                    // count is zero and they stay open. The stroke may wind either way. A block
                    // cut away entirely ends with no paths.
                    clipper.Execute(ClipperLib::ctDifference, solution_, ClipperLib::pftNonZero,
                                    ClipperLib::pftNonZero);
                } else {
                    // Has to be read before the outline is replaced below, since it decides
                    // whether the block needs painting.
                    const bool wasWhole = b.IsWhole(blockSizeScaled);
                    // A fill takes no account of the stroke's shape: a block in the range gets its
                    // entire square back, so the restored ground is rounded out to block edges.
                    const ClipperLib::Path square = BlockSquare(x, y);
                    if (clipLog) clipLog->push_back({b.polygons, square, true});
                    clipper.AddPaths(b.polygons, ClipperLib::ptSubject, true);
                    clipper.AddPath(square, ClipperLib::ptClip, true);
                    clipper.Execute(ClipperLib::ctUnion, solution_, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
                    // Paint each block this fill made whole with its own square.
                    if (!wasWhole) {
                        // Triangulate numbers corners from 0 for each square, so its indices are
                        // moved past the vertices already gathered; the second painted block
                        // starts at 4.
                        const int base = static_cast<int>(fillVertices_.size());
                        const float s = blockSize;
                        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                        // Unlike the outlines, these corners include the trunk's origin, which is
                        // also handed to the face renderer with the mesh.
                        const engine::Vector3 corners[4] = {{fx * s + wp.x, (fy + 1) * s + wp.y, 0},
                                                            {(fx + 1) * s + wp.x, (fy + 1) * s + wp.y, 0},
                                                            {(fx + 1) * s + wp.x, fy * s + wp.y, 0},
                                                            {fx * s + wp.x, fy * s + wp.y, 0}};
                        for (const engine::Vector3& c : corners) {
                            fillVertices_.push_back(c);
                            fillNormals_.emplace_back(c.x, c.y, 1.0f);
                        }
                        for (int i : Triangulate::Execute(corners)) fillTriangles_.push_back(base + i);
                    }
                }
                b.UpdateSubEdgeMesh(std::move(solution_), depth, Plane);
                // There are six indices per corner, so going from 24 to 42 means three corners
                // more. Filling a block that is already whole stays at 24 and does not count as a
                // change.
                if (b.subTriangles.size() != noted) changed = true;
            }
        }
    } catch (const std::exception& e) {
        // Points beyond the clipper's range: the blocks keep their outlines.
        engine::Debug::LogError("DestructibleTrunk on \"" + gameObject()->name() + "\": a stroke was refused (" +
                                e.what() + ")");
        // Blocks handled before the exception already have new walls, so the joined mesh is
        // brought into line with them.
        UpdateEdgeMesh();
        return;
    }
    UpdateEdgeMesh();

    // A cut paints with the brush's own mesh, while a fill paints with the squares gathered above.
    const engine::Mesh* strokeMesh = &clip.GetMesh();
    if (fill) {
        fillMesh_->Clear();
        fillMesh_->SetVertices(fillVertices_);
        fillMesh_->SetNormals(fillNormals_);
        fillMesh_->SetTriangles(fillTriangles_);
        strokeMesh = fillMesh_.get();
    }
    if (faceRenderer) {
        faceRenderer->DrawBrushInTrunkSpace(*strokeMesh, wp, {width, height}, clip.ActiveClipType());
    }
    // Raised last, so subscribers find the outlines, walls and mask of this trunk already updated.
    // The source is passed on as received and may be null, so handlers have to check it.
    if (changed && !onMeshEdited().empty()) onMeshEdited().Invoke(source, *this, clip);
}

void DestructibleTrunk::UpdateEdgeMesh() {
    // Clearing keeps the capacity, so repeated strokes can reuse the memory.
    scratchVertices_.clear();
    scratchTexCoords_.clear();
    scratchNormals_.clear();
    scratchTriangles_.clear();
    for (const DestructibleBlock& b : blocks) {
        const int base = static_cast<int>(scratchVertices_.size());
        scratchVertices_.insert(scratchVertices_.end(), b.subVertices.begin(), b.subVertices.end());
        scratchTexCoords_.insert(scratchTexCoords_.end(), b.subTexCoords.begin(), b.subTexCoords.end());
        scratchNormals_.insert(scratchNormals_.end(), b.subNormals.begin(), b.subNormals.end());
        // Block indices count from the block's own first vertex. After a first block of 8
        // vertices, index 0 of the second becomes 8.
        for (int i : b.subTriangles) scratchTriangles_.push_back(base + i);
    }
    if (!edgeMesh) return;
    // The new vertex list may be shorter than the old one, so the old triangles are dropped before
    // they could point past its end.
    edgeMesh->Clear();
    edgeMesh->SetVertices(scratchVertices_);
    edgeMesh->SetUVs(scratchTexCoords_);
    edgeMesh->SetNormals(scratchNormals_);
    edgeMesh->SetTriangles(scratchTriangles_);
}

// Only authored settings are registered; the blocks, meshes and clipLog are left out, and
// Initialize makes the blocks and meshes from these values.
STONECLAW_COMPONENT(DestructibleTrunk, TerrainMaterialField<DestructibleTrunk>("faceMaterial", &DestructibleTrunk::faceMaterial),
                    TerrainMaterialField<DestructibleTrunk>("edgeMaterial", &DestructibleTrunk::edgeMaterial),
                    FIELD(blockSize), FIELD(resolutionX), FIELD(resolutionY), FIELD(depth), FIELD(Plane),
                    FIELD(InitOnAwake));

} // namespace game
