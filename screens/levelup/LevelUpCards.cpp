/*
 * Implements the cards of the level-up panel for new buildings, camp progress, upcoming dinosaurs
 * and unlocked features. CanSpawn compares the player's level with the data tables to tell whether
 * a card has anything to say; Show hides the container, waits and pops it in, and the progress
 * cards then fill a bar from the previous level's share to the current one. The dinosaur card also
 * has its own Spawn, which makes several cards in a row. Durations are multiples of AnimationTime,
 * and coroutines and tween callbacks check a Ref before touching the card again, because it may be
 * destroyed in between.
 */
#include "screens/levelup/LevelUpCards.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "fx/audio/AudioController.h"
#include "fx/render/TextureCameraRenderer.h"
#include "platform/Platform.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/levelup/LevelUpPanelController.h"

namespace game {

namespace {
void Haptic(platform::HapticStrength strength) { platform::Services::Haptics().Tap(strength); }

// Rounded to a whole number for the label: 0.333 reads "33%", while the bar itself keeps the exact
// value.
std::string Percent(float progress) { return engine::Format("{0}%", engine::Mathf::RoundToInt(progress * 100.0f)); }

void Fill(engine::Ref<engine::Image> fill, engine::Ref<engine::Text> label, float progress) {
    if (fill) fill->SetFillAmount(progress);
    if (label) label->SetText(Percent(progress));
}
} // namespace

// ---- building ----

bool LevelUpBuildingComponent::CanSpawn() const {
    const int32_t level = PlayerLevel();
    for (const auto& entry : DataLoader::Instance().BuildingUpgradeData) {
        const auto& rows = entry.value;
        // Only a building's first row counts, the one that makes it available. A later upgrade row
        // with the same unlock level does not bring the card up.
        if (!rows.empty() && rows.front().unlockLevel == level) return true;
    }
    return false;
}

engine::Routine LevelUpBuildingComponent::Show() {
    engine::Ref<LevelUpBuildingComponent> self(this);
    // Hidden at once, so the card is not seen standing still before its pop.
    if (Container) Container->SetActive(false);
    co_await engine::Wait::Seconds(AnimationTime);
    if (!self) co_return;
    Haptic(platform::HapticStrength::Medium);
    // The pop runs longer than the wait that follows. With AnimationTime 0.4 it takes 0.6 seconds
    // while Show ends after 0.4, so whatever awaits this card continues while it is still
    // settling.
    Pop(AnimationTime * 1.5f);
    co_await engine::Wait::Seconds(AnimationTime);
}

// ---- camp progress ----

int32_t LevelUpCampProgressComponent::GetHighestLevelCircleExpansion() {
    int32_t level = 0;
    for (const auto& row : DataLoader::Instance().LevelXPData) {
        // The last matching row wins, so the result is the highest level only as long as the rows
        // are in ascending order. It stays 0 when no row expands the circle.
        if (row.expandCircleBy > 0.0f) level = row.level;
    }
    return level;
}

// The level that completes the camp still gets its card: with the last expansion at 20, level 20
// spawns it and level 21 does not.
bool LevelUpCampProgressComponent::CanSpawn() const { return GetHighestLevelCircleExpansion() >= PlayerLevel(); }

void LevelUpCampProgressComponent::SetProgress(float progress) { Fill(ProgressFill, ProgressText, progress); }

engine::Routine LevelUpCampProgressComponent::Show() {
    engine::Ref<LevelUpCampProgressComponent> self(this);
    if (Container) Container->SetActive(false);
    co_await engine::Wait::Seconds(AnimationTime);
    if (!self) co_return;
    const int32_t level = PlayerLevel();
    const auto highest = static_cast<float>(GetHighestLevelCircleExpansion());
    // With the last expansion at 20 and the player at level 5, the bar runs from 0.2 to 0.25.
    // Without any expansion the division is avoided and the bar is full.
    const float from = highest > 0.0f ? static_cast<float>(level - 1) / highest : 1.0f;
    const float to = highest > 0.0f ? static_cast<float>(level) / highest : 1.0f;
    SetProgress(from);
    Haptic(platform::HapticStrength::Medium);
    Pop(AnimationTime / 1.5f);
    const float fillSeconds = AnimationTime / 1.5f;
    // The fill begins when the pop has ended. Each takes AnimationTime / 1.5, so at 0.6 they need
    // 0.8 seconds together and the bar is still moving when Show returns.
    engine::Tweens::DelayedCall(AnimationTime / 1.5f, [self, from, to, fillSeconds] {
        if (!self) return;
        engine::Tweens::Value(from, to, fillSeconds, [self](float v) {
            if (self) self->SetProgress(v);
        }).SetTarget(self.Get());
    }).SetTarget(this);
    co_await engine::Wait::Seconds(AnimationTime);
}

// ---- dinosaurs ----

int32_t LevelUpDinoComponent::GetLastDinoUnlockLevel() {
    int32_t last = 0;
    for (const auto& row : DataLoader::Instance().LevelXPData) {
        // Takes the maximum explicitly, so this result does not depend on the order of the rows.
        if (!row.unlockDinoId.empty() && row.level > last) last = row.level;
    }
    return last;
}

// Strictly below, so no dinosaur card appears at the level of the last dinosaur itself.
bool LevelUpDinoComponent::CanSpawn() const { return PlayerLevel() < GetLastDinoUnlockLevel(); }

void LevelUpDinoComponent::SetProgress(float progress) { Fill(MaskFill, ProgressLabel, progress); }

// This instance makes the others: each pass creates a card, gives it a target and plays it to the
// end of its Show before the next one is made.
engine::Routine LevelUpDinoComponent::Spawn(engine::Ref<engine::Transform> parent, LevelUpRegistrar registrar) {
    engine::Ref<LevelUpDinoComponent> self(this);
    const int32_t level = PlayerLevel();
    const auto& rows = DataLoader::Instance().LevelXPData;
    std::vector<int32_t> levels;
    for (const auto& row : rows) {
        // The level just reached is included, and its card is the one that completes.
        if (!row.unlockDinoId.empty() && row.level >= level) levels.push_back(row.level);
    }
    int32_t start = 0;
    // Walks back to the nearest earlier dinosaur level. The player's level serves only as a
    // starting index, capped to the last row, and the comparison on row.level decides. With
    // dinosaurs at 3 and 7 and the player at 5, start becomes 2; without an earlier dinosaur it
    // stays 0.
    for (int32_t i = std::min<int32_t>(level, static_cast<int32_t>(rows.size()) - 1); i >= 0; --i) {
        const auto& row = rows[static_cast<size_t>(i)];
        if (row.level < level && !row.unlockDinoId.empty()) {
            start = row.level - 1;
            break;
        }
    }
    const LevelUpPanelController* panel = LevelUpPanelController::Instance();
    const int32_t limit = panel != nullptr ? panel->ComponentLimit : 3;
    size_t next = 0;
    // Entries already in the registrar count towards the limit, so these cards fill only the
    // places left. All of them share the same start, so later targets show a slower bar.
    while (self && static_cast<int32_t>(registrar->size()) < limit && next < levels.size()) {
        LevelUpComponent* created = CreateCard(parent.Get(), registrar);
        auto* card = dynamic_cast<LevelUpDinoComponent*>(created);
        if (card == nullptr) co_return;
        // Must precede Show, which computes the bar from targetLevel and previousLevel.
        card->SetTargetLevel(levels[next++], start);
        engine::Ref<LevelUpDinoComponent> cardRef(card);
        co_await card->Show();
        // A card destroyed during its own animation ends the series instead of being followed by
        // another.
        if (!cardRef) co_return;
    }
}

engine::Routine LevelUpDinoComponent::Show() {
    engine::Ref<LevelUpDinoComponent> self(this);
    if (Container) Container->SetActive(false);
    if (CompleteContainer) CompleteContainer->SetActive(false);
    co_await engine::Wait::Seconds(AnimationTime * 0.5f);
    if (!self) co_return;
    const int32_t level = PlayerLevel();
    const DataLoader& data = DataLoader::Instance();
    const LevelXPData* targetRow = data.GetLevelXPData(targetLevel);
    const game::DinoData* dino = targetRow != nullptr ? data.GetDinoData(targetRow->unlockDinoId) : nullptr;
    const auto span = static_cast<float>(targetLevel - previousLevel);
    // With target 7, previous level 2 and the player at level 5, the bar goes from 2/5 to 3/5; at
    // level 7 it reaches 1. A span of zero would divide by zero, so it counts as full.
    const float from = span != 0.0f ? static_cast<float>(level - 1 - previousLevel) / span : 1.0f;
    const float to = span != 0.0f ? static_cast<float>(level - previousLevel) / span : 1.0f;
    if (dino != nullptr) {
        const engine::Color backing = WorldConfig()->GetRarityInfo(dino->rarity).BackingColor;
        if (RarityBackingFront) RarityBackingFront->SetColor(backing);
        if (RarityBackingBack) RarityBackingBack->SetColor(backing);
    }
    SetProgress(from);
    if (dino != nullptr && DinoRenderFront) {
        const auto* like = dynamic_cast<const engine::RenderTexture*>(DinoRenderFront->texture.get());
        const auto& texture = like != nullptr ? portrait_.Make(*like) : portrait_.Make(256, 256);
        DinoRenderFront->texture = texture;
        // Front and back share one texture, so a single rendered model serves both images.
        if (DinoRenderBack) DinoRenderBack->texture = texture;
        TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
        engine::GameObject* model = renderer != nullptr ? engine::Prefabs::Instantiate(dino->prefab) : nullptr;
        if (model != nullptr) renderer->Render(model, texture, dino->cameraSize, true);
    }
    co_await engine::Wait::Seconds(AnimationTime * 0.5f);
    if (!self) co_return;
    Pop(AnimationTime * 1.5f);
    const float popSeconds = AnimationTime * 1.5f;
    const float fillSeconds = AnimationTime / 1.5f;
    // Only the card of the level just reached completes; the others stop partway and skip the
    // celebration below.
    const bool completes = targetLevel == level;
    engine::Tweens::DelayedCall(popSeconds, [self, from, to, fillSeconds, completes] {
        if (!self) return;
        engine::Tweens::Value(from, to, fillSeconds, [self](float v) {
            if (self) self->SetProgress(v);
        })
            .SetTarget(self.Get())
            .OnComplete([self, completes] {
                if (!self || !completes) return;
                if (self->ProgressLabel) self->ProgressLabel->gameObject()->SetActive(false);
                if (engine::GameObject* done = self->CompleteContainer.Get()) {
                    done->SetActive(true);
                    // Starts at half size and grows to full; OutBack overshoots a little before
                    // settling.
                    done->transform()->SetLocalScale(engine::Vector3::one() * 0.5f);
                    engine::Tweens::Scale(*done->transform(), 1.0f, self->AnimationTime).SetEase(engine::Ease::OutBack);
                }
                Haptic(platform::HapticStrength::Heavy);
                AudioController::TryPlay2D("success", true);
            });
    }).SetTarget(this);
    // Show returns before the fill has started, since that waits for the longer pop. At
    // AnimationTime 0.6 the fill begins after 0.9 seconds but the next card may follow after 0.6,
    // which is why the callbacks check their Ref.
    co_await engine::Wait::Seconds(AnimationTime);
}

// ---- features ----

bool LevelUpFeatureComponent::CanSpawn() const {
    // The dinosaur and camp-complete predicates are left out here, as those subjects have cards of
    // their own.
    return FeatureUnlockOverlay::IsSquadUnlockLevel() || FeatureUnlockOverlay::IsHuntingUnlockLevel() ||
           FeatureUnlockOverlay::IsUpgradeUnlockLevel() || FeatureUnlockOverlay::IsCollectionUnlockLevel() ||
           FeatureUnlockOverlay::IsDailyDevUnlockLevel() || FeatureUnlockOverlay::IsShopUnlockLevel() ||
           FeatureUnlockOverlay::IsSpecialUpgradesUnlockLevel() || FeatureUnlockOverlay::ArePerksUnlocked();
}

engine::Routine LevelUpFeatureComponent::Show() {
    engine::Ref<LevelUpFeatureComponent> self(this);
    if (Container) Container->SetActive(false);
    co_await engine::Wait::Seconds(AnimationTime * 0.5f);
    if (!self) co_return;
    const char* icon = nullptr;
    // Only one icon fits, so the order of the tests is the priority: when squad and hunting open
    // at the same level, the squad icon is shown. The chain covers every predicate used in
    // CanSpawn; a new one has to be added in both places.
    if (FeatureUnlockOverlay::IsSquadUnlockLevel()) {
        icon = "Squad_icon";
    } else if (FeatureUnlockOverlay::IsHuntingUnlockLevel()) {
        icon = "Hunt_icon";
    } else if (FeatureUnlockOverlay::IsUpgradeUnlockLevel() || FeatureUnlockOverlay::IsSpecialUpgradesUnlockLevel()) {
        icon = "Upgrade_icon";
    } else if (FeatureUnlockOverlay::IsCollectionUnlockLevel()) {
        icon = "Dino_icon";
    } else if (FeatureUnlockOverlay::IsDailyDevUnlockLevel()) {
        icon = "Daily_icon";
    } else if (FeatureUnlockOverlay::IsShopUnlockLevel()) {
        icon = "Store_icon";
    } else if (FeatureUnlockOverlay::ArePerksUnlocked()) {
        icon = "perks";
    }
    // If no test matched, the image keeps the sprite it already has.
    if (icon != nullptr && Icon) Icon->sprite = Utils::GetIcon(icon);
    co_await engine::Wait::Seconds(AnimationTime * 0.5f);
    if (!self) co_return;
    Haptic(platform::HapticStrength::Medium);
    Pop(AnimationTime * 1.5f);
    co_await engine::Wait::Seconds(AnimationTime);
}

// Each entry names only the fields a card adds to LevelUpComponent; the building card adds none,
// hence its empty last argument.
STONECLAW_COMPONENT_BASE(LevelUpBuildingComponent, LevelUpComponent, );
STONECLAW_COMPONENT_BASE(LevelUpCampProgressComponent, LevelUpComponent, FIELD(ProgressFill), FIELD(ProgressText));
STONECLAW_COMPONENT_BASE(LevelUpDinoComponent, LevelUpComponent, FIELD(RarityBackingFront), FIELD(RarityBackingBack),
                         FIELD(DinoRenderFront), FIELD(DinoRenderBack), FIELD(MaskFill), FIELD(ProgressLabel),
                         FIELD(CompleteContainer));
STONECLAW_COMPONENT_BASE(LevelUpFeatureComponent, LevelUpComponent, FIELD(Icon));

} // namespace game
