/*
 * Tracks which render textures count as created and which one is the active target. Create and
 * Release flip created_ and move the shared live count together, so each texture counts at most
 * once. The destructor goes through Release, and SetActive through Create.
 */
#include "engine/render/RenderTexture.h"

#include <atomic>
#include <string>

#include "engine/util/Debug.h"

namespace engine {
namespace {

std::atomic<int> g_liveTextures{0};
// Weak, so being the target does not keep a texture alive; active() gives null once its last owner
// is gone.
std::weak_ptr<RenderTexture> g_active;

int AtLeastOne(int v, const char* what) {
    if (v >= 1) return v;
    Debug::LogError(std::string("RenderTexture: ") + what + " " + std::to_string(v) + " raised to 1");
    return 1;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture", AtLeastOne(width, "width"), AtLeastOne(height, "height")), depth_(depth),
      format_(format) {}

// created_, the clear colour and the draw count start from their defaults.
RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other), std::enable_shared_from_this<RenderTexture>(), depth_(other.depth_), format_(other.format_) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::SetSize(int width, int height) {
    if (created_) {
        Debug::LogError("RenderTexture \"" + name() + "\": cannot resize a created texture; Release it first");
        return;
    }
    Texture::SetSize(AtLeastOne(width, "width"), AtLeastOne(height, "height"));
}

bool RenderTexture::Create() {
    if (!created_) {
        created_ = true;
        ++g_liveTextures;
    }
    return true;
}

void RenderTexture::Release() {
    // Keeps the destructor from counting down again after an explicit Release.
    if (!created_) return;
    created_ = false;
    --g_liveTextures;
}

int RenderTexture::LiveCount() { return g_liveTextures.load(); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return g_active.lock(); }

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& target) {
    if (target) target->Create();  // a target is made on first use, as a device would
    g_active = target;
}

} // namespace engine
