/*
 * Fills the widgets shown over dropped eggs, egg nests and purchasable dinosaurs, and turns their
 * button clicks into hatching, rewards or purchases. Setup runs the base Setup first, hooks the
 * buttons up once, then reloads what depends on the attached object, since a pooled widget can
 * come back for a different one. UpdateContextUI switches parts on and off according to the
 * player's position, running animations and open panels. Paid actions go through pay_to_act with a
 * callback that holds its own handle to the egg or nest, so the result does not depend on what the
 * widget shows by then.
 */
#include "ui/widgets/DinoContextUIs.h"

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "camp/dinos/EggNestController.h"
#include "camp/dinos/IAPDinoController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "core/util/Shown.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "ui/widgets/PayToAct.h"
#include "world/dinos/DinoController.h"
#include "world/player/PlayerController.h"

namespace game {
namespace {

// Compares the object's own flag first, so callers can run this every frame and SetActive is
// reached only on a change. An unset or dead handle is ignored.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
// Switches the whole game object that carries the component, not just the component, so anything
// else on that object goes with it.
template <class T> void Show(const engine::Ref<T>& component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown) component->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Null data gives 0, which lets callers pass a failed lookup straight in.
int32_t EggCost(const DinoData* data) {
    return data ? GameConfig::Current().GetRarityInfo(data->rarity).HCEggCost : 0;
}

/// Renders the egg's dinosaur, at the stage the player owns it (0 when not owned), into a
/// texture of its own made like `like` (the previous one is released first).
void RenderPortrait(PortraitTexture& portrait, const engine::RawImage* like, const DinoData* data) {
    // On a reused widget the image may already show the portrait about to be replaced. Holding a
    // shared pointer keeps that texture alive while Make reads it. The cast gives null when the
    // image has no texture or one that is not a render texture.
    auto shown = like ? std::dynamic_pointer_cast<engine::RenderTexture>(like->texture) : nullptr;
    if (shown) {
        portrait.Make(*shown);
    } else {
        portrait.Make(256, 256);
    }
    // The early returns from here on come after Make, so the caller still gets a newly made
    // texture to assign, with no dinosaur drawn into it.
    if (data == nullptr) return;
    TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
    if (renderer == nullptr) return;
    // A missing template logs and leaves the portrait empty rather than ending the game.
    const std::string* chosen = PrefabConfig::FindPrefab(data->prefab);
    const engine::GameObject* original = chosen ? engine::Prefabs::Get(*chosen) : nullptr;
    if (original == nullptr) return;
    engine::GameObject* model = engine::Instantiate(original);
    const DinoDataInstance* owned = DinoInventoryController::Instance().Get(data->id);
    // The stage has to be set before Render below, or the picture would show the model as the
    // prefab left it.
    if (DinoController* figure = model->GetComponent<DinoController>())
        figure->SetStage(owned ? owned->stage : 0, static_cast<int>(data->stages.size()), false);
    renderer->Render(model, portrait.texture(), data->cameraSize, true);
}

/// "+Count" and the progress of an owned dinosaur that cannot yet reach its last stage.
void ShowAmountAndProgress(const DroppedEggController& egg, const engine::Ref<engine::Text>& amount,
                           const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::Text>& label) {
    SetText(amount, "+" + std::to_string(egg.Count));
    const DinoDataInstance* owned = DinoInventoryController::Instance().Get(egg.DinoId);
    // Null when the dinosaur is not owned, its data is missing or it has no entry for its current
    // stage. The bar is then hidden below, and the stage cost is never read through a null
    // pointer.
    const DinoStageData* stage = owned && owned->Data() ? owned->Data()->GetStage(owned->stage) : nullptr;
    const bool shown = owned != nullptr && !owned->IsMaxStageUpgradable() && stage != nullptr;
    Show(bar, shown);
    if (!shown) return;
    // Counts this egg's share as if already collected. With Count 3, 5 stacks owned and a stack
    // cost of 10, the label reads "8 / 10" and the bar stands at 0.8.
    const int32_t n = egg.Count + owned->stacks;
    SetText(label, engine::Format("{0} / {1}", n, stage->stackCost));
    // The cast comes before the division, which would otherwise drop the fraction. A stack cost of
    // zero or less shows a full bar instead of dividing by it. Setting the value without notifying
    // keeps the slider's change listeners quiet.
    if (bar) bar->SetValueWithoutNotify(stage->stackCost > 0 ? static_cast<float>(n) / stage->stackCost : 1.0f);
}

/// The egg widgets' container and near/idle parts.
void UpdateEggContainers(ContextUI& widget, const engine::Ref<engine::GameObject>& active,
                         const engine::Ref<engine::GameObject>& idle) {
    const bool highlighting = ContextUI::HighlightAnimating();
    // A circle animation hides the widget by itself, while a highlight animation does so only when
    // a panel is open as well.
    const bool hidden = ContextUI::CircleAnimating() || (ContextUI::AnyPanelOpen() && highlighting);
    Show(widget.Container, !hidden);
    const bool near = PlayerController::IsNearby(widget.GetAttached(), 1.0f);
    Show(active, near);
    Show(idle, !near);
}

// Resolves the handle at the moment of the call, because a payment callback may arrive after the
// egg has been destroyed. In that case nothing happens.
void Hatch(const engine::Ref<DroppedEggController>& egg) {
    if (DroppedEggController* alive = egg.Get()) alive->OnHatch();
}

} // namespace

void EggContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    // Setup runs again each time the widget is reused. Without this flag every reuse would add the
    // handlers once more, and a single click would then act several times.
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        if (HatchButton) HatchButton->onClick.Add(this, &EggContextUI::OnFree);
        if (RVHatchButton) RVHatchButton->onClick.Add(this, &EggContextUI::OnVideo);
        if (HCHatchButton) HCHatchButton->onClick.Add(this, &EggContextUI::OnGems);
    }
    DroppedEggController* egg = attachedObject ? attachedObject->GetComponent<DroppedEggController>() : nullptr;
    eggController = engine::Ref<DroppedEggController>(egg);
    dinoData = egg ? DataLoader::Instance().GetDinoData(egg->DinoId) : nullptr;
    // Without an egg the method is None, so all three buttons are hidden. Otherwise at most one of
    // them shows.
    const PurchaseMethod method = egg ? egg->PurchaseMethod : PurchaseMethod::None;
    Show(HatchButton, method == PurchaseMethod::Free);
    Show(RVHatchButton, method == PurchaseMethod::RV);
    Show(HCHatchButton, method == PurchaseMethod::HC);
    if (dinoData != nullptr) {
        SetText(DinoName, DataLoader::Instance().GetLocalized(dinoData->name()));
        const RarityInfo& info = GameConfig::Current().GetRarityInfo(dinoData->rarity);
        if (RarityHeader) RarityHeader->SetColor(info.BackingColor);
        if (RarityBacking) RarityBacking->SetColor(info.BackingColor);
        SetText(HCCost, std::to_string(info.HCEggCost));
        SetText(DinoRarity, GameUtils::GetRarityText(dinoData->rarity));
    }
    RenderPortrait(portrait_, DinoRender.Get(), dinoData);
    // Assigned after RenderPortrait, which remakes the texture on each Setup; the image would
    // otherwise keep pointing at the earlier one.
    if (DinoRender) DinoRender->texture = portrait_.texture();
    if (egg) ShowAmountAndProgress(*egg, AmountLabel, ProgressBar, ProgressLabel);
}

