/*
 * Gives each texture, copies included, its own id from one counter.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
// The atomic increment keeps ids distinct when several threads create textures.
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(std::string_view name, int width, int height)
    : name_(name), width_(width), height_(height), id_(g_nextTextureId++) {}

Texture::Texture(const Texture& other)
    : wrapMode(other.wrapMode), filterMode(other.filterMode), name_(other.name_), width_(other.width_),
      height_(other.height_), id_(g_nextTextureId++) {}

} // namespace engine
