/*
 * Shows the unlock pages after a level-up and then grows the camp circle. One table pairs each
 * level predicate with the container it reveals, and both IsDisplayable and the page coroutine
 * walk it. DisplayInternal starts the coroutine, which shows a page, waits until Continue clears
 * block, hides the page and moves on; after the last one it closes the overlay, and CloseInternal
 * finalises the growth. Progress lives in LevelUpPanelController, as announcedLevel for the pages
 * and finalizedLevel for the circle, so the two advance independently.
 */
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

int32_t FeatureUnlockOverlay::PlayerLevel() { return Level(); }

bool FeatureUnlockOverlay::IsSquadUnlockLevel(int32_t level) {
    // The squad counts as unlocked with its first slot, index 0.
    return level == PlayerSquadController::GetSlotUnlockLevel(0);
}

// The first row that unlocks a dinosaur decides, whether or not its level matches. With dinosaurs
// at levels 2 and 5, only 2 answers true. This relies on the order of the rows in LevelXPData.
bool FeatureUnlockOverlay::IsHuntingUnlockLevel(int32_t level) {
    for (const auto& row : DataLoader::Instance().LevelXPData) {
        if (!row.unlockDinoId.empty()) return level == row.level;
    }
    return false;
}

bool FeatureUnlockOverlay::IsUpgradeUnlockLevel(int32_t level) { return level == Config()->UnlockPlayerUpgradeAt; }
bool FeatureUnlockOverlay::IsCollectionUnlockLevel(int32_t level) { return level == Config()->UnlockDinoManagementAt; }
bool FeatureUnlockOverlay::IsDailyDevUnlockLevel(int32_t level) { return level == Config()->UnlockDailyDevAt; }
bool FeatureUnlockOverlay::IsShopUnlockLevel(int32_t level) { return level == Config()->UnlockStoreAtLevel; }
bool FeatureUnlockOverlay::IsSpecialUpgradesUnlockLevel(int32_t level) {
    return level == Config()->UnlockUpgradeTreeAt;
}
// An equality test like its neighbours, whatever the name suggests: with UnlockPerksAt at 8, level
// 9 answers false.
bool FeatureUnlockOverlay::ArePerksUnlocked(int32_t level) { return level == Config()->UnlockPerksAt; }

// Holds for every level that brings a dinosaur, so the level of the first one satisfies the
// hunting predicate as well and shows both pages.
bool FeatureUnlockOverlay::IsDinoUnlockLevel(int32_t level) {
    const LevelXPData* row = DataLoader::Instance().GetLevelXPData(level);
    return row != nullptr && !row->unlockDinoId.empty();
}

bool FeatureUnlockOverlay::IsCampCompleteLevel(int32_t level) {
    return level == LevelUpCampProgressComponent::GetHighestLevelCircleExpansion();
}

namespace {
struct Page {
    // The pointer type picks the overload that takes a level; the versions without an argument
    // share the same names.
    bool (*holds)(int32_t);
    // A pointer to member, because the table is static while the containers belong to an overlay
    // instance; Cycle joins the two.
    engine::Ref<engine::GameObject> FeatureUnlockOverlay::*container;
};

// The pages of one level in the order they show; a page shows when its predicate holds.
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

bool HasPage(int32_t level) {
    return std::any_of(Pages().begin(), Pages().end(), [level](const Page& page) { return page.holds(level); });
}
} // namespace

int32_t FeatureUnlockOverlay::FirstLevelToAnnounce() {
    const LevelUpPanelController* panel = LevelUpPanelController::Instance();
    // With announcedLevel 4 and the player at level 6 this gives 5, so levels 5 and 6 are
    // announced. Without a panel only the current level is.
    return panel != nullptr ? panel->announcedLevel + 1 : Level();
}

bool FeatureUnlockOverlay::IsDisplayable() {
    // When everything has been announced, the first level lies above the current one and the loop
    // does not run.
    for (int32_t level = FirstLevelToAnnounce(); level <= Level(); ++level) {
        if (HasPage(level)) return true;
    }
    return false;
}