void EggContextUI::UpdateContextUI() {
    UpdateEggContainers(*this, ActiveContainer, IdleContainer);
    ContextUI::UpdateContextUI();
}

// Hatches directly, with no pay_to_act step in between.
void EggContextUI::OnFree() {
    AdsUtils::ConsumeVIPFreeRV(DroppedEggController::kVIPGroup);
    Hatch(eggController);
}

void EggContextUI::OnVideo() {
    // The callback captures this copy rather than the widget. If the widget is pooled and set up
    // for another egg before the video ends, the egg that was clicked is still the one that
    // hatches.
    engine::Ref<DroppedEggController> egg = eggController;
    pay_to_act::Video("egg_hatch", [egg] { Hatch(egg); });
}

void EggContextUI::OnGems() {
    engine::Ref<DroppedEggController> egg = eggController;
    if (!egg || egg->IsHatched()) return; // nothing to charge for
    pay_to_act::Gems(EggCost(dinoData), "EggHatch", [egg] { Hatch(egg); });
}

void EggCloneContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                              const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        if (HCHatchButton) HCHatchButton->onClick.Add(this, &EggCloneContextUI::OnGems);
    }
    DroppedEggController* egg = attachedObject ? attachedObject->GetComponent<DroppedEggController>() : nullptr;
    eggController = engine::Ref<DroppedEggController>(egg);
    dinoData = egg ? DataLoader::Instance().GetDinoData(egg->DinoId) : nullptr;
    if (dinoData != nullptr) {
        SetText(DinoName, DataLoader::Instance().GetLocalized(dinoData->name()));
        SetText(HCCost, std::to_string(EggCost(dinoData)));
    }
    // The portrait is rendered once, taking its format from the first image, and every image in
    // the list then shares that one texture.
    RenderPortrait(portrait_, DinoRenders.empty() ? nullptr : DinoRenders.front().Get(), dinoData);
    for (const auto& image : DinoRenders)
        if (image) image->texture = portrait_.texture();
    if (egg) ShowAmountAndProgress(*egg, AmountLabel, ProgressBar, ProgressLabel);
}

