#pragma once
// Dresses a character with a random body, hair and head from the tuning's
// template lists, and can swap the body's material for the face material
// (a "naked" look).
#include <memory>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"

namespace game {

class BodyContainerPick : public engine::ComponentT<BodyContainerPick> {
public:
    engine::Ref<engine::Transform> BodyContainer;
    engine::Ref<engine::Transform> HairContainer;
    engine::Ref<engine::Transform> HeadContainer;
    engine::Ref<engine::GameObject> BodyInstance;
    engine::Ref<engine::GameObject> HairInstance;
    engine::Ref<engine::GameObject> HeadInstance;
    std::shared_ptr<engine::Material> bodyMaterial;
    std::shared_ptr<engine::Material> faceMaterial;

    /// The body shows the face material when naked, else its own.
    void SetNaked(bool naked);

protected:
    void Awake() override;
};

} // namespace game
