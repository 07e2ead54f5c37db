#pragma once
// One card of the level-up panel, telling what the new level brings. Each
// kind says whether it has something to say at the player's level, presents
// itself (the panel waits for it), and creates its card or cards.
#include <memory>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

class LevelUpComponent;
/// The cards created for the current display of the panel (all kinds).
using LevelUpRegistrar = std::shared_ptr<std::vector<engine::Ref<LevelUpComponent>>>;

class LevelUpComponent : public engine::ComponentT<LevelUpComponent> {
public:
    /// Seconds of the card's presentation steps.
    float AnimationTime = 0.3f;
    /// The card's visible content, hidden until it presents itself.
    engine::Ref<engine::GameObject> Container;

    /// Whether this kind has something to say at the player's level.
    virtual bool CanSpawn() const = 0;
    /// Presents the card.
    virtual engine::Routine Show() = 0;
    /// Creates this kind's card (or cards) under parent and presents them; the base makes one.
    virtual engine::Routine Spawn(engine::Ref<engine::Transform> parent, LevelUpRegistrar registrar);

    /// The common pop: shows the container, rings, and scales it from 0.5 to 1.
    void Pop(float seconds);

protected:
    /// A copy of this template under parent, registered; null when the copy failed.
    LevelUpComponent* CreateCard(engine::Transform* parent, const LevelUpRegistrar& registrar) const;
    static int32_t PlayerLevel();
};

} // namespace game
