/*
 * Builds a record for each pass change, mesh draw and clear and keeps them in one shared log.
 * NotePass also stores the pass in that shared state, and DrawMeshNow copies it from there, so a
 * pass has to be set before the draws that belong to it.
 */
#include "engine/render/Graphics.h"

#include <deque>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

struct GraphicsState {
    std::deque<GraphicsRecord> log;
    std::string passMaterial;
    int pass = -1;
};

// The handler is registered once, on the first call, and replaces the whole state: log and current
// pass go together.
GraphicsState& State() {
    static GraphicsState state;
    static const int resetHandle = Engine::AddResetHandler([] { state = GraphicsState{}; });
    (void)resetHandle;
    return state;
}

uint64_t ActiveTargetId() {
    std::shared_ptr<RenderTexture> target = RenderTexture::active();
    return target ? target->id() : 0;
}

} // namespace

void Graphics::Append(GraphicsRecord record) {
    auto& log = State().log;
    // Dropping the oldest entry first keeps the size at the limit: with 1024 entries held, the
    // next append removes entry one.
    if (log.size() >= kLogCapacity) log.pop_front();
    log.push_back(std::move(record));
}

void Graphics::NotePass(const Material& material, int pass) {
    GraphicsState& s = State();
    // The name is copied, so renaming the material later does not change how following draws are
    // labelled.
    s.passMaterial = material.name();
    s.pass = pass;
    GraphicsRecord r;
    r.kind = GraphicsRecord::Kind::Pass;
    r.targetId = ActiveTargetId();
    r.material = material.name();
    r.pass = pass;
    Append(std::move(r));
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix) {
    GraphicsState& s = State();
    GraphicsRecord r;
    r.kind = GraphicsRecord::Kind::DrawMesh;
    r.targetId = ActiveTargetId();
    r.material = s.passMaterial;
    r.pass = s.pass;
    r.vertexCount = mesh.vertexCount();
    r.indexCount = mesh.indexCount();
    r.matrix = matrix;
    if (std::shared_ptr<RenderTexture> target = RenderTexture::active()) target->NoteDraw();
    Append(std::move(r));
}

std::vector<GraphicsRecord> Graphics::log() {
    const auto& log = State().log;
    return {log.begin(), log.end()};
}

// The current pass survives this, so a draw right after still carries its material and pass.
void Graphics::ClearLog() { State().log.clear(); }

void GL::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    GraphicsRecord r;
    r.kind = GraphicsRecord::Kind::Clear;
    r.targetId = ActiveTargetId();
    r.color = backgroundColor;
    r.clearColor = clearColor;
    r.clearDepth = clearDepth;
    if (std::shared_ptr<RenderTexture> target = RenderTexture::active()) {
        // Only a colour clear has a colour to hand to the target; a depth-only clear is noted as a
        // draw.
        if (clearColor) {
            target->NoteClear(backgroundColor);
        } else {
            target->NoteDraw();
        }
    }
    Graphics::Append(std::move(r));
}

} // namespace engine
