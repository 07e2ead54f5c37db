/*
 * Holds at most one render texture at a time: both ways of making one release the old texture
 * first.
 */
#include "fx/render/PortraitTexture.h"

namespace game {

const std::shared_ptr<engine::RenderTexture>& PortraitTexture::Make(int width, int height, int depth,
                                                                    engine::RenderTextureFormat format) {
    Release();
    texture_ = std::make_shared<engine::RenderTexture>(width, height, depth, format);
    texture_->Create();
    return texture_;
}

const std::shared_ptr<engine::RenderTexture>& PortraitTexture::Make(const engine::RenderTexture& like) {
    // `like` may be the very texture released here, so the caller must hold its own pointer to
    // keep it alive for the copy.
    Release();
    texture_ = std::make_shared<engine::RenderTexture>(like);
    texture_->Create();
    return texture_;
}

void PortraitTexture::Release() {
    if (texture_) texture_->Release();
    texture_.reset();
}

} // namespace game