void EggCloneContextUI::UpdateContextUI() {
    UpdateEggContainers(*this, ActiveContainer, IdleContainer);
    ContextUI::UpdateContextUI();
}

void EggCloneContextUI::OnGems() {
    engine::Ref<DroppedEggController> egg = eggController;
    if (!egg || egg->IsHatched()) return;
    pay_to_act::Gems(EggCost(dinoData), "EggHatch", [egg] { Hatch(egg); });
}

void EggNestContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                             const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    // The member has the same name as its class, so the type has to be written with its namespace
    // here and in the methods below.
    EggNestController = attachedObject ? attachedObject->GetComponent<game::EggNestController>() : nullptr;
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        if (HCButton) HCButton->onClick.Add(this, &EggNestContextUI::OnGems);
        if (RVButton) RVButton->onClick.Add(this, &EggNestContextUI::OnVideo);
    }
    const StoreData* row = EggNestController ? EggNestController->StoreData() : nullptr;
    SetText(HCCost, std::to_string(row ? row->hcPrice : 0));
    // Hidden until the first frame decides; turning on refreshes the rarities.
    Show(Container, false);
}

void EggNestContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // Checked again after UpdateVisible, before any member handle is used.
    if (!IsAlive()) return;
    game::EggNestController* nest = EggNestController.Get();
    const bool shown = nest != nullptr && nest->IsPlayerNearby() && !WorldAnimating() && !AnyPanelOpen();
    engine::GameObject* container = read.Of(Container);
    // Leaves when nothing changes, so Refresh runs only when the container goes from hidden to
    // shown. The icons, rarity text and button choice then stay as they are until it is next
    // shown.
    if (container == nullptr || container->activeSelf() == shown) return;
    container->SetActive(shown);
    if (shown) Refresh();
}

// Destroys the icons of the last build, skipping those already gone, then resets the result so
// that no handles to them remain.
void EggNestContextUI::ClearIcons() {
    for (auto& [icon, id] : RewardControllerResults.SpawnRewardComponents)
        if (icon) engine::Destroy(icon.Get());
    RewardControllerResults = {};
}

void EggNestContextUI::Refresh() {
    // Done before the row is looked up, so a nest without store data ends up with no icons rather
    // than old ones.
    ClearIcons();
    game::EggNestController* nest = EggNestController.Get();
    const StoreData* row = nest ? nest->StoreData() : nullptr;
    if (row == nullptr) return;
    if (RewardController)
        RewardControllerResults = RewardController->BuildRewardList(row->rarityDrop, RewardParent.Get(), false, {}, {});
    std::vector<Rarity> rarities;
    // Drop ids that do not parse as a rarity are left out of the text, though the whole drop list
    // still goes to the icon builder above.
    for (const RewardMap& drop : row->rarityDrop)
        if (std::optional<Rarity> rarity = ParseEnum<Rarity>(drop.id)) rarities.push_back(*rarity);
    SetText(RarityText, GameUtils::GetRarityText(rarities));
    // Exactly one button shows. A nest with IsRV set offers the video, unless the player's VIP
    // no-ads is active, which switches it to gems. The nest cannot be null here, since a row was
    // found through it.
    const bool gems = AdsUtils::IsVIPNoAdsActive() || !nest->IsRV;
    Show(HCButton, gems);
    Show(RVButton, !gems);
}

void EggNestContextUI::OnGems() {
    engine::Ref<game::EggNestController> nest = EggNestController;
    // Charge only while the nest can still grant what it is paid for.
    if (!nest || !nest->CanReward() || nest->StoreData() == nullptr) return;
    pay_to_act::Gems(nest->StoreData()->hcPrice, kAnalyticsName, [nest] {
        if (nest) nest->Reward();
    });
}

