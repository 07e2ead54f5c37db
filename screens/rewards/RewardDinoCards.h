#pragma once
// The two dinosaur cards of a reward row: the full card (portrait, name and
// the growth progress the reward brings) and the small portrait. Each renders
// the dinosaur into a render texture of its own and gives it back when the
// card goes away.
#include <cstdint>

#include "core/data/DinoRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"

namespace game {

class DinoDataInstance;

class RewardDinoHolder : public engine::ComponentT<RewardDinoHolder> {
public:
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Text> DinoName;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::Text> AmountLabel;
    /// Shown for a dinosaur not owned yet.
    engine::Ref<engine::GameObject> NewContainer;
    /// Shown for an owned one that is adult or can start its last growth.
    engine::Ref<engine::GameObject> MaxStageContainer;
    engine::Ref<engine::Slider> ProgressBar;

    /// Shows the dinosaur and the progress `addedStacks` will bring (before it is granted).
    void Init(const DinoData& data, int32_t addedStacks);
    int32_t addedStacks() const { return addedStacks_; }
    const DinoData* data() const { return data_; }
    /// The portrait texture (null before Init).
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_.texture(); }

protected:
    void OnDestroy() override { renderTexture_.Release(); }

private:
    void Render();
    void Refresh();

    const DinoData* data_ = nullptr;
    DinoDataInstance* instance_ = nullptr;
    PortraitTexture renderTexture_;
    int32_t addedStacks_ = 0;
};

class RewardDinoComponent : public engine::ComponentT<RewardDinoComponent> {
public:
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Image> RarityBacking;

    /// Renders the adult dinosaur into a texture of its own.
    void Init(const DinoData& data);
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_.texture(); }

protected:
    void OnDestroy() override { renderTexture_.Release(); }

private:
    PortraitTexture renderTexture_;
};

/// Copies the dinosaur's template, poses it at `stage` of its stages and renders it into
/// `texture` (the copy is disposed); nothing without a renderer or a template.
void RenderDinoPortrait(const DinoData& data, int stage,
                        const std::shared_ptr<engine::RenderTexture>& texture);

} // namespace game
