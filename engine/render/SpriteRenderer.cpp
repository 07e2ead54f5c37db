/*
 * Registers the sprite renderer's document fields: sprite, tint, flips and size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// The sprite field uses lambdas, in which the std::string converts to SetSprite's string_view.
STONECLAW_COMPONENT_BASE(SpriteRenderer, Renderer,
                         ::engine::Property<Self>(
                             "sprite", [](const SpriteRenderer& r) { return r.sprite(); },
                             [](SpriteRenderer& r, const std::string& name) { r.SetSprite(name); }),
                         PROPERTY(color, SetColor), PROPERTY(flipX, SetFlipX), PROPERTY(flipY, SetFlipY),
                         PROPERTY(size, SetSize));

} // namespace engine