void EggNestContextUI::OnVideo() {
    engine::Ref<game::EggNestController> nest = EggNestController;
    // Unlike the gem path, no store row is needed, because no price is read.
    if (!nest || !nest->CanReward()) return;
    pay_to_act::Video(kVideoPlacement, [nest] {
        if (nest) nest->Reward();
    });
}

void IAPDinoContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                             const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        if (PurchaseButton) PurchaseButton->onClick.Add(this, &IAPDinoContextUI::OnPurchase);
    }
    IAPDinoController* stand = attachedObject ? attachedObject->GetComponent<IAPDinoController>() : nullptr;
    dinoController = engine::Ref<IAPDinoController>(stand);
    if (stand == nullptr) return;
    // Shown one higher than stored: an UnlockAtLevel of 4 reads "5".
    SetText(LockedLevelText, std::to_string(stand->UnlockAtLevel + 1));
    if (const DinoData* data = DataLoader::Instance().GetDinoData(stand->DinoId)) {
        if (BackgroundColor) BackgroundColor->SetColor(GameConfig::Current().GetRarityInfo(data->rarity).BackingColor);
        SetText(RarityText, std::string(EnumName(data->rarity)));
        SetText(NameText, DataLoader::Instance().GetLocalized(data->name()));
    }
}

void IAPDinoContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    IAPDinoController* stand = dinoController.Get();
    if (stand == nullptr) return;
    // Stays hidden until purchasing is initialised, so the price below is not requested before
    // then.
    const bool shown = !HighlightAnimating() && IAPManager::IAPInitialized();
    SetShown(read.Of(Container), shown);
    if (!shown) return;
    const bool unlocked = stand->IsUnlocked();
    // Maximised only while the player is inside an unlocked stand. Standing inside a locked one
    // still counts as idle.
    const bool idle = !(stand->IsPlayerInside() && unlocked);
    // Must be worked out before the Show calls below, which change the flag it reads. It is true
    // only in the frame where the maximised part opens, so the price text is fetched once per
    // opening instead of every frame.
    const bool maximise = !idle && MaximisedContainer && !MaximisedContainer->activeSelf();
    Show(IdleContainer, idle);
    Show(MaximisedContainer, !idle);
    if (maximise) SetText(PriceText, IAPManager::GetLocalizedPriceText(stand->IAPPackId));
    // With the player outside, an unlocked stand turns the unlocked part on and the locked part
    // off; a locked stand does the reverse.
    Show(IdleUnlockedContainer, idle && unlocked);
    Show(IdleLockedContainer, !(idle && unlocked));
}

void IAPDinoContextUI::OnPurchase() {
    if (IAPDinoController* stand = dinoController.Get()) stand->TryPurchase();
}

// Lists the fields by name for the component registration. What Setup fills in at run time, such
// as eggController, dinoData and the portrait, is not listed.
STONECLAW_COMPONENT_BASE(EggContextUI, ContextUI, FIELD(DinoName), FIELD(DinoRarity), FIELD(HCCost),
                         FIELD(ProgressLabel), FIELD(AmountLabel), FIELD(RarityHeader), FIELD(RarityBacking),
                         FIELD(DinoRender), FIELD(ProgressBar), FIELD(HatchButton), FIELD(RVHatchButton),
                         FIELD(HCHatchButton), FIELD(ActiveContainer), FIELD(IdleContainer));
STONECLAW_COMPONENT_BASE(EggCloneContextUI, ContextUI, FIELD(DinoName), FIELD(HCCost), FIELD(ProgressLabel),
                         FIELD(AmountLabel), FIELD(DinoRenders), FIELD(ProgressBar), FIELD(HCHatchButton),
                         FIELD(ActiveContainer), FIELD(IdleContainer));
// RewardControllerResults and EggNestController are left out, as Refresh and Setup assign them.
STONECLAW_COMPONENT_BASE(EggNestContextUI, ContextUI, FIELD(RewardParent), FIELD(RarityText), FIELD(HCCost),
                         FIELD(HCButton), FIELD(RVButton), FIELD(RewardController));
STONECLAW_COMPONENT_BASE(IAPDinoContextUI, ContextUI, FIELD(IdleContainer), FIELD(IdleLockedContainer),
                         FIELD(IdleUnlockedContainer), FIELD(MaximisedContainer), FIELD(LockedLevelText),
                         FIELD(RarityText), FIELD(NameText), FIELD(PriceText), FIELD(PurchaseButton),
                         FIELD(BackgroundColor));

} // namespace game
