/*
 * Drives the wave strip of a boss fight by polling the spawner. Start caches the boss's data and
 * lays out the segments; Update then compares the spawner's wave with displayedWave_, swaps the
 * two containers when the boss wave comes, and refills the segments from the kill count. The last
 * entry of Waves is the boss wave, so it gets no segment. If Start finds no spawner or boss,
 * bossData_ stays null and Update does nothing.
 */
#include "screens/boss/BossHUD.h"

#include "core/data/DataLoader.h"
#include "core/util/Shown.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossPortrait.h"

namespace game {

void BossHUD::Awake() {
    SetShown(WaveContainer, true);
    SetShown(BossContainer, false);
}

void BossHUD::Start() {
    const BossSpawnerController* spawner = BossSpawnerController::Instance();
    if (spawner == nullptr) return;
    bossData_ = spawner->Boss();
    if (BossName) BossName->SetText(game::BossName(spawner->CurrentBoss));
    const int32_t waves = bossData_ != nullptr ? static_cast<int32_t>(bossData_->Waves.size()) : 0;
    // With four waves, segments 0 to 2 stay visible and further ones are hidden through their
    // parent, which takes the segment's frame along with its fill.
    for (size_t i = 0; i < WaveFills.size(); ++i) {
        if (!WaveFills[i]) continue;
        WaveFills[i]->SetFillAmount(0.0f);
        if (engine::Transform* parent = WaveFills[i]->transform()->parent())
            parent->gameObject()->SetActive(static_cast<int32_t>(i) < waves - 1);
        if (i < ActiveWaveNodes.size()) SetShown(ActiveWaveNodes[i], false);
    }
}

void BossHUD::Update() {
    const BossSpawnerController* spawner = BossSpawnerController::Instance();
    if (spawner == nullptr || bossData_ == nullptr) return;
    const int32_t waves = static_cast<int32_t>(bossData_->Waves.size());
    const int32_t wave = spawner->CurrentWave;
    const bool bossWave = wave == waves - 1;
    // displayedWave_ starts at -1, so wave 0 also counts as a change and sets up the label and
    // containers.
    if (wave != displayedWave_) {
        displayedWave_ = wave;
        if (wave < waves) {
            if (WaveLabel)
                WaveLabel->SetText(DataLoader::Instance().GetLocalized("UI.Label.Wave", MakeLocArgs(wave + 1, waves - 1)));
            SetShown(WaveContainer, !bossWave);
            SetShown(BossContainer, bossWave);
            if (wave >= 0 && static_cast<size_t>(wave) < ActiveWaveNodes.size())
                SetShown(ActiveWaveNodes[static_cast<size_t>(wave)], true);
        }
    }
    if (bossWave || wave >= waves) return;
    for (size_t i = 0; i < WaveFills.size(); ++i) {
        if (!WaveFills[i]) continue;
        const int32_t index = static_cast<int32_t>(i);
        float fill = 0.0f;
        if (index < wave) {
            fill = 1.0f;
        } else if (index == wave) {
            const int32_t count = bossData_->Waves[static_cast<size_t>(wave)].DinoCount;
            // Three kills out of twelve fill a quarter; a wave with no dinosaurs counts as full,
            // which avoids dividing by zero.
            fill = count > 0 ? static_cast<float>(spawner->CurrentWaveKills) / static_cast<float>(count) : 1.0f;
        }
        WaveFills[i]->SetFillAmount(fill);
    }
}

STONECLAW_COMPONENT(BossHUD, FIELD(WaveLabel), FIELD(BossName), FIELD(WaveFills), FIELD(ActiveWaveNodes),
                    FIELD(WaveContainer), FIELD(BossContainer));

} // namespace game
