/*
 * Builds the hunting ground cards and turns a press on one into a hunt. The panel gives each card
 * its range of unlock rows at awake and refreshes the cards at each display; a card then recreates
 * its tiles from those rows and the player's level. Entering stores the hunt in SceneCache before
 * the scene loads, since that is where the hunting-ground strip reads its target. Levels are
 * stored from zero and shown plus one.
 */
#include "screens/modes/HuntingGroundScreens.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/scene/LoadingScreen.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "screens/rewards/RewardDinoCards.h"
#include "world/config/WorldConfig.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
int32_t PlayerLevel() { return PlayerLevelXPController::Instance().level(); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

// A dinosaur the player does not own counts as incomplete, so it can still become the target of a
// hunt.
bool IsDinoComplete(const std::string& dinoId) {
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(dinoId);
    return owned != nullptr && !owned->IsAllowedToDrop();
}

// ---- tile ----

void HuntingGroundDinoComponent::Init(const std::string& dinoId, int32_t levelLock, int32_t latestLevelUp) {
    dinoId_ = dinoId;
    // The portrait is modelled on the render texture already set on the icon, or made at 256 by
    // 256 when the icon holds none.
    const auto* like = DinoIcon ? dynamic_cast<const engine::RenderTexture*>(DinoIcon->texture.get()) : nullptr;
    const auto& texture = like != nullptr ? portrait_.Make(*like) : portrait_.Make(256, 256);
    if (DinoIcon) DinoIcon->texture = texture;
    if (const DinoData* dino = DataLoader::Instance().GetDinoData(dinoId)) {
        if (RarityBacking) RarityBacking->SetColor(WorldConfig()->GetRarityInfo(dino->rarity).BackingColor);
        RenderDinoPortrait(*dino, static_cast<int>(dino->stages.size()), texture);
    }
    if (LevelUnlock) LevelUnlock->SetText(std::to_string(levelLock + 1));
    // The stored levels are compared as they are: a levelLock of 4 shows "5" and unlocks once the
    // player's stored level is 4.
    SetShown(LockedContainer, PlayerLevel() < levelLock);
    SetShown(Notifications, levelLock == latestLevelUp);
    SetShown(CompleteTick, IsDinoComplete(dinoId));
}

// ---- card ----

void HuntingGroundCardController::Init(int32_t start, int32_t end) {
    startIndex = start;
    endIndex = end;
    if (EnterButton) EnterButton->onClick.Add(this, &HuntingGroundCardController::OnEnter);
}

std::map<int32_t, std::string> HuntingGroundCardController::Rows() const {
    return DataLoader::Instance().GetAllDinoUnlockFromLevels(startIndex, endIndex);
}

// Reads the player's level at the time of the call, so a level gained since the last Refresh
// already counts here.
bool HuntingGroundCardController::IsUnlocked() const {
    for (const auto& [level, id] : Rows())
        if (PlayerLevel() >= level) return true;
    return false;
}

void HuntingGroundCardController::Refresh(int32_t LatestLevelUp) {
    // The old tiles go first, because Refresh runs at each display and would otherwise add a
    // second set to the holder.
    for (const auto& tile : huntingGroundDinoComponents)
        if (tile) engine::Destroy(tile->gameObject());
    huntingGroundDinoComponents.clear();
    bool unlocked = false;
    bool first = true;
    // Rows is keyed by level, so the first row is the lowest one. It alone supplies the card's
    // unlock label and badge; later rows show a badge on their own tile. A card without rows ends
    // up locked.
    for (const auto& [level, dinoId] : Rows()) {
        unlocked = unlocked || PlayerLevel() >= level;
        if (first) {
            if (UnlockLevel) UnlockLevel->SetText(std::to_string(level + 1));
            SetShown(Notification, level == LatestLevelUp);
            first = false;
        }
        engine::GameObject* made = engine::Prefabs::Instantiate(
            HuntingGroundDinoComponentPrefab, DinoHolder ? DinoHolder->transform() : transform());
        auto* tile = made ? made->GetComponent<HuntingGroundDinoComponent>() : nullptr;
        if (tile == nullptr) continue;
        tile->Init(dinoId, level, LatestLevelUp);
        huntingGroundDinoComponents.emplace_back(tile);
    }
    SetShown(ActiveContainer, unlocked);
    SetShown(LockedContainer, !unlocked);
}

void HuntingGroundCardController::BuildActiveExpedition() {
    auto pin = std::make_shared<ExpeditionPinData>();
    pin->TerrainType = TerrainType;
    for (const auto& [level, dinoId] : Rows()) {
        if (level > PlayerLevel()) continue;
        pin->PossibleDinoIds.push_back(dinoId);
        // The target is the first incomplete dinosaur in level order, while complete ones stay
        // among the possible ids. With A complete, B and C incomplete and all three unlocked, the
        // target is B. If all are complete the target stays empty, and the strip in the hunt hides
        // itself.
        if (pin->TargetDinoId.empty() && !IsDinoComplete(dinoId)) pin->TargetDinoId = dinoId;
    }
    SceneCache::Instance().ActiveExpedition = std::move(pin);
}

void HuntingGroundCardController::OnEnter() {
    // A locked card's button is hidden; the check keeps a stray tap from starting an empty hunt.
    if (entering_ || !IsUnlocked()) return;
    entering_ = true;
    // The cover runs the callback later, when the card may be gone, so it holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<HuntingGroundCardController> self(this);
    auto covered = [self] {
        if (!self) return;
        self->BuildActiveExpedition();
        PlayerData::Save();
        engine::SceneManager::LoadScene(kScene);
    };
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, 0.4f, 2.0f);
    } else {
        covered();
    }
}

