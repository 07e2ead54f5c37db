#pragma once
// The boss fight's head-up strip: the boss's name, the wave counter and one
// progress segment per ordinary wave; a boss strip once the boss wave begins.
#include <cstdint>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct BossData;

class BossHUD : public engine::ComponentT<BossHUD> {
public:
    engine::Ref<engine::Text> WaveLabel;
    engine::Ref<engine::Text> BossName;
    std::vector<engine::Ref<engine::Image>> WaveFills;
    std::vector<engine::Ref<engine::GameObject>> ActiveWaveNodes;
    engine::Ref<engine::GameObject> WaveContainer;
    engine::Ref<engine::GameObject> BossContainer;

    int32_t displayedWave() const { return displayedWave_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const BossData* bossData_ = nullptr;
    int32_t displayedWave_ = -1;
};

} // namespace game
