#pragma once
// The hunting grounds screen of the camp: one card per hunting ground, each
// made of five dinosaur unlocks of the level sheet (card i holds unlock rows
// 5i to 5i + 4). A card unlocks with its first reached row; its enter button
// starts a hunt of the card's first unlocked dinosaur that is not complete,
// among the unlocked ones, in "Hunting_Ground_Scene". Badges mark what the last
// level-up unlocked, at the first opening after it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/TerrainTypeNames.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// One dinosaur tile of a card.
class HuntingGroundDinoComponent : public engine::ComponentT<HuntingGroundDinoComponent> {
public:
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::Text> LevelUnlock;
    engine::Ref<engine::GameObject> Notifications;
    engine::Ref<engine::GameObject> CompleteTick;

    void Init(const std::string& dinoId, int32_t levelLock, int32_t latestLevelUp);
    const std::string& dinoId() const { return dinoId_; }
    const std::shared_ptr<engine::RenderTexture>& portrait() const { return portrait_.texture(); }

protected:
    void OnDestroy() override { portrait_.Release(); }

private:
    std::string dinoId_;
    PortraitTexture portrait_;
};

class HuntingGroundCardController : public engine::ComponentT<HuntingGroundCardController> {
public:
    static constexpr const char* kScene = "Hunting_Ground_Scene";

    game::TerrainType TerrainType = game::TerrainType::Valley;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::GameObject> DinoHolder;
    engine::Ref<engine::Text> UnlockLevel;
    engine::Ref<engine::GameObject> Notification;
    engine::PrefabRef HuntingGroundDinoComponentPrefab;

    /// The card's range of unlock rows; binds the enter button.
    void Init(int32_t startIndex, int32_t endIndex);
    /// Rebuilds the tiles, the labels, the badge and the locked or active look.
    void Refresh(int32_t LatestLevelUp);
    /// The enter button: behind the loading cover, hands the hunt over and loads the scene.
    void OnEnter();
    /// SceneCache.ActiveExpedition = the card's hunt.
    void BuildActiveExpedition();
    /// The card's rows (stored level to dinosaur id).
    std::map<int32_t, std::string> Rows() const;
    bool IsUnlocked() const;
    const std::vector<engine::Ref<HuntingGroundDinoComponent>>& tiles() const { return huntingGroundDinoComponents; }

private:
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    bool entering_ = false;
    std::vector<engine::Ref<HuntingGroundDinoComponent>> huntingGroundDinoComponents;
};

class HuntingGroundsPanelController : public GamePanelController<HuntingGroundsPanelController> {
public:
    static constexpr int32_t kRowsPerCard = 5;

    std::vector<engine::Ref<HuntingGroundCardController>> HuntingGroundCardControllers;
    engine::Ref<engine::GameObject> ScrollListContainer;

    void OnLevelUp();
    int32_t cachedLevelUp() const { return CachedLevelUp; }

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    engine::Vector3 scrollListStartLocalPos;
    int32_t CachedLevelUp = 0;
};

/// The player owns the dinosaur and it may drop no more.
bool IsDinoComplete(const std::string& dinoId);

} // namespace game
