#pragma once
// Textures as records: a name and a pixel size, no pixels. Shared through
// std::shared_ptr by materials, cameras and UI images.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = std::string(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Unique for the process, increasing with creation: identifies a texture in records.
    uint64_t id() const { return id_; }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(std::string_view name, int width, int height);
    /// A copy is another texture: same description, new id.
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_;
};

/// An image asset (icons, sprite sheets, masks), known by name and size.
class Texture2D final : public Texture {
public:
    Texture2D(std::string_view name, int width, int height) : Texture(name, width, height) {}
    Texture2D(const Texture2D&) = default;
};

} // namespace engine
