/*
 * Stores vertex data, triangle lists and blend shape names, and checks new data against what is
 * already there. Vertices come first, because attributes are measured against their count and
 * triangle indices against their range. Bounds are stored, not computed on reading: SetTriangles
 * refreshes them unless told not to, while SetVertices leaves them as they were.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/util/Debug.h"

namespace engine {
namespace {

// An empty attribute counts as absent and passes without a warning. Only the length is compared,
// so values of a matching length stay even though the vertices are new.
template <class T>
void DropMismatched(std::vector<T>& attribute, size_t vertexCount, const std::string& mesh, const char* what) {
    if (attribute.empty() || attribute.size() == vertexCount) return;
    Debug::LogWarning("Mesh \"" + mesh + "\": " + what + " dropped (" + std::to_string(attribute.size()) +
                      " values for " + std::to_string(vertexCount) + " vertices)");
    attribute.clear();
}

} // namespace

// An empty span is accepted for any vertex count and removes the attribute. A refused span leaves
// the old values in place.
template <class T>
void Mesh::SetAttribute(std::vector<T>& target, std::span<const T> values, const char* what) {
    if (!values.empty() && values.size() != vertices_.size()) {
        Debug::LogError("Mesh \"" + name_ + "\": " + what + " refused (" + std::to_string(values.size()) +
                        " values for " + std::to_string(vertices_.size()) + " vertices)");
        return;
    }
    target.assign(values.begin(), values.end());
}

// The inline setters in the header call this template, but its body is visible only here, so these
// instantiations give other source files something to link to. A setter for another element type
// needs its own line.
template void Mesh::SetAttribute(std::vector<Vector3>&, std::span<const Vector3>, const char*);
template void Mesh::SetAttribute(std::vector<Vector2>&, std::span<const Vector2>, const char*);
template void Mesh::SetAttribute(std::vector<Color>&, std::span<const Color>, const char*);

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    DropMismatched(normals_, vertices_.size(), name_, "normals");
    DropMismatched(uv_, vertices_.size(), name_, "uv");
    DropMismatched(colors_, vertices_.size(), name_, "colors");
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    all.reserve(static_cast<size_t>(indexCount()));
    // Submesh boundaries are lost in the joined list; indices need no shifting since all submeshes
    // share one vertex array.
    for (const auto& sub : submeshes_) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

int Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& sub : submeshes_) n += sub.size();
    return static_cast<int>(n);
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh \"" + name_ + "\": SetTriangles on submesh " + std::to_string(submesh) + " of " +
                        std::to_string(subMeshCount()));
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh \"" + name_ + "\": " + std::to_string(triangles.size()) +
                        " triangle indices is not a multiple of 3");
        return;
    }
    // Every index is checked before anything is stored, so a bad one leaves the old triangles and
    // bounds intact. With 4 vertices, indices 0 to 3 pass and 4 is refused.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || triangles[i] >= vertexCount()) {
            Debug::LogError("Mesh \"" + name_ + "\": triangle index " + std::to_string(triangles[i]) +
                            " at position " + std::to_string(i) + " is outside the " +
                            std::to_string(vertexCount()) + " vertices");
            return;
        }
    }
    submeshes_[static_cast<size_t>(submesh)].assign(triangles.begin(), triangles.end());
    if (calculateBounds) RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<int> kNone;
    if (submesh < 0 || submesh >= subMeshCount()) return kNone;
    return submeshes_[static_cast<size_t>(submesh)];
}

// At least one submesh remains, even for a count of zero or less, which the one-argument
// SetTriangles relies on when it fills submesh 0. Growing adds empty submeshes; shrinking drops
// the last ones with their triangles.
void Mesh::SetSubMeshCount(int count) { submeshes_.resize(static_cast<size_t>(std::max(count, 1))); }

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty submesh stays, as in a new mesh, so triangles can be set again straight away. The
    // name and the dynamic hint are kept.
    submeshes_.assign(1, {});
    blendShapes_.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 mn = vertices_.front(), mx = vertices_.front();
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    // One running sum per vertex, starting at zero, so the result has the length the other
    // attributes are held to.
    std::vector<Vector3> sum(vertices_.size());
    for (const auto& sub : submeshes_) {
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            auto a = static_cast<size_t>(sub[i]), b = static_cast<size_t>(sub[i + 1]),
                 c = static_cast<size_t>(sub[i + 2]);
            // Clockwise seen from the front in a left-handed frame: (b - a) x (c - a) faces the viewer.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is left unnormalised because its length is twice the triangle's
            // area, which does the weighting: a right triangle with legs of 2 adds a vector of
            // length 4, one with legs of 1 adds length 1.
            sum[a] += n;
            sum[b] += n;
            sum[c] += n;
        }
    }
    for (Vector3& n : sum) n.Normalize();
    normals_ = std::move(sum);
}

void Mesh::AddBlendShape(std::string_view name) {
    if (GetBlendShapeIndex(name) >= 0) {
        Debug::LogError("Mesh \"" + name_ + "\": blend shape \"" + std::string(name) + "\" already exists");
        return;
    }
    // New names go at the end, so existing channel indices stay valid until the shapes are
    // cleared.
    blendShapes_.emplace_back(name);
}

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return {};
    return blendShapes_[static_cast<size_t>(index)];
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
