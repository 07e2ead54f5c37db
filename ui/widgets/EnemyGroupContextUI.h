#pragma once
// Floats over a herd and tells what beating it yields: meat, or a chance at a
// dinosaur egg of a rarity. While the herd is locked for the player's level it
// shows the level that unlocks it. An unlocked egg herd off screen gets a
// pointer at the screen edge.
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/OutOfViewContextUI.h"

namespace game {

class EnemyGroupController;
class EnemyGroupEggDropper;

class EnemyGroupContextUI : public engine::ComponentT<EnemyGroupContextUI, OutOfViewContextUI> {
public:
    // ---- scene-set ----
    engine::Ref<engine::Image> MainIcon;
    engine::Ref<engine::Image> OutOfViewIcon;
    engine::Ref<engine::GameObject> LevelContainer;
    engine::Ref<engine::GameObject> ObjectContainer;
    /// Sprite of the meat look.
    std::string MeatIcon;
    engine::Ref<engine::Text> LevelLabel;
    std::vector<engine::Ref<engine::Text>> RarityTexts;

    // ---- run-time ----
    engine::Ref<game::EnemyGroupController> EnemyGroupController;
    bool dropsMeat = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void Cleanup() override;
    bool ShowContainer() override;
    void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;
    void SetupInternal();
    void UpdateEggDropperInfo(EnemyGroupEggDropper* eggDropper);
    void OnDropChanceChanged();
    void OnLevelUp();

protected:
    void OnDestroy() override;

private:
    void MeatLook();
    void Unsubscribe();
    engine::Ref<EnemyGroupEggDropper> dropper_;
    bool levelSubscribed_ = false;
};

} // namespace game
