/*
 * Builds a character's look once, in Awake: a random body, hair and head go under their
 * containers, and the materials of the body and head are remembered. SetNaked later switches the
 * body's mesh between those two, so it depends on Awake having run.
 */
#include "world/input/BodyContainerPick.h"

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "world/config/WorldConfig.h"

namespace game {

namespace {
/// A copy of one of the templates, picked uniformly, placed at the container's origin;
/// none for an empty list (the tuning may list no parts of a kind).
engine::GameObject* Pick(const std::vector<std::string>& templates, engine::Transform* container) {
    if (templates.empty() || container == nullptr) return nullptr;
    engine::GameObject* part = engine::Prefabs::Instantiate(engine::Random::Pick(templates), container);
    if (part == nullptr) return nullptr;
    // The position and rotation a template was saved with are dropped here, so parts line up by
    // their containers alone.
    part->transform()->SetLocalPosition(engine::Vector3::zero());
    part->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    return part;
}

// Null when the part is missing or has no renderer, as happens after Pick finds an empty list.
std::shared_ptr<engine::Material> MaterialOf(const engine::Ref<engine::GameObject>& part) {
    engine::Renderer* mesh = part ? part->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    return mesh != nullptr ? mesh->sharedMaterial() : nullptr;
}
} // namespace

void BodyContainerPick::Awake() {
    const std::shared_ptr<const GameConfig> config = WorldConfig();
    BodyInstance = Pick(config->Bodies, BodyContainer.Get());
    HairInstance = Pick(config->Hairs, HairContainer.Get());
    HeadInstance = Pick(config->Heads, HeadContainer.Get());
    bodyMaterial = MaterialOf(BodyInstance);
    faceMaterial = MaterialOf(HeadInstance);
}

void BodyContainerPick::SetNaked(bool naked) {
    engine::Renderer* mesh = BodyInstance ? BodyInstance->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    // Awake read both materials before any swap, so the body's own one can be put back.
    if (mesh != nullptr) mesh->SetSharedMaterial(naked ? faceMaterial : bodyMaterial);
}

STONECLAW_COMPONENT(BodyContainerPick, FIELD(BodyContainer), FIELD(HairContainer), FIELD(HeadContainer));

} // namespace game