void FeatureUnlockOverlay::FinalizeLevelUp() {
    CircleLandController* circle = CircleLandController::Instance();
    // Leaves before finalizedLevel is touched, so the growth stays owed until a circle exists.
    if (circle == nullptr) return;
    const int32_t level = Level();
    // Several level-ups presented together grow the circle by every level gained, and a
    // level already grown for (a level-up that came while the overlay showed) not again.
    int32_t from = level;
    if (LevelUpPanelController* panel = LevelUpPanelController::Instance()) {
        from = panel->finalizedLevel + 1;
        // With finalizedLevel 3 and level 5, rows 4 and 5 are added up and the mark moves to 5; a
        // repeated call starts at 6 and adds nothing. The maximum keeps the mark from moving
        // backwards.
        panel->finalizedLevel = std::max(panel->finalizedLevel, level);
    }
    float amount = 0.0f;
    for (int32_t l = from; l <= level; ++l) {
        if (const LevelXPData* row = DataLoader::Instance().GetLevelXPData(l)) amount += row->expandCircleBy;
    }
    // The levels are summed into a single growth. The call is made with 0 as well when no level is
    // owed.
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
    // Two running sequences would share block, and one press of continue would release a page in
    // each of them.
    if (cycle_) StopCoroutine(cycle_);
    cycle_ = StartCoroutine(FeatureCycleSequence());
}

// Tied to closing rather than to the coroutine's end, so the circle grows only once the pages are
// out of the way.
void FeatureUnlockOverlay::CloseInternal() { FinalizeLevelUp(); }

engine::Routine FeatureUnlockOverlay::FeatureCycleSequence() { return Cycle(engine::Ref<FeatureUnlockOverlay>(this)); }

void FeatureUnlockOverlay::FillDinoPage(int32_t level) {
    const DataLoader& data = DataLoader::Instance();
    const LevelXPData* row = data.GetLevelXPData(level);
    const game::DinoData* dino = row != nullptr ? data.GetDinoData(row->unlockDinoId) : nullptr;
    // A level without a row or a known dinosaur leaves the page's contents as they were.
    if (dino == nullptr) return;
    if (DinoTitle) {
        const std::string name = data.GetLocalized(dino->name());
        const auto args = MakeLocArgs(name);
        DinoTitle->SetText(data.GetLocalized("UI.Label.DinoNameUnlock", args));
    }
    if (DinoRarityBacking) DinoRarityBacking->SetColor(Config()->GetRarityInfo(dino->rarity).BackingColor);
    if (DinoRender) {
        // A render texture already assigned to the image serves as the pattern for the portrait;
        // otherwise it is made at 256 by 256.
        const auto* like = dynamic_cast<const engine::RenderTexture*>(DinoRender->texture.get());
        const auto& texture = like != nullptr ? portrait_.Make(*like) : portrait_.Make(256, 256);
        DinoRender->texture = texture;
        TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
        // The model is created only when there is a renderer to receive it, so none is left
        // standing in the scene.
        engine::GameObject* model = renderer != nullptr ? engine::Prefabs::Instantiate(dino->prefab) : nullptr;
        if (model != nullptr) renderer->Render(model, texture, dino->cameraSize, true);
    }
}

engine::Routine FeatureUnlockOverlay::Cycle(engine::Ref<FeatureUnlockOverlay> self) {
    // The levels gained up to now, one after another; a level-up arriving meanwhile opens
    // the level-up panel again, which announces its own level when it closes.
    const int32_t last = Level();
    for (int32_t level = FirstLevelToAnnounce(); level <= last; ++level) {
        for (const auto& [holds, member] : Pages()) {
            if (!self) co_return;
            if (!holds(level)) continue;
            co_await engine::Wait::Seconds(kPageGap);
            // The overlay can be destroyed during any wait, so self is tested again before each
            // use that follows one.
            if (!self) co_return;
            // Set before the page appears. A press during the gap between pages has cleared the
            // flag at most, and this line overrides it, so it cannot skip the coming page.
            self->block = true;
            engine::Ref<engine::GameObject> page = (*self).*member;
            if (page) page->SetActive(true);
            // The dinosaur page is the one whose contents depend on the level, so it is recognised
            // by its member pointer and filled here.
            if (member == &FeatureUnlockOverlay::DinoUnlockedContainer) self->FillDinoPage(level);
            // The test for a vanished overlay ends the wait; without it the lambda would read
            // block through an empty reference.
            co_await engine::Wait::Until([self] { return !self || !self->block; });
            if (!self) co_return;
            if (page) page->SetActive(false);
        }
        if (LevelUpPanelController* panel = LevelUpPanelController::Instance()) {
            // Recorded only after all pages of the level, including levels that have none. A
            // sequence stopped midway therefore begins that level again from its first page.
            panel->announcedLevel = std::max(panel->announcedLevel, level);
        }
    }
    if (self) {
        // The handle is dropped before closing, so that the next DisplayInternal does not try to
        // stop a sequence that has already finished.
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
