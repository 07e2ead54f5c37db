#pragma once
// Immediate drawing, recorded instead of rasterised: which target was active,
// which material pass was current and how many vertices each draw had. Tests
// read Graphics::log(); only the most recent kLogCapacity entries are kept, so
// a long run that draws every frame stays bounded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;

struct GraphicsRecord {
    enum class Kind { Pass, DrawMesh, Clear };
    Kind kind = Kind::DrawMesh;
    /// Texture id of the active render target; 0 for the screen.
    uint64_t targetId = 0;
    /// Pass: the material and pass made current. DrawMesh: the pass current at the draw.
    std::string material;
    int pass = -1;
    /// DrawMesh: vertices and triangle indices of the mesh.
    int vertexCount = 0;
    int indexCount = 0;
    Matrix4x4 matrix = Matrix4x4::identity();
    /// Clear: the colour, and which buffers were cleared.
    Color color;
    bool clearColor = false;
    bool clearDepth = false;
};

class Graphics {
public:
    static constexpr size_t kLogCapacity = 1024;

    /// Draws a mesh at once with the current pass into the active target.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix);
    /// Oldest first.
    static std::vector<GraphicsRecord> log();
    static void ClearLog();

private:
    friend class Material;
    friend class GL;
    static void NotePass(const Material& material, int pass);
    static void Append(GraphicsRecord record);
};

/// Low-level state of the immediate path.
class GL {
public:
    /// Clears the active target's depth and/or colour buffer.
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor);
};

} // namespace engine
