/*
 * Manages a renderer's material slots and works out its drawn values, world bounds and visibility
 * on demand. materials_ and owned_ run in parallel: owned_ tells whether a slot's material belongs
 * to this renderer or is shared, and any change to one must keep the other the same length.
 * Visibility builds on bounds(), which in turn builds on the subclass's localBounds().
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Never returns null: an empty slot gets a new default material, while "Rock" gives a separate
// copy named "Rock (Instance)".
std::shared_ptr<Material> InstanceOf(const std::shared_ptr<Material>& shared) {
    if (!shared) return std::make_shared<Material>("Default-Material (Instance)");
    auto copy = std::make_shared<Material>(*shared);
    copy->SetName(shared->name() + " (Instance)");
    return copy;
}

} // namespace

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), materials_(other.materials_), block_(other.block_), shadowCasting_(other.shadowCasting_),
      receiveShadows_(other.receiveShadows_), sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_) {
    // A copied object shares its original's materials until it asks for its own.
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    owned_[0] = false;
}

// Every slot becomes shared again, so the next material() or materials() call copies anew.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        // Adds an empty slot first, so the code below has an index 0 to fill.
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (!owned_[0]) {
        materials_[0] = InstanceOf(materials_[0]);
        owned_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists but marks it as shared.
    owned_[0] = true;
}

// Copies only slots not yet owned, so repeated calls return the same materials. Without slots the
// list stays empty; unlike material(), none is added.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!owned_[i]) {
            materials_[i] = InstanceOf(materials_[i]);
            owned_[i] = true;
        }
    }
    return materials_;
}

// Only the first slot is consulted after the block; without a material the colour is clear.
Color Renderer::GetEffectiveColor(std::string_view name) const {
    if (block_.HasColor(name)) return block_.GetColor(name);
    return materials_.empty() || !materials_[0] ? Color::clear() : materials_[0]->GetColor(name);
}

float Renderer::GetEffectiveFloat(std::string_view name) const {
    if (block_.HasFloat(name)) return block_.GetFloat(name);
    return materials_.empty() || !materials_[0] ? 0.0f : materials_[0]->GetFloat(name);
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // The world box of a transformed box: centre moved, half-size through |M|.
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    Vector3 we;
    for (int row = 0; row < 3; ++row) {
        // Absolute values keep the half-sizes from going negative or cancelling out. Turned 90
        // degrees about z, extents (2, 1, 1) become (1, 2, 1): the x row is (0, -1, 0), which
        // gives 1.
        we[row] = std::fabs(m.m(row, 0)) * e.x + std::fabs(m.m(row, 1)) * e.y + std::fabs(m.m(row, 2)) * e.z;
    }
    Bounds out;
    out.center = c;
    out.extents = we;
    return out;
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled() || !IsAlive()) return false;
    int layer = gameObject()->layer();
    // One bit per layer, so the layer must be within 0 to 31. Mask 5 holds layers 0 and 2; layer 3
    // tests bit 8 and is not drawn. This comes before the costlier frustum test.
    if ((static_cast<unsigned>(camera.cullingMask()) & (1u << layer)) == 0) return false;
    return camera.CalculateFrustum().Intersects(bounds());
}

bool Renderer::isVisible() const {
    const Camera* cam = Camera::main();
    return cam != nullptr && IsVisibleFrom(*cam);
}

/// Materials are named ("materials": ["Rock", "Moss"]); each renderer gets its own material of that name.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        if (!value.is_string()) return ctx.Error("expected a material name, got " + detail::JsonKind(value));
        out = std::make_shared<Material>(value.get<std::string>());
    }
    static Json Write(const std::shared_ptr<Material>& value) { return value ? Json(value->name()) : Json(nullptr); }
};

STONECLAW_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);

// Uses the shared list because calling materials() would create copies just by reading the
// property.
STONECLAW_COMPONENT(Renderer, PROPERTY_AS("materials", sharedMaterials, SetSharedMaterials),
                    PROPERTY(shadowCastingMode, SetShadowCastingMode), PROPERTY(receiveShadows, SetReceiveShadows),
                    ::engine::Property<Self>(
                        "sortingLayerName", [](const Renderer& r) { return r.sortingLayerName(); },
                        [](Renderer& r, const std::string& name) { r.SetSortingLayerName(name); }),
                    PROPERTY(sortingOrder, SetSortingOrder));

} // namespace engine
