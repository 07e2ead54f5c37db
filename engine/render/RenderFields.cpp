// The authored fields of cameras, renderers and particle systems, for scene and
// template documents. Materials are named ("materials": ["Rock", "Moss"]); each
// renderer gets its own material of that name.
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Only the name of a material passes through a document; its colours and other properties are not
// written here.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        // Any other kind of value is reported and leaves the old material in place.
        if (!value.is_string()) return ctx.Error("expected a material name, got " + detail::JsonKind(value));
        // A new object for each name read: two slots that both say "Rock" hold separate materials,
        // so editing one does not change the other.
        out = std::make_shared<Material>(value.get<std::string>());
    }
    // An empty slot is written as null, which Read turns back into an empty slot, so the positions
    // in the list are kept.
    static Json Write(const std::shared_ptr<Material>& value) { return value ? Json(value->name()) : Json(nullptr); }
};

/// A number for a constant, or {"mode": "TwoConstants", "constantMin": a, "constantMax": b}.
template <>
struct FieldCodec<MinMaxCurve> {
    // Lets content write "startLifetime": 2 instead of a whole object.
    static void Read(MinMaxCurve& out, const Json& value, ReadContext& ctx) {
        if (value.is_number()) {
            float constant = 0;
            ReadField(constant, value, ctx);
            // The constructor sets all three values and the Constant mode: 2 gives constant,
            // constantMin and constantMax of 2, so no range from an earlier value survives.
            out = MinMaxCurve(constant);
            return;
        }
        ReadRecord(out, value, ctx);
    }
    static Json Write(const MinMaxCurve& value) {
        // Only the Constant mode fits in a single number. A range of 1 to 3 needs the object form,
        // since a plain 3 would read back as a constant and lose the 1.
        if (value.mode == ParticleSystemCurveMode::Constant) return WriteField(value.constant);
        return WriteRecord(value);
    }
};

STONECLAW_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
STONECLAW_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
STONECLAW_ENUM(ParticleSystemCurveMode, Constant, Curve, TwoCurves, TwoConstants);
STONECLAW_ENUM(ParticleSystemShapeType, Sphere, Hemisphere, Cone, Box, Circle, Edge, Mesh, MeshRenderer,
               SkinnedMeshRenderer);
// The object form used by the codec above; mode is part of it because Max() looks at constantMax
// only in TwoConstants mode.
STONECLAW_RECORD(MinMaxCurve, FIELD(mode), FIELD(constant), FIELD(constantMin), FIELD(constantMax));
// startDelay, startLifetime, startSpeed and startSize are MinMaxCurve values, so each may be a
// number or an object.
STONECLAW_RECORD(ParticleSystem::MainModule, FIELD(duration), FIELD(loop), FIELD(startDelay), FIELD(startLifetime),
                 FIELD(startSpeed), FIELD(startSize), FIELD(startColor), FIELD(simulationSpeed), FIELD(playOnAwake),
                 FIELD(useUnscaledTime), FIELD(maxParticles));
STONECLAW_RECORD(ParticleSystem::ShapeModule, FIELD(enabled), FIELD(shapeType), FIELD(radius), FIELD(angle),
                 FIELD(skinnedMeshRenderer), FIELD(meshRenderer));
// rateOverTime is a MinMaxCurve as well, in particles a second.
STONECLAW_RECORD(ParticleSystem::EmissionModule, FIELD(enabled), FIELD(rateOverTime));

// The values go through the camera's getters and setters. cullingMask has its own pair of lambdas
// because the camera takes the bare mask value while the property is a LayerMask.
STONECLAW_COMPONENT(Camera, PROPERTY(orthographic, SetOrthographic), PROPERTY(orthographicSize, SetOrthographicSize),
                    PROPERTY(fieldOfView, SetFieldOfView), PROPERTY(nearClipPlane, SetNearClipPlane),
                    PROPERTY(farClipPlane, SetFarClipPlane), PROPERTY(depth, SetDepth),
                    ::engine::Property<Self>(
                        "cullingMask", [](const Camera& c) { return LayerMask(c.cullingMask()); },
                        [](Camera& c, LayerMask m) { c.SetCullingMask(m.value); }),
                    PROPERTY(clearFlags, SetClearFlags), PROPERTY(backgroundColor, SetBackgroundColor),
                    PROPERTY(rect, SetRect));

// Reads sharedMaterials, not materials(): the latter replaces every slot with a copy of its own,
// so merely writing a scene would change the renderer. Loading through SetSharedMaterials marks
// the slots as not owned, so material() still makes its copy on first use.
STONECLAW_COMPONENT(Renderer, PROPERTY_AS("materials", sharedMaterials, SetSharedMaterials),
                    PROPERTY(shadowCastingMode, SetShadowCastingMode), PROPERTY(receiveShadows, SetReceiveShadows),
                    ::engine::Property<Self>(
                        "sortingLayerName", [](const Renderer& r) { return r.sortingLayerName(); },
                        [](Renderer& r, const std::string& name) { r.SetSortingLayerName(name); }),
                    PROPERTY(sortingOrder, SetSortingOrder));
STONECLAW_COMPONENT_BASE(MeshRenderer, Renderer);
STONECLAW_COMPONENT_BASE(SkinnedMeshRenderer, Renderer);
// The sprite is carried by name, as a string both ways.
STONECLAW_COMPONENT_BASE(SpriteRenderer, Renderer,
                         ::engine::Property<Self>(
                             "sprite", [](const SpriteRenderer& r) { return r.sprite(); },
                             [](SpriteRenderer& r, const std::string& name) { r.SetSprite(name); }),
                         PROPERTY(color, SetColor), PROPERTY(flipX, SetFlipX), PROPERTY(flipY, SetFlipY),
                         PROPERTY(size, SetSize));
// The points are handed over as one list through SetPositions, not one by one.
STONECLAW_COMPONENT_BASE(LineRenderer, Renderer,
                         ::engine::Property<Self>(
                             "positions", [](const LineRenderer& r) { return r.GetPositions(); },
                             [](LineRenderer& r, const std::vector<Vector3>& p) { r.SetPositions(p); }),
                         PROPERTY(useWorldSpace, SetUseWorldSpace), PROPERTY(loop, SetLoop),
                         PROPERTY(startWidth, SetStartWidth), PROPERTY(endWidth, SetEndWidth),
                         PROPERTY(widthMultiplier, SetWidthMultiplier), PROPERTY(startColor, SetStartColor),
                         PROPERTY(endColor, SetEndColor));
// Has no fields listed, so its mesh is not among the authored values here.
STONECLAW_COMPONENT(MeshFilter);
// The three modules appear as nested objects, each filled through the reference its accessor
// returns.
STONECLAW_COMPONENT(ParticleSystem, FIELD_AT("main", main()), FIELD_AT("shape", shape()),
                    FIELD_AT("emission", emission()));

} // namespace engine