// ---- panel ----

void HuntingGroundsPanelController::AwakeSingleton() {
    GamePanelController::AwakeSingleton();
    if (ScrollListContainer) scrollListStartLocalPos = ScrollListContainer->transform()->localPosition();
    // The end of a range is exclusive: card 2 gets 10 and 15 and so holds rows 10 to 14. An empty
    // slot in the list still uses up its range.
    for (size_t i = 0; i < HuntingGroundCardControllers.size(); ++i)
        if (const auto& card = HuntingGroundCardControllers[i])
            card->Init(kRowsPerCard * static_cast<int32_t>(i), kRowsPerCard * static_cast<int32_t>(i) + kRowsPerCard);
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &HuntingGroundsPanelController::OnLevelUp);
}

void HuntingGroundsPanelController::OnDestroy() {
    GamePanelController::OnDestroy();
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &HuntingGroundsPanelController::OnLevelUp);
}

// Badges compare for equality with this level, so after two level-ups without opening the panel,
// rows of the later level alone are marked.
void HuntingGroundsPanelController::OnLevelUp() { CachedLevelUp = PlayerLevel(); }

void HuntingGroundsPanelController::DisplayInternal() {
    GamePanelController::DisplayInternal();
    for (const auto& card : HuntingGroundCardControllers)
        if (card) card->Refresh(CachedLevelUp);
    // No row is stored at level -1, so the badges are gone at the next opening unless another
    // level-up comes first.
    CachedLevelUp = -1;
}

void HuntingGroundsPanelController::CloseInternal() {
    GamePanelController::CloseInternal();
    if (ScrollListContainer) ScrollListContainer->transform()->SetLocalPosition(scrollListStartLocalPos);
}

STONECLAW_COMPONENT(HuntingGroundDinoComponent, FIELD(DinoIcon), FIELD(RarityBacking), FIELD(LockedContainer),
                   FIELD(LevelUnlock), FIELD(Notifications), FIELD(CompleteTick));
STONECLAW_COMPONENT(HuntingGroundCardController, FIELD(TerrainType), FIELD(ActiveContainer), FIELD(LockedContainer),
                   FIELD(EnterButton), FIELD(DinoHolder), FIELD(UnlockLevel), FIELD(Notification),
                   FIELD(HuntingGroundDinoComponentPrefab));
STONECLAW_COMPONENT(HuntingGroundsPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                   FIELD(DisplayDelayTime), FIELD(Container), FIELD(HuntingGroundCardControllers),
                   FIELD(ScrollListContainer));

} // namespace game
