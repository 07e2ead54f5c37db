#pragma once
// A texture a camera or a draw call renders into. Creating it takes device
// memory (counted in LiveCount) until Release() or destruction, so a test can
// check that every texture it caused to exist was given back:
//
//   int before = RenderTexture::LiveCount();
//   auto rt = std::make_shared<RenderTexture>(256, 256, 16);
//   rt->Create();                 // LiveCount() == before + 1
//   rt.reset();                   // released by the destructor: back to before
//
// Copy-constructing makes a new, not yet created texture of the same kind.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, DefaultHDR, ARGBHalf, RGB565, R8, RHalf, RFloat, Depth };

class RenderTexture final : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    /// Sizes below 1 become 1 (logged); depth is the depth buffer's bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::Default);
    /// Same size, depth and format; not created.
    RenderTexture(const RenderTexture& other);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    /// Resizing is refused (logged) while the texture is created, as on a device.
    void SetSize(int width, int height);

    /// Takes device memory; true when it is created afterwards. Creating twice is one texture.
    bool Create();
    /// Gives the device memory back; the record stays usable and can be created again.
    void Release();
    bool IsCreated() const { return created_; }

    /// Colour of the last clear while this texture was the active target (GL::Clear).
    Color lastClearColor() const { return lastClearColor_; }
    /// How many times it was cleared or drawn into (clears, camera renders, immediate draws).
    int drawCount() const { return drawCount_; }

    /// Textures created and not released, across the process.
    static int LiveCount();

    /// The target that immediate drawing goes to; none means the screen. Held weakly.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& target);

private:
    friend class GL;
    friend class Graphics;
    friend class Camera;
    void NoteClear(const Color& color) {
        lastClearColor_ = color;
        ++drawCount_;
    }
    void NoteDraw() { ++drawCount_; }

    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    Color lastClearColor_ = Color::clear();
    int drawCount_ = 0;
};

} // namespace engine
