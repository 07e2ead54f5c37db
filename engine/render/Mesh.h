#pragma once
// A mesh built in code: vertices with optional normals, uvs and colours, and
// triangle lists per submesh. Setting triangles checks every index against the
// vertices (refused and logged when one is out of range) and recomputes the
// bounds. Blend shapes are named channels that skinned renderers weight.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string_view name = "Mesh") : name_(name) {}
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = std::string(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Replaces the vertices. Attributes of another length are dropped (logged), as they no
    /// longer match.
    void SetVertices(std::span<const Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::span<const Vector3> normals) { SetAttribute(normals_, normals, "normals"); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::span<const Vector2> uv) { SetAttribute(uv_, uv, "uv"); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::span<const Color> colors) { SetAttribute(colors_, colors, "colors"); }

    /// Every submesh's triangles, one after the other.
    std::vector<int> triangles() const;
    /// Replaces everything with one submesh.
    void SetTriangles(std::span<const int> triangles) {
        SetSubMeshCount(1);
        SetTriangles(triangles, 0);
    }
    /// Sets one submesh's triangles; refused (logged) when the count is not a multiple of 3,
    /// an index is out of range or the submesh does not exist. Recomputes the bounds.
    void SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int submesh) const;
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Triangle indices over all submeshes.
    int indexCount() const;

    /// Empties vertices, attributes, triangles and blend shapes.
    void Clear();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    /// Box around the vertices (empty box at the origin for no vertices).
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted
    /// normals (clockwise front faces, as the engine's left-handed axes make them).
    void RecalculateNormals();
    /// Hints that the mesh changes often.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    /// Adds a blend shape channel; a name already present is refused (logged).
    void AddBlendShape(std::string_view name);
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    /// Name of a channel; empty when the index is out of range.
    std::string GetBlendShapeName(int index) const;
    /// Index of a channel, -1 when none has the name.
    int GetBlendShapeIndex(std::string_view name) const;
    void ClearBlendShapes() { blendShapes_.clear(); }

private:
    template <class T>
    void SetAttribute(std::vector<T>& target, std::span<const T> values, const char* what);

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> submeshes_{1};
    std::vector<std::string> blendShapes_;
    Bounds bounds_;
    bool dynamic_ = false;
};

} // namespace engine
