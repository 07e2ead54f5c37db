/*
 * Fills and refreshes two expedition widgets, the map pin and the camp bot, both tinted by the
 * rarity of the hunted dinosaur. Each Setup looks up its controller on the attached object and
 * binds its button once, so a reused widget does not react twice to a click. The pin is then left
 * to its base class, while the bot's UpdateContextUI switches between idle and large looks as the
 * player enters or leaves and runs the countdown. The bot also owns a reward build, cleared on a
 * new Setup, on Cleanup and on destruction.
 */
#include "ui/widgets/ExpeditionContextUIs.h"

#include <algorithm>
#include <cstdio>

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Shown.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Clock.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionPinController.h"
#include "screens/expedition/ExpeditionScreens.h"

namespace game {

// Wraps the text in a rich text colour tag, ignoring alpha. Channels are clamped and rounded to
// the nearest byte: 0.5 gives 127.5, plus 0.5 is 128, written as 80, so (1, 0.5, 0) becomes
// FF8000. The six digits and the terminator take 7 of the 8 chars.
std::string ColoredText(const Color& color, const std::string& text) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return std::string("<color=#") + hex + ">" + text + "</color>";
}

// ---- map pin ----

void ExpeditionPinHuntContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                       const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    ExpeditionPinController = engine::Ref<game::ExpeditionPinController>(
        attachedObject != nullptr ? attachedObject->GetComponent<game::ExpeditionPinController>() : nullptr);
    // bound_ is set only when there is a button to bind, so a widget without one simply tries
    // again at its next Setup.
    if (!bound_ && FocusButton) {
        FocusButton->onClick.Add(this, &ExpeditionPinHuntContextUI::OnFocus);
        bound_ = true;
    }
    const auto config = StaticScriptable<GameConfig>::Instance();
    if (config == nullptr || !ExpeditionPinController) return;
    // Data is read without a test, so the pin must have been given its data before its widget is
    // set up.
    const Color color = config->GetRarityInfo(ExpeditionPinController->Data->TargetRarity).BackingColor;
    for (auto& image : PinImage)
        if (image) image->SetColor(color);
}

void ExpeditionPinHuntContextUI::OnFocus() {
    ExpeditionController* controller = ExpeditionController::Instance();
    if (controller != nullptr && ExpeditionPinController)
        controller->OnSelectPin(ExpeditionPinController.Get());
}

// ---- camp bot ----

void ExpeditionBotContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                   const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    ExpeditionBotStatController = engine::Ref<game::ExpeditionBotStatController>(
        attachedObject != nullptr ? attachedObject->GetComponent<game::ExpeditionBotStatController>()
                                  : nullptr);
    SetShown(IdleContainer, true);
    SetShown(MaximisedContainer, false);
    if (!bound_ && ShowButton) {
        ShowButton->onClick.Add(this, &ExpeditionBotContextUI::OnShowButton);
        bound_ = true;
    }
    // Done ahead of the early return below, so a widget reused for a bot without pin data does not
    // keep the previous target's icon.
    ClearRewardBuild(objective_);
    if (!ExpeditionBotStatController || !ExpeditionBotStatController->ExpeditionPinData()) return;
    const ExpeditionPinData& pin = *ExpeditionBotStatController->ExpeditionPinData();
    if (RewardController) {
        RewardTable table;
        // The objective is drawn as a reward list with a single entry, one of the target dinosaur.
        // It is built before the dinosaur's data is looked up and so does not depend on it.
        table[pin.TargetDinoId] = 1;
        RewardPayload payload;
        payload.minimised = true;
        objective_ = RewardController->BuildRewardList(table, MainObjectiveParent.Get(), true, {}, payload);
    }
    const DinoData* dino = DataLoader::Instance().GetDinoData(pin.TargetDinoId);
    const auto config = StaticScriptable<GameConfig>::Instance();
    if (dino == nullptr || config == nullptr) return;
    const Color color = config->GetRarityInfo(dino->rarity).BackingColor;
    if (DinoName) DinoName->SetText(ColoredText(color, DataLoader::Instance().GetLocalized(dino->name())));
    if (RarityColorPin) RarityColorPin->SetColor(color);
    if (TitleText)
        TitleText->SetText(DataLoader::Instance().GetLocalized(
            "UI.Label.RarityHunt", MakeLocArgs(std::string(EnumName(dino->rarity)))));
}

void ExpeditionBotContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    if (!IsAlive() || !IsAttached()) return;
    // Unlike the herd widget, this one hides for any running highlight, blocked or not.
    const bool show = !HighlightAnimating() && !CircleAnimating();
    SetShown(Container, show);
    if (!show || !ExpeditionBotStatController) return;
    const bool inside = ExpeditionBotStatController->IsPlayerInside();
    // Both containers change together and only when the player crosses the boundary. Without a
    // large container the idle one stays on.
    if (MaximisedContainer && MaximisedContainer->activeSelf() != inside) {
        SetShown(MaximisedContainer, inside);
        SetShown(IdleContainer, !inside);
    }
    // The countdown is worked out only while the player is inside, where the large look is the one
    // on show.
    if (inside && Timer && ExpeditionBotStatController->ExpeditionPinData()) {
        const double left =
            (ExpeditionBotStatController->ExpeditionPinData()->ExpirationDate - engine::Clock::Now())
                .TotalSeconds();
        // The cast drops the fraction, so 59.9 seconds left shows as 59, and an expired pin at -3
        // is held at 0.
        Timer->SetText(ConversionUtils::ToDynamicTimer(std::max(static_cast<int>(left), 0)));
    }
}

void ExpeditionBotContextUI::Cleanup() {
    ClearRewardBuild(objective_);
    ContextUI::Cleanup();
}

// Covers a widget destroyed without a Cleanup before it, whose icons would otherwise stay recorded
// in objective_.
void ExpeditionBotContextUI::OnDestroy() {
    ClearRewardBuild(objective_);
}

void ExpeditionBotContextUI::OnShowButton() {
    // Pin data is looked up again at the click, since the bot may have none even though the button
    // is bound.
    if (!ExpeditionBotStatController || !ExpeditionBotStatController->ExpeditionPinData()) return;
    if (ExpeditionPanelController* panel = ExpeditionPanelController::Instance())
        panel->Display(ExpeditionBotStatController->ExpeditionPinData());
}

STONECLAW_COMPONENT_BASE(ExpeditionPinHuntContextUI, OutOfViewContextUI, FIELD(PinImage), FIELD(FocusButton));
STONECLAW_COMPONENT_BASE(ExpeditionBotContextUI, ContextUI, FIELD(IdleContainer), FIELD(MaximisedContainer),
                         FIELD(ShowButton), FIELD(TitleText), FIELD(DinoName), FIELD(Timer),
                         FIELD(RarityColorPin), FIELD(MainObjectiveParent), FIELD(RewardController));

} // namespace game
