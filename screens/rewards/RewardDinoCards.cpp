/*
 * Fills the dinosaur cards by giving each its own render texture and drawing a posed model into
 * it. RewardDinoHolder does this in two steps: Render makes the texture and the fixed parts, then
 * Refresh looks up the owned instance and draws the portrait and progress. RewardDinoComponent
 * needs no inventory and draws a single portrait.
 */
#include "screens/rewards/RewardDinoCards.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "world/config/WorldConfig.h"
#include "world/dinos/DinoController.h"

namespace game {
namespace {

/// A texture like the one the template's image shows, or a default one.
const std::shared_ptr<engine::RenderTexture>& MakeLike(PortraitTexture& portrait,
                                                       const engine::Ref<engine::RawImage>& image) {
    // The template texture is read before the image is pointed at the new one, because its
    // settings are the model for the portrait.
    const auto* like = image ? dynamic_cast<const engine::RenderTexture*>(image->texture.get()) : nullptr;
    const auto& texture = like != nullptr ? portrait.Make(*like) : portrait.Make(256, 256);
    if (image) image->texture = texture;
    return texture;
}

} // namespace

void RenderDinoPortrait(const DinoData& data, int stage,
                        const std::shared_ptr<engine::RenderTexture>& texture) {
    TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
    // These checks come before the copy is made, so leaving early leaves no model behind in the
    // scene.
    if (renderer == nullptr || !texture || !engine::Prefabs::Exists(data.prefab)) return;
    engine::GameObject* model = engine::Prefabs::Instantiate(data.prefab);
    if (model == nullptr) return;
    if (auto* figure = model->GetComponentInChildren<DinoController>())
        figure->SetStage(stage, static_cast<int>(data.stages.size()), false);
    renderer->Render(model, texture, data.cameraSize, true);
}

void RewardDinoHolder::Init(const DinoData& data, int32_t addedStacks) {
    // Only the address is kept, so the DinoData must outlive the card. Render has to come before
    // Refresh, which draws into the texture that Render makes.
    data_ = &data;
    addedStacks_ = addedStacks;
    Render();
    Refresh();
}

void RewardDinoHolder::Render() {
    MakeLike(renderTexture_, DinoIcon);
    if (RarityBacking) RarityBacking->SetColor(WorldConfig()->GetRarityInfo(data_->rarity).BackingColor);
    if (DinoName) DinoName->SetText(DataLoader::Instance().GetLocalized(data_->name()));
}

void RewardDinoHolder::Refresh() {
    instance_ = DinoInventoryController::Instance().Get(data_->id);
    const int stage = instance_ != nullptr ? instance_->stage : 0;
    RenderDinoPortrait(*data_, stage, renderTexture_.texture());
    const int32_t owned = instance_ != nullptr ? instance_->stacks : 0;
    // Owning 3 stacks, adding 5 and a stage cost of 10 gives "8 / 10" and a bar at 0.8. A dinosaur
    // not owned counts as stage 0 with 0 stacks, and a stage without data costs 0.
    const DinoStageData* stageData = data_->GetStage(stage);
    const int32_t cost = stageData != nullptr ? stageData->stackCost : 0;
    const int32_t shown = owned + addedStacks_;
    if (ProgressLabel) ProgressLabel->SetText(engine::Format("{0} / {1}", shown, cost));
    if (AmountLabel) {
        const bool receives = instance_ == nullptr || instance_->IsAllowedToDrop();
        AmountLabel->SetText(receives ? "+" + std::to_string(addedStacks_) : std::string());
    }
    // A stage that costs nothing shows as full.
    if (ProgressBar)
        ProgressBar->SetValue(cost > 0 ? static_cast<float>(shown) / static_cast<float>(cost) : 1.0f);
    const bool maxStage = instance_ != nullptr && instance_->IsMaxStageUpgradable();
    if (NewContainer) NewContainer->SetActive(instance_ == nullptr);
    if (MaxStageContainer) MaxStageContainer->SetActive(maxStage);
    if (ProgressBar) ProgressBar->gameObject()->SetActive(!maxStage);
}

void RewardDinoComponent::Init(const DinoData& data) {
    const auto& texture = MakeLike(renderTexture_, DinoIcon);
    if (RarityBacking) RarityBacking->SetColor(WorldConfig()->GetRarityInfo(data.rarity).BackingColor);
    const int stages = static_cast<int>(data.stages.size());
    // The number of stages is passed as the stage, one past the last index: with three stages (0
    // to 2) the portrait is posed at 3.
    RenderDinoPortrait(data, stages, texture);
}

STONECLAW_COMPONENT(RewardDinoHolder, FIELD(DinoIcon), FIELD(DinoName), FIELD(ProgressLabel),
                    FIELD(RarityBacking), FIELD(AmountLabel), FIELD(NewContainer), FIELD(MaxStageContainer),
                    FIELD(ProgressBar));
STONECLAW_COMPONENT(RewardDinoComponent, FIELD(DinoIcon), FIELD(RarityBacking));

} // namespace game
