#pragma once
// Sits on a herd whose dinosaur kind the player can collect. When the herd is
// cleared it drops an egg of that kind at the last kill, sometimes free,
// sometimes a double; once the player's dinosaur of that kind needs nothing
// more, the group drops a fallback object instead, at most once per shared
// interval. The class-wide list of droppers lets screens find a group that
// drops a wanted dinosaur.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class EnemyGroupController;

class EnemyGroupEggDropper : public engine::ComponentT<EnemyGroupEggDropper> {
public:
    // ---- authored (set by the spawn point) ----
    float FreeDropChance = 0.0f;
    std::string DropId;
    int32_t DropCount = 1;
    /// Template dropped when no egg can drop (may be empty).
    std::string FallbackDropId;

    // ---- run-time ----
    bool IsExpeditionTarget = false;
    /// Raised when the drop becomes impossible (the group widget listens).
    engine::Event<> onDropChanceChanged;
    /// The egg or fallback made by the last clear, if any.
    engine::Ref<engine::GameObject> lastDrop;

    EnemyGroupController* GetEnemyGroupController() const;
    /// The droppers that can still drop, in order of start.
    static std::vector<engine::Ref<EnemyGroupEggDropper>>& eggDroppers();
    /// Real-time seconds of the last fallback drop (shared by every dropper).
    static float& spawnTime();

    void OnDinoFullyUpgraded(const std::string& id);
    void OnGroupCleared(const engine::Vector3& position);
    /// A present, unfinished dropper of `dinoId` whose group stands and lives.
    static bool CanHighlightEggDropper(const std::string& dinoId, bool checkStacks);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopDropping();
    void LeaveList();
    bool subscribed_ = false;
};

} // namespace game
