// The authored fields of the physics components, for scene and template documents.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Constraints are written as the list of frozen axes: ["FreezePositionY", "FreezeRotationX"].
template <>
struct FieldCodec<RigidbodyConstraints> {
    // Order matters here: Write walks the first six entries by index, so the single axes must stay
    // ahead of the combined names, which only Read looks up.
    static constexpr EnumEntry<RigidbodyConstraints> kFlags[] = {
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };

    // Builds the union of the named axes in a local set. An empty list gives None, and a value
    // that is not a list leaves out untouched.
    static void Read(RigidbodyConstraints& out, const Json& value, ReadContext& ctx) {
        if (!value.is_array()) return ctx.Error("expected a list of frozen axes, got " + detail::JsonKind(value));
        RigidbodyConstraints set = RigidbodyConstraints::None;
        for (size_t i = 0; i < value.size(); ++i) {
            bool found = false;
            for (const auto& flag : kFlags) {
                // The type test comes first so that get<std::string> runs only on a string; a
                // number or null in the list simply matches no flag.
                if (value[i].is_string() && value[i].get<std::string>() == flag.name) {
                    // Names are joined by union, so repeats and overlaps do no harm:
                    // FreezePosition beside FreezePositionX adds nothing new.
                    set = set | flag.value;
                    found = true;
                }
            }
            if (!found) {
                // Held in a named local so that it is still alive while Error runs, tying the
                // message to element i.
                auto scope = ctx.Element(i);
                ctx.Error("expected one of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
                          "FreezeRotation, FreezeAll; got " + detail::JsonKind(value[i]));
            }
        }
        out = set;
    }

    // Combined values are written out axis by axis: FreezePosition becomes FreezePositionX,
    // FreezePositionY, FreezePositionZ, which Read joins into the same set. None gives an empty
    // list, not null.
    static Json Write(RigidbodyConstraints value) {
        Json out = Json::array();
        for (size_t i = 0; i < 6; ++i)
            if (HasConstraint(value, kFlags[i].value)) out.push_back(std::string(kFlags[i].name));
        return out;
    }
};

// The codec for constraints has to be declared above this use, as C++ requires of an explicit
// specialization.
STONECLAW_COMPONENT(Rigidbody, PROPERTY(isKinematic, SetIsKinematic), PROPERTY(useGravity, SetUseGravity),
                    PROPERTY(mass, SetMass), PROPERTY(drag, SetDrag), PROPERTY(angularDrag, SetAngularDrag),
                    PROPERTY(detectCollisions, SetDetectCollisions), PROPERTY(constraints, SetConstraints),
                    PROPERTY(velocity, SetVelocity), PROPERTY(angularVelocity, SetAngularVelocity));

// The three shapes below name Collider as their base and list only the fields they add to these
// two.
STONECLAW_COMPONENT(Collider, PROPERTY(isTrigger, SetIsTrigger), PROPERTY(center, SetCenter));
STONECLAW_COMPONENT_BASE(SphereCollider, Collider, PROPERTY(radius, SetRadius));
STONECLAW_COMPONENT_BASE(BoxCollider, Collider, PROPERTY(size, SetSize));
STONECLAW_COMPONENT_BASE(CapsuleCollider, Collider, PROPERTY(radius, SetRadius), PROPERTY(height, SetHeight),
                         PROPERTY(direction, SetDirection));

} // namespace engine
