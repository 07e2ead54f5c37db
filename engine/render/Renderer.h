#pragma once
// Renderer: what makes an object visible. Holds the materials (shared ones,
// and per-renderer instances made on first use of material()), a property
// block of overrides, shadow and sorting settings, and its bounds in the world
// (from its local bounds and the transform). Nothing runs per frame:
// isVisible() is worked out when asked, against the main camera.
//
//   renderer->sharedMaterial();             // the asset, shared with other renderers
//   renderer->material()->SetColor(c);      // copies it once for this renderer, then edits the copy
//   MaterialPropertyBlock block;
//   block.SetColor("_Color", c);
//   renderer->SetPropertyBlock(block);      // overrides without copying the material
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/ComponentT.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Camera;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
public:
    /// The first shared material; null when none.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Replaces the first slot (adds one when there is none). Drops that slot's instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own copy of the first material, made (named "<name> (Instance)") on the
    /// first call; later calls return the same copy. With no material, an empty one is made.
    std::shared_ptr<Material> material();
    /// Assigns a material to the first slot as this renderer's own (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> material);
    /// Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    /// Whether slot `index` holds a copy made for (or given to) this renderer.
    bool HasInstancedMaterial(size_t index = 0) const { return index < owned_.size() && owned_[index]; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    /// A property as drawn: the block's value when it has one, else the first material's.
    Color GetEffectiveColor(std::string_view name) const;
    float GetEffectiveFloat(std::string_view name) const;

    ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name) { sortingLayerName_ = std::string(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Box around what it draws, in its own space.
    virtual Bounds localBounds() const = 0;
    /// The same box carried into the world by the transform (axis-aligned around it).
    virtual Bounds bounds() const;

    /// Would a camera draw it now: enabled, its object active, its layer in the camera's
    /// culling mask and its bounds inside the camera's view.
    bool IsVisibleFrom(const Camera& camera) const;
    /// IsVisibleFrom the main camera; false without one.
    bool isVisible() const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // parallel to materials_
    MaterialPropertyBlock block_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};

} // namespace engine
