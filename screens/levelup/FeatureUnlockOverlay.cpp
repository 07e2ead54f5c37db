#include "screens/levelup/FeatureUnlockOverlay.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/scene/Prefabs.h"
#include "fx/render/TextureCameraRenderer.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/levelup/LevelUpCards.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
int32_t Level() { return PlayerLevelXPController::Instance().level(); }
std::shared_ptr<const GameConfig> Config() { return WorldConfig(); }
} // namespace

bool FeatureUnlockOverlay::IsSquadUnlockLevel() { return Level() == PlayerSquadController::GetSlotUnlockLevel(0); }

bool FeatureUnlockOverlay::IsHuntingUnlockLevel() {
    for (const auto& row : DataLoader::Instance().LevelXPData) {
        if (!row.unlockDinoId.empty()) return Level() == row.level;
    }
    return false;
}

bool FeatureUnlockOverlay::IsUpgradeUnlockLevel() { return Level() == Config()->UnlockPlayerUpgradeAt; }
bool FeatureUnlockOverlay::IsCollectionUnlockLevel() { return Level() == Config()->UnlockDinoManagementAt; }
bool FeatureUnlockOverlay::IsDailyDevUnlockLevel() { return Level() == Config()->UnlockDailyDevAt; }
bool FeatureUnlockOverlay::IsShopUnlockLevel() { return Level() == Config()->UnlockStoreAtLevel; }
bool FeatureUnlockOverlay::IsSpecialUpgradesUnlockLevel() { return Level() == Config()->UnlockUpgradeTreeAt; }
bool FeatureUnlockOverlay::ArePerksUnlocked() { return Level() == Config()->UnlockPerksAt; }

bool FeatureUnlockOverlay::IsDinoUnlockLevel() {
    return !PlayerLevelXPController::Instance().LevelXPData().unlockDinoId.empty();
}

bool FeatureUnlockOverlay::IsCampCompleteLevel() {
    return Level() == LevelUpCampProgressComponent::GetHighestLevelCircleExpansion();
}

namespace {
struct Page {
    bool (*holds)();
    engine::Ref<engine::GameObject> FeatureUnlockOverlay::*container;
};

// The pages in the order they show; a page shows when its predicate holds.
const std::vector<Page>& Pages() {
    using O = FeatureUnlockOverlay;
    static const std::vector<Page> pages = {
        {&O::IsSquadUnlockLevel, &O::SquadContainer},
        {&O::IsHuntingUnlockLevel, &O::HuntingContainer},
        {&O::IsUpgradeUnlockLevel, &O::UpgradesContainer},
        {&O::IsCollectionUnlockLevel, &O::DinoCollectionContainer},
        {&O::IsDailyDevUnlockLevel, &O::DailyDevContainer},
        {&O::IsShopUnlockLevel, &O::ShopContainer},
        {&O::IsSpecialUpgradesUnlockLevel, &O::SpecialUpgradesContainer},
        {&O::IsDinoUnlockLevel, &O::DinoUnlockedContainer},
        {&O::IsCampCompleteLevel, &O::CampCompletedContainer},
        {&O::ArePerksUnlocked, &O::PerkContainer},
    };
    return pages;
}
} // namespace

bool FeatureUnlockOverlay::IsDisplayable() {
    return std::any_of(Pages().begin(), Pages().end(), [](const Page& page) { return page.holds(); });
}

void FeatureUnlockOverlay::FinalizeLevelUp() {
    CircleLandController* circle = CircleLandController::Instance();
    if (circle == nullptr) return;
    const int32_t level = Level();
    // Several level-ups presented together grow the circle by every level gained, and a
    // level already grown for (a level-up that came while the overlay showed) not again.
    int32_t from = level;
    if (LevelUpPanelController* panel = LevelUpPanelController::Instance()) {
        from = panel->finalizedLevel + 1;
        panel->finalizedLevel = std::max(panel->finalizedLevel, level);
    }
    float amount = 0.0f;
    for (int32_t l = from; l <= level; ++l) {
        if (const LevelXPData* row = DataLoader::Instance().GetLevelXPData(l)) amount += row->expandCircleBy;
    }
    circle->IncreaseDiameter(amount, true);
}

void FeatureUnlockOverlay::AwakeSingleton() {
    GamePanelController<FeatureUnlockOverlay>::AwakeSingleton();
    if (ContinueButton) ContinueButton->onClick.Add(this, &FeatureUnlockOverlay::Continue);
}

void FeatureUnlockOverlay::OnDestroy() {
    portrait_.Release();
    GamePanelController<FeatureUnlockOverlay>::OnDestroy();
}

void FeatureUnlockOverlay::DisplayInternal() {
    if (cycle_) StopCoroutine(cycle_);
    cycle_ = StartCoroutine(FeatureCycleSequence());
}

void FeatureUnlockOverlay::CloseInternal() { FinalizeLevelUp(); }

engine::Routine FeatureUnlockOverlay::FeatureCycleSequence() { return Cycle(engine::Ref<FeatureUnlockOverlay>(this)); }

void FeatureUnlockOverlay::FillDinoPage() {
    const DataLoader& data = DataLoader::Instance();
    const game::DinoData* dino = data.GetDinoData(PlayerLevelXPController::Instance().LevelXPData().unlockDinoId);
    if (dino == nullptr) return;
    if (DinoTitle) {
        const std::string name = data.GetLocalized(dino->name());
        const auto args = MakeLocArgs(name);
        DinoTitle->SetText(data.GetLocalized("UI.Label.DinoNameUnlock", args));
    }
    if (DinoRarityBacking) DinoRarityBacking->SetColor(Config()->GetRarityInfo(dino->rarity).BackingColor);
    if (DinoRender) {
        const auto* like = dynamic_cast<const engine::RenderTexture*>(DinoRender->texture.get());
        const auto& texture = like != nullptr ? portrait_.Make(*like) : portrait_.Make(256, 256);
        DinoRender->texture = texture;
        TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
        engine::GameObject* model = renderer != nullptr ? engine::Prefabs::Instantiate(dino->prefab) : nullptr;
        if (model != nullptr) renderer->Render(model, texture, dino->cameraSize, true);
    }
}

engine::Routine FeatureUnlockOverlay::Cycle(engine::Ref<FeatureUnlockOverlay> self) {
    for (const auto& [holds, member] : Pages()) {
        if (!self) co_return;
        if (!holds()) continue;
        co_await engine::Wait::Seconds(kPageGap);
        if (!self) co_return;
        self->block = true;
        engine::Ref<engine::GameObject> page = (*self).*member;
        if (page) page->SetActive(true);
        if (member == &FeatureUnlockOverlay::DinoUnlockedContainer) self->FillDinoPage();
        co_await engine::Wait::Until([self] { return !self || !self->block; });
        if (!self) co_return;
        if (page) page->SetActive(false);
    }
    if (self) {
        self->cycle_ = {};
        self->Close();
    }
}

STONECLAW_COMPONENT(FeatureUnlockOverlay, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(SquadContainer), FIELD(HuntingContainer), FIELD(UpgradesContainer),
                   FIELD(DinoCollectionContainer), FIELD(DailyDevContainer), FIELD(ShopContainer),
                   FIELD(SpecialUpgradesContainer), FIELD(DinoUnlockedContainer), FIELD(CampCompletedContainer),
                   FIELD(PerkContainer), FIELD(ContinueButton), FIELD(DinoTitle), FIELD(DinoRender),
                   FIELD(DinoRarityBacking));

} // namespace game
