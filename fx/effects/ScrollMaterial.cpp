#include "fx/effects/ScrollMaterial.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void ScrollMaterial::Start() { rend = gameObject()->GetComponent<engine::Renderer>(); }

void ScrollMaterial::Update() { Apply(engine::Time::time()); }

void ScrollMaterial::Apply(float time) {
    if (!rend) return;
    rend->material()->SetMainTextureOffset({std::fmod(time * scrollSpeed, 1.0f), 0.0f});
}

STONECLAW_COMPONENT(ScrollMaterial, FIELD(scrollSpeed));

} // namespace game
