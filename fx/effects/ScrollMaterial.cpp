#include "fx/effects/ScrollMaterial.h"

#include <cmath>
#include <cstdint>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

namespace {

// std::fmod(v, 1) without the library's loop: below 2^23 a float's part after the point is
// v less its whole part, held exactly, so the two agree bit for bit (the sign is v's, also
// for a zero result, as fmod gives it). Larger values are whole already; those and values
// that are not finite go to fmod itself.
float FractionOf(float v) {
    if (!(std::fabs(v) < 8388608.0f)) return std::fmod(v, 1.0f);
    return std::copysign(v - static_cast<float>(static_cast<int32_t>(v)), v);
}

} // namespace

void ScrollMaterial::Start() { rend = gameObject()->GetComponent<engine::Renderer>(); }

void ScrollMaterial::Update() { Apply(engine::Time::time()); }

void ScrollMaterial::Apply(float time) {
    if (!rend) return;
    rend->material()->SetMainTextureOffset({FractionOf(time * scrollSpeed), 0.0f});
}

STONECLAW_COMPONENT(ScrollMaterial, FIELD(scrollSpeed));

} // namespace game
