/*
 * Turns a card template into a live card. Spawn runs on the template: it has CreateCard copy it
 * under the given parent, then waits for the copy's own Show, so the caller goes on only once that
 * card has finished.
 */
#include "screens/levelup/LevelUpComponent.h"
#include "engine/scene/ComponentRegistry.h"

#include "engine/object/Lifetime.h"
#include "engine/tween/TransformTweens.h"
#include "fx/audio/AudioController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

int32_t LevelUpComponent::PlayerLevel() { return PlayerLevelXPController::Instance().level(); }

LevelUpComponent* LevelUpComponent::CreateCard(engine::Transform* parent, const LevelUpRegistrar& registrar) const {
    if (!engine::Object::IsValid(parent)) return nullptr;
    LevelUpComponent* card = engine::Instantiate(this, parent, false);
    if (card == nullptr) return nullptr;
    card->gameObject()->SetActive(true);
    // The panel holds the same list and destroys what is in it on closing; an unregistered copy
    // would stay behind.
    registrar->emplace_back(card);
    return card;
}

engine::Routine LevelUpComponent::Spawn(engine::Ref<engine::Transform> parent, LevelUpRegistrar registrar) {
    engine::Ref<LevelUpComponent> card = CreateCard(parent.Get(), registrar);
    if (!card) co_return;
    co_await card->Show();
}

void LevelUpComponent::Pop(float seconds) {
    if (!Container) return;
    Container->SetActive(true);
    AudioController::TryPlay2D("bell_ring_short", true);
    engine::Transform* t = Container->transform();
    // Set before the tween so the growth starts at half size; OutBack runs slightly past 1 and
    // settles back.
    t->SetLocalScale(engine::Vector3::one() * 0.5f);
    engine::Tweens::Scale(*t, 1.0f, seconds).SetEase(engine::Ease::OutBack);
}

STONECLAW_COMPONENT(LevelUpComponent, FIELD(AnimationTime), FIELD(Container));

} // namespace game
