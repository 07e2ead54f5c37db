#pragma once
// The render texture one portrait user made, given back to the device before
// the next one is made and when the owner goes away, so the live-texture count
// never grows with re-renders. A copy (a copied widget) starts without a texture.
#include <memory>

#include "engine/render/RenderTexture.h"

namespace game {

class PortraitTexture {
public:
    PortraitTexture() = default;
    PortraitTexture(const PortraitTexture&) {}
    PortraitTexture& operator=(const PortraitTexture& other) {
        if (this != &other) Release();
        return *this;
    }
    ~PortraitTexture() { Release(); }

    /// Releases the texture made before, then makes (creates) a new one.
    const std::shared_ptr<engine::RenderTexture>& Make(int width, int height, int depth = 0,
                                                       engine::RenderTextureFormat format =
                                                           engine::RenderTextureFormat::Default);
    /// A new texture of the size, depth and format of `like` (the one a template shows).
    const std::shared_ptr<engine::RenderTexture>& Make(const engine::RenderTexture& like);
    /// Gives the texture back to the device and forgets it.
    void Release();

    const std::shared_ptr<engine::RenderTexture>& texture() const { return texture_; }

private:
    std::shared_ptr<engine::RenderTexture> texture_;
};

} // namespace game
