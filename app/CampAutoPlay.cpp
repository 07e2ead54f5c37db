#include "app/CampAutoPlay.h"

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "screens/review/ReviewPopup.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoPanelController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/DinoContextUIs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "app/Covers.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "ui/hud/IdlePlayHUD.h"
#include "world/player/PlayerIdleController.h"
#include "app/GameSession.h"
#include "app/Steering.h"
#include "camp/buildings/BuildingBlockController.h"
#include "camp/buildings/BuildingController.h"
#include "camp/buildings/GenericResourceBuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "camp/tribe/TribeController.h"
#include "core/data/EnumNames.h"
#include "core/scene/SceneCache.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Find.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/RectTransform.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "world/land/CircleLandController.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/results/ReviveOverlayController.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/noads/NoAdsScreens.h"
#include "screens/offers/BattlePassScreens.h"
#include "screens/offers/DailyDevScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/BuildingInfoContextUI.h"
#include "world/stack/StackBox.h"
#include "world/camera/CameraHighlightController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// The middle of the screen, where a tap moves a dialogue on.
const engine::Vector2 kScreenMiddle(540, 960);
// A person's pace with the screen: seconds between two taps.
constexpr double kTapGap = 0.3;
// How close the player goes to a harvestable (inside its harvest radius) and into a box.
constexpr float kHarvestReach = 1.5f;
constexpr float kBoxReach = 0.5f;
// Seconds after which a walk, a harvest or a delivery that makes no progress is given up.
constexpr double kWalkLimit = 30.0;
constexpr double kHarvestLimit = 20.0;
// A hunt that clears nothing in this long gives the player back to the orders.
constexpr double kHuntLimit = 60.0;
// A growth (its timer included) taken on through the dinosaur panel ends in this long.
constexpr double kGrowLimit = 300.0;
constexpr double kDeliveryStall = 3.0;
// Seconds the player leaves a harvestable it could not get to.
constexpr double kGiveUpFor = 120.0;
// Seconds the produce of the last hits takes to land on the pile.
constexpr double kProduceSettle = 1.5;
// Seconds between two looks round for other work while a construction runs.
constexpr double kLookRoundGap = 2.0;
// A construction this close to its end is waited out by the box.
constexpr float kStayForSeconds = 15.0f;

game::PlayerController* Player() { return game::PlayerController::Instance(); }

int32_t Held(const std::string& item) { return game::InventoryController::Instance().GetAmount(item); }

std::string Coordinates(engine::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f, %.1f", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

/// "lumber_hut" -> "the lumber hut".
std::string BuildingName(const game::BuildingController& b) {
    std::string name = b.Id;
    std::replace(name.begin(), name.end(), '_', ' ');
    return "the " + name;
}

/// "Tree (Clone) 3" -> "tree": what a player would call the thing.
std::string HarvestableName(const game::HarvestableController& h) {
    std::string name = h.gameObject()->name();
    size_t cut = name.find_first_of(" (_0123456789");
    if (cut != std::string::npos && cut > 0) name.resize(cut);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.empty() ? h.Id : name;
}

template <class T> bool Shown(const engine::Ref<T>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

/// The order lines' delivered and wanted totals.
std::pair<int32_t, int32_t> OrderProgress(const game::BuildingController& b) {
    int32_t have = 0, need = 0;
    if (b.CachedCurrentOrder) {
        for (const game::Order& line : *b.CachedCurrentOrder) {
            have += line.currentAmount;
            need += line.targetAmount;
        }
    }
    return {have, need};
}

bool BoxUsable(const game::BuildingController& b) {
    return b.OrderBox && b.OrderBox->gameObject()->activeInHierarchy();
}

/// A building whose order takes items now. The altar, the exchange and the tribe buildings
/// are side trades of any resources, off the camp's road.
bool TakesOrder(const game::BuildingController& b) {
    if (dynamic_cast<const game::GenericResourceBuildingController*>(&b) != nullptr) return false;
    return BoxUsable(b) && b.IsBuildingUnlocked() && b.CanInteract() && !b.isMaxLevel && !b.isUpgradeOngoing() &&
           !b.IsHighlight && !b.IsOrderFull();
}

/// The buildings, lowest level first (the scene's order among equals): the camp's road.
std::vector<game::BuildingController*> Buildings() {
    std::vector<game::BuildingController*> all = engine::FindObjectsOfType<game::BuildingController>();
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->level < b->level; });
    return all;
}

game::BuildingInfoContextUI* Widget(const game::BuildingController& b) {
    if (!b.OrderBox) return nullptr;
    auto* attacher = b.OrderBox->GetComponent<game::ContextUIAttacher>();
    return attacher ? dynamic_cast<game::BuildingInfoContextUI*>(attacher->contextUI()) : nullptr;
}

/// The item an open harvest task on the list asks for ("" for any), or none.
/// An active stack box holding some of the item, nearest the player first; null when none.
game::StackBox* BoxHolding(const std::string& item) {
    game::StackBox* best = nullptr;
    float bestDistance = 0.0f;
    for (game::StackBox* box : engine::FindObjectsOfType<game::StackBox>()) {
        if (box->CurrentStack() <= 0 || !box->gameObject()->activeInHierarchy()) continue;
        auto it = box->collectedHarvestProduce->find(item);
        if (it == box->collectedHarvestProduce->end() || it->second <= 0) continue;
        const float distance = (box->transform()->position() - PlayerPosition()).sqrMagnitude();
        if (best == nullptr || distance < bestDistance) {
            best = box;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::string> HarvestTaskItem() {
    if (!game::TaskController::HasInstance()) return std::nullopt;
    const game::TaskController& tasks = game::TaskController::Instance();
    const auto& list = *tasks.OngoingTasks;
    for (size_t i = 0; i < list.size() && static_cast<int32_t>(i) < tasks.SimultaneousTasksCache(); ++i) {
        if (list[i].Type == game::TaskType::Harvest && !list[i].IsCollectable())
            return list[i].Parameter ? *list[i].Parameter : std::string();
    }
    return std::nullopt;
}

} // namespace

bool CampAutoPlay::TakesTaps() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events != nullptr && events->isActiveAndEnabled();
}

bool CampAutoPlay::OnTop(const engine::GameObject* element) {
    const engine::RectTransform* rect = engine::RectTransform::Of(const_cast<engine::GameObject*>(element));
    if (rect == nullptr) return false;
    // A hit test brings the canvas's size up to date first: until one runs after the
    // screen changed, an element's screen centre reads from the old size.
    (void)engine::UI::ElementAt(engine::Vector2(1.0f, 1.0f));
    for (const engine::GameObject* top = engine::UI::ElementAt(engine::UI::ScreenCenterOf(rect)); top != nullptr;
         top = top->transform()->parent() ? top->transform()->parent()->gameObject() : nullptr)
        if (top == element) return true;
    return false;
}

double CampAutoPlay::Now() const { return engine::Time::unscaledTime(); }

void CampAutoPlay::Enter(Step step) {
    step_ = step;
    stepStart_ = Now();
    toldWait_ = false;
}

void CampAutoPlay::Say(const std::string& line) {
    lastSaid_ = line;
    out_ << "player: " << line << '\n';
}

void CampAutoPlay::SayOnce(const std::string& line) {
    if (line != lastSaid_) Say(line);
}

void CampAutoPlay::LiftFinger() { finger_.Lift(); }

void CampAutoPlay::BeforeFrame() {
    if (WatchAdverts()) {
        LiftFinger();  // an advert has the screen: the finger goes down again after it
        return;
    }
    if (engine::InputInjector::Busy()) return;  // a tap is still playing out
    if (AnswerScreens()) return;
    if (step_ == Step::Grow) {
        TickGrowth();  // the list and the dinosaur panel are its own
        return;
    }
    if (game::SceneCache::Instance().IsAnyPanelOpen()) {
        LiftFinger();  // a panel the player has no business with covers the camp
        return;
    }
    if ((step_ == Step::Decide || step_ == Step::Wait || step_ == Step::Idle) && CollectTask()) return;
    game::PlayerController* player = Player();
    if (player == nullptr || player->DisableControl) {
        LiftFinger();  // a cinematic or a cover has the screen
        return;
    }
    switch (step_) {
    case Step::Decide: Decide(); break;
    case Step::Walk: TickWalk(); break;
    case Step::Harvest: TickHarvest(); break;
    case Step::Deliver: TickDeliver(); break;
    case Step::Construct: TickConstruct(); break;
    case Step::Wait:
        if (Now() >= waitUntil_) Enter(Step::Decide);
        break;
    case Step::Hunt: TickHunt(); break;
    case Step::Hatch: TickHatch(); break;
    case Step::Tribe: TickTribe(); break;
    case Step::Grow: TickGrowth(); break;
    case Step::Idle: TickIdle(); break;
    case Step::Chest: TickChest(); break;
    case Step::Boss: TickBoss(); break;
    case Step::Invasion: TickInvasion(); break;
    case Step::Arena: TickArena(); break;
    }
}

bool CampAutoPlay::AnswerScreens() {
    const PanelStamps stamps = PanelStamps::Take();
    if (screensQuiet_.Holds(stamps)) {
        // As the quiet pass would read them, in its order (the overlays before the revive).
        const game::DialogPanelController* dialog = game::DialogPanelController::Instance();
        const bool dialogueShows = dialog && dialog->IsActive();
        if (!dialogueShows) {
            const game::PlayerController* player = Player();
            if (player == nullptr || player->IsAlive()) return false;
        }
    }
    screensQuiet_ = {};
    if (AnswerLeaveQuestion()) return true;
    if (AnswerDialogs()) return true;  // drawn over everything else
    if (AnswerOverlays()) return true;
    if (PlayArenaMatch()) return true;
    if (AnswerRevive()) return true;
    if (AnswerPerkOffer()) return true;
    if (AnswerChestGames()) return true;
    if (AnswerTribePanel()) return true;
    if (PlayBossFight()) return true;
    if (AnswerBossPanel()) return true;
    if (AnswerArenaPanels()) return true;
    // A pass that answered nothing leaves no match, no fight and no leave question of its
    // own under way (only this chain starts them), so the next pass would read the same.
    if (matchStart_ < 0 && fightStart_ < 0 && !leaving_) screensQuiet_.Keep(stamps);
    return false;
}

bool CampAutoPlay::AnswerPerkOffer() {
    game::PerkOfferPanel* offer = game::PerkOfferPanel::Instance();
    if (offer == nullptr || !offer->IsOpen()) return false;
    LiftFinger();
    if (Now() < nextTap_ || !Shown(offer->CloseButton)) return true;
    if (!engine::UI::TapElement(engine::UI::PathOf(offer->CloseButton->gameObject()))) return true;
    Say("closes the perk offer");
    nextTap_ = Now() + kTapGap;
    Enter(Step::Decide);
    return true;
}

bool CampAutoPlay::AnswerRevive() {
    game::ReviveOverlayController* revive = game::ReviveOverlayController::Instance();
    if (revive == nullptr || !revive->IsOpen()) {
        game::PlayerController* player = Player();
        if (player != nullptr && !player->IsAlive()) {
            LiftFinger();  // the overlay comes a few seconds after the death
            return true;
        }
        return false;
    }
    LiftFinger();
    if (Now() < nextTap_) return true;
    const bool gems = Held("hc_item") >= game::GameConfig::Current().HCReviveCost;
    engine::Ref<engine::Button> choice;
    std::string what;
    if (Shown(revive->FreeRevive)) {
        choice = revive->FreeRevive;
        what = "the free revive";
    } else if (Shown(revive->RVRevive)) {
        choice = revive->RVRevive;
        what = "the video revive";
    } else if (Shown(revive->HCRevive) && gems) {
        choice = revive->HCRevive;
        what = "the gem revive";
    } else if (Shown(revive->ReturnToCamp)) {
        choice = revive->ReturnToCamp;
        what = "give up";
    }
    if (!choice || !engine::UI::TapElement(engine::UI::PathOf(choice->gameObject()))) return true;
    Say("taps " + what + " on the revive overlay");
    nextTap_ = Now() + kTapGap;
    herd_ = {};
    Enter(Step::Decide);
    return true;
}

namespace {
// A shown task that kills move on: any kill, or the kills of one kind (its parameter).
std::optional<std::optional<std::string>> HuntTask() {
    if (!game::TaskController::HasInstance()) return std::nullopt;
    game::TaskController& tasks = game::TaskController::Instance();
    for (int32_t i = 0; i < tasks.SimultaneousTasksCache() && static_cast<size_t>(i) < tasks.OngoingTasks->size(); ++i) {
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(i)];
        if (task.IsCollectable()) continue;
        if (task.Type == game::TaskType::HuntAny) return std::optional<std::string>{};
        if (task.Type == game::TaskType::Hunt) return task.Parameter;
    }
    return std::nullopt;
}

// A shown growth task, not yet done.
bool GrowTask() {
    if (!game::TaskController::HasInstance()) return false;
    game::TaskController& tasks = game::TaskController::Instance();
    for (int32_t i = 0; i < tasks.SimultaneousTasksCache() && static_cast<size_t>(i) < tasks.OngoingTasks->size(); ++i) {
        const game::OngoingTaskData& task = (*tasks.OngoingTasks)[static_cast<size_t>(i)];
        if (task.Type == game::TaskType::GrowDino && !task.IsCollectable()) return true;
    }
    return false;
}

// An owned dinosaur below its last stage whose growth runs, or that holds the eggs to start
// it: a running one first. Empty when none.
std::string GrowableDino() {
    std::string ready;
    for (const auto& [id, dino] : game::DinoInventoryController::Instance().GetAllDinos()) {
        if (!dino || dino->IsMaxStage() || dino->Data() == nullptr) continue;
        if (dino->IsGrowingStarted()) return id;
        const game::DinoStageData* stage = dino->Data()->GetStage(dino->stage);
        if (ready.empty() && stage != nullptr && dino->stacks >= stage->stackCost) ready = id;
    }
    return ready;
}

// The growth task waits for eggs: no owned dinosaur can grow.
bool GrowTaskWantsEggs() { return GrowTask() && GrowableDino().empty(); }

// The herd's eggs would give stacks: it drops eggs of a kind that still takes them.
bool DropsWantedEggs(const game::EnemyGroupController& herd) {
    const game::EnemyGroupEggDropper* dropper = herd.GetEggDropper();
    if (dropper == nullptr || dropper->DropCount < 1) return false;
    game::DinoDataInstance* owned = game::DinoInventoryController::Instance().Get(dropper->DropId);
    return owned == nullptr || (!owned->IsMaxStage() && owned->IsAllowedToDrop());
}

game::NPCEnemyController* NearestLiving(const game::EnemyGroupController& herd, engine::Vector3 from) {
    game::NPCEnemyController* best = nullptr;
    float bestDistance = 0;
    for (const auto& member : herd.NPCEnemyControllers) {
        if (!member || !member->gameObject()->activeInHierarchy()) continue;
        const game::HPController* hp = member->GetHPController();
        if (hp == nullptr || hp->IsDead()) continue;
        const float d = (member->transform()->position() - from).sqrMagnitude();
        if (best == nullptr || d < bestDistance) {
            best = member.Get();
            bestDistance = d;
        }
    }
    return best;
}
} // namespace

game::EnemyGroupController* CampAutoPlay::FindHerd(bool* forEggs) const {
    const auto task = HuntTask();
    // Eggs for a growth task come from a herd that drops them.
    const bool eggs = !task && GrowTaskWantsEggs();
    if (forEggs != nullptr) *forEggs = eggs;
    if (!task && !eggs) return nullptr;
    game::PlayerController* player = Player();
    if (player == nullptr || !player->IsAlive()) return nullptr;
    game::EnemyGroupController* chosen = nullptr;
    float best = 0;
    for (game::EnemyGroupController* herd : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        if (herd->IsLocked() || herd->allKilled || !herd->HasStarted()) continue;
        if (eggs) {
            if (!DropsWantedEggs(*herd)) continue;
        } else if (task->has_value()) {
            const game::EnemyGroupEggDropper* dropper = herd->GetEggDropper();
            if (dropper == nullptr || dropper->DropId != **task) continue;
        }
        if (NearestLiving(*herd, PlayerPosition()) == nullptr) continue;
        const float d = (herd->transform()->position() - PlayerPosition()).sqrMagnitude();
        if (chosen == nullptr || d < best) {
            chosen = herd;
            best = d;
        }
    }
    return chosen;
}

bool CampAutoPlay::StartHunt() {
    bool forEggs = false;
    game::EnemyGroupController* chosen = FindHerd(&forEggs);
    if (chosen == nullptr) return false;
    herd_ = engine::Ref<game::EnemyGroupController>(chosen);
    const engine::Transform* parent = chosen->transform()->parent();
    Say("hunts the herd " + (parent != nullptr ? parent->gameObject()->name() : chosen->gameObject()->name()) +
        " at " + Coordinates(chosen->transform()->position()) + (forEggs ? " for its eggs" : " for the tasks"));
    eggHunt_ = forEggs;
    Enter(Step::Hunt);
    return true;
}

void CampAutoPlay::TickHunt() {
    game::NPCEnemyController* prey = herd_ ? NearestLiving(*herd_, PlayerPosition()) : nullptr;
    const bool wanted = eggHunt_ ? GrowTaskWantsEggs() : HuntTask().has_value();
    if (prey == nullptr || !wanted || SinceStep() > kHuntLimit) {
        LiftFinger();
        if (herd_ && herd_->allKilled) Say("clears the herd");
        herd_ = {};
        Enter(Step::Decide);
        return;
    }
    // The rider bites whatever is in reach: walking into the nearest member is the hunt.
    finger_.Aim(prey->transform()->position());
}

bool CampAutoPlay::AnswerDialogs() {
    const std::vector<ShownDialog> dialogs = ShownDialogs();
    if (dialogs.empty()) return false;
    LiftFinger();  // the dialog takes every touch from the camp
    if (Now() < nextTap_) return true;
    const ShownDialog& top = dialogs.back();
    if (!Shown(top.acknowledge)) {
        // A question is the player's to decide; this player only reads messages.
        SayOnce("waits: the dialog " + top.name + (top.title.empty() ? "" : " \"" + top.title + "\"") +
                " asks something it does not answer");
        return true;
    }
    if (!engine::UI::TapElement(engine::UI::PathOf(top.acknowledge->gameObject()))) return true;
    const engine::Text* label = top.acknowledge->gameObject()->GetComponentInChildren<engine::Text>();
    std::string line = "taps " + (label != nullptr && !label->text().empty() ? label->text() : top.name) + " on";
    line += top.title.empty() ? " the message" : " the message \"" + top.title + "\"";
    if (!top.text.empty()) line += ": " + top.text;
    Say(line);
    nextTap_ = Now() + kTapGap;
    Enter(Step::Decide);
    return true;
}

bool CampAutoPlay::CloseOffers(bool& anyOpen) {
    engine::Button* close = nullptr;
    auto check = [&close, &anyOpen](auto* panel) {
        if (close != nullptr || panel == nullptr || !panel->IsOpen()) return;
        anyOpen = true;
        if (Shown(panel->CloseButton)) close = panel->CloseButton.Get();
    };
    check(game::NoAdsPanelController::Instance());
    check(game::VIPNoAdsPanelController::Instance());
    check(game::UpgradeVIPNoAdsPanelController::Instance());
    check(game::VIPNoAdsStagePopup::Instance());
    // The special offers (starter pack, battle pass, towers) and the daily ladder: the
    // default run buys nothing and watches no video for them.
    check(game::BattlePassPremiumPanel::Instance());
    check(game::DailyDevPanelController::Instance());
    if (game::SpecialOffersController* offers = game::SpecialOffersController::Instance()) {
        const auto& entries = offers->SpecialOfferPanels;
        offerPanels_.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            if (!entry.Alive()) continue;
            // A live object's key names it alone: the same key and pointer are the same screen.
            OfferPanelSeen& seen = offerPanels_[i];
            if (seen.object != entry.object.Key() || seen.panel != entry.panel)
                seen = {entry.object.Key(), entry.panel, dynamic_cast<game::SpecialOfferPanel*>(entry.panel)};
            check(seen.screen);
        }
    }
    const bool offer = close != nullptr;
    check(game::ReviewPopup::Instance()); // the default run rates nothing either
    if (close == nullptr) return false;
    LiftFinger();
    if (Now() < nextTap_) return true;
    if (!engine::UI::TapElement(engine::UI::PathOf(close->gameObject()))) return true;
    Say(offer ? "taps Close on the offer" : "taps Close on the review prompt");
    nextTap_ = Now() + kTapGap;
    Enter(Step::Decide);
    return true;
}

CampAutoPlay::PanelStamps CampAutoPlay::PanelStamps::Take() {
    // The offer panels' count is shared by every controller: a change of the cached one moves
    // the manager epoch or the handle epoch, a change of its list moves the count.
    return {engine::detail::GetWorld().structureStamp, engine::detail::g_handleEpoch, game::g_singletonEpoch,
            game::SpecialOffersController::panelsVersion()};
}

bool CampAutoPlay::AnswerOverlays() {
    const PanelStamps stamps = PanelStamps::Take();
    game::DialogPanelController* dialog = nullptr;
    game::LevelUpPanelController* levelUp = nullptr;
    game::FeatureUnlockOverlay* unlock = nullptr;
    game::RewardPanelController* reward = nullptr;
    bool levelUpOpen = false, unlockOpen = false, rewardOpen = false;
    if (overlaysClosed_.Holds(stamps)) {
        dialog = game::DialogPanelController::Instance();  // its state is its own fields
    } else {
        overlaysClosed_ = {};
        bool anyOpen = false;
        if (CloseOffers(anyOpen)) return true;
        dialog = game::DialogPanelController::Instance();
        levelUp = game::LevelUpPanelController::Instance();
        unlock = game::FeatureUnlockOverlay::Instance();
        reward = game::RewardPanelController::Instance();
        levelUpOpen = levelUp && levelUp->IsOpen();
        unlockOpen = unlock && unlock->IsOpen();
        rewardOpen = reward && reward->IsOpen();
        if (!anyOpen && !levelUpOpen && !unlockOpen && !rewardOpen) overlaysClosed_.Keep(stamps);
    }
    const bool dialogOpen = dialog && dialog->IsActive();
    if (!dialogOpen && !levelUpOpen && !unlockOpen && !rewardOpen) return false;
    LiftFinger();
    if (Now() < nextTap_) return true;
    if (dialogOpen && !dialog->isAnimating) {
        engine::InputInjector::Tap(kScreenMiddle);
        Say("taps the dialogue on");
    } else if (levelUpOpen && Shown(levelUp->ContinueButton)) {
        if (!engine::UI::TapElement(engine::UI::PathOf(levelUp->ContinueButton->gameObject()))) return true;
        Say("taps Continue on the level-up panel");
    } else if (unlockOpen && unlock->block && Shown(unlock->ContinueButton)) {
        if (!engine::UI::TapElement(engine::UI::PathOf(unlock->ContinueButton->gameObject()))) return true;
        Say("taps Continue on the feature unlock overlay");
    } else if (rewardOpen && !reward->isChestOpen && Shown(reward->OpenOrSpeedupButton)) {
        if (!engine::UI::TapElement(engine::UI::PathOf(reward->OpenOrSpeedupButton->gameObject())))
            return true;
        Say("taps the reward chest open");
    } else if (rewardOpen && Shown(reward->DoubleFreeButton)) {
        // A free double is the only way on while it is offered.
        if (!engine::UI::TapElement(engine::UI::PathOf(reward->DoubleFreeButton->gameObject()))) return true;
        Say("takes the free double on the reward panel");
    } else if (rewardOpen && Shown(reward->ContinueButton)) {
        if (!engine::UI::TapElement(engine::UI::PathOf(reward->ContinueButton->gameObject()))) return true;
        Say("taps Continue on the reward panel");
    } else {
        return true;  // still animating in: a player waits for the button
    }
    nextTap_ = Now() + kTapGap;
    // Whatever was under way goes on from a fresh look once the screen is free.
    Enter(Step::Decide);
    return true;
}

// A finished task's card shows Collect: the player taps it.
bool CampAutoPlay::CollectTask() {
    game::TaskHUD* hud = game::TaskHUD::Instance();
    if (hud == nullptr) return false;
    for (const auto& card : hud->TaskComponents) {
        if (!card || !card->IsActive() || !card->task() || !Shown(card->CollectButton)) continue;
        if (!TakesTaps() || !OnTop(card->CollectButton->gameObject())) continue;  // busy, or covered
        if (Now() < nextTap_) return true;
        const game::OngoingTaskData& task = *card->task();
        LiftFinger();
        if (!engine::UI::TapElement(engine::UI::PathOf(card->CollectButton->gameObject()))) return false;
        // A tap the screen takes for something else (a highlight ending) is tapped again, told once.
        if (collectTapped_ != &task)
            Say("collects the " + std::string(game::EnumName(task.Type)) + " task on its card (" +
                std::to_string(task.XpReward) + " xp)");
        collectTapped_ = &task;
        nextTap_ = Now() + kTapGap;
        return true;
    }
    return false;
}

bool CampAutoPlay::HandToIdle(const std::string& why) {
    game::IdlePlayHUD* hud = game::IdlePlayHUD::Instance();
    if (hud == nullptr || !Shown(hud->Toggle) || !TakesTaps() || !OnTop(hud->Toggle->gameObject()) ||
        game::PlayerIdleController::Instance().IsIdle)
        return false;
    LiftFinger();
    if (!engine::UI::TapElement(engine::UI::PathOf(hud->Toggle->gameObject()))) return false;
    Say("taps Auto: idle play takes the rider while it " + why);
    nextTap_ = Now() + kTapGap;
    lookRoundAt_ = Now() + kLookRoundGap;
    idleSaid_.clear();
    Enter(Step::Idle);
    return true;
}

bool CampAutoPlay::WorkWaiting() const {
    if (FindEgg() != nullptr || FindHerd() != nullptr || ChestWaiting()) return true;
    switch (Choose().kind) {
    case Plan::Kind::Collect:
    case Plan::Kind::Harvest:
    case Plan::Kind::Deliver:
    case Plan::Kind::CollectBox:
    case Plan::Kind::HarvestTask: return true;
    default: return false;
    }
}

void CampAutoPlay::TickIdle() {
    game::PlayerIdleController& idle = game::PlayerIdleController::Instance();
    if (!idle.IsIdle) {
        Enter(Step::Decide);  // something else switched it off
        return;
    }
    // Tell each step the idle play takes.
    std::string doing;
    if (!idle.step.empty() && idle.target) {
        doing = idle.step + " at " + Coordinates(idle.target->transform()->position()) + " (" +
                idle.target->name() + ")";
    }
    if (!doing.empty() && doing != idleSaid_) {
        idleSaid_ = doing;
        Say("idle play: " + doing);
    }
    if (Now() < lookRoundAt_) return;
    lookRoundAt_ = Now() + kLookRoundGap;
    if (!WorkWaiting()) return;
    // The next walk's drag on the joystick takes the rider back.
    Say("takes the rider back from idle play with a drag: there is work to do");
    Enter(Step::Decide);
}

void CampAutoPlay::WalkTo(engine::Vector3 target, float reach, Step then) {
    walkTarget_ = target;
    walkReach_ = reach;
    afterWalk_ = then;
    Enter(Step::Walk);
}

bool CampAutoPlay::GivenUp(const game::HarvestableController& h) const {
    auto it = unreachable_.find(h.GetInstanceID());
    return it != unreachable_.end() && Now() < it->second;
}

/// The nearest ready harvestable of `item` (of any item when empty) that the player has
/// not given up on: the land circle's own ones first.
game::HarvestableController* CampAutoPlay::NearestReady(const std::string& item) const {
    game::HarvestableController* source = nullptr;
    float best = std::numeric_limits<float>::max();
    for (bool inCircle : {true, false}) {
        const auto& registry = inCircle ? game::HarvestableController::InCircleHarvestableControllers()
                                        : game::HarvestableController::HarvestableControllers();
        for (const auto& [id, list] : registry) {
            if (!item.empty() && id != item) continue;
            for (const auto& ref : list) {
                game::HarvestableController* h = ref.Get();
                if (h == nullptr || !h->IsAvailable() || GivenUp(*h)) continue;
                float d = (h->transform()->position() - PlayerPosition()).sqrMagnitude();
                if (d < best) best = d, source = h;
            }
        }
        if (source) break;
    }
    return source;
}

CampAutoPlay::Plan CampAutoPlay::Choose() const {
    const std::vector<game::BuildingController*> buildings = Buildings();
    Plan plan;
    // A finished construction waits for the player's tap on complete.
    for (game::BuildingController* b : buildings) {
        if (b->IsHighlight && BoxUsable(*b)) {
            plan.kind = Plan::Kind::Collect;
            plan.building = b;
            return plan;
        }
    }
    // The first open order with something to do; one whose items are all growing back
    // leaves the player free for the next.
    game::BuildingController* regrowing = nullptr;
    for (game::BuildingController* b : buildings) {
        if (!TakesOrder(*b)) continue;
        // The first line the carried items cannot fill sends the player harvesting.
        bool carriesSome = false;
        for (const game::Order& line : *b->CachedCurrentOrder) {
            int32_t missing = line.targetAmount - line.currentAmount;
            if (missing <= 0) continue;
            int32_t held = Held(line.itemId);
            if (held > 0) carriesSome = true;
            if (held >= missing) continue;
            // What the workers stacked comes before felling more.
            if (game::StackBox* box = BoxHolding(line.itemId)) {
                plan.kind = Plan::Kind::CollectBox;
                plan.building = b;
                plan.box = box;
                plan.item = line.itemId;
                return plan;
            }
            game::HarvestableController* source = NearestReady(line.itemId);
            if (source == nullptr) continue;  // none ready: perhaps another line can go on
            plan.kind = Plan::Kind::Harvest;
            plan.building = b;
            plan.source = source;
            plan.item = line.itemId;
            plan.missing = missing;
            plan.held = held;
            return plan;
        }
        bool covered = true;
        for (const game::Order& line : *b->CachedCurrentOrder) {
            if (Held(line.itemId) < line.targetAmount - line.currentAmount) covered = false;
        }
        if (covered || carriesSome) {
            plan.kind = Plan::Kind::Deliver;
            plan.building = b;
            plan.covered = covered;
            return plan;
        }
        if (regrowing == nullptr) regrowing = b;
    }
    if (regrowing == nullptr) {
        // No order is open (the next ones open at higher levels). A building still locked
        // for the player's level reads as hidden for good: only an open one hides for a
        // while (the camera shows something, or the circle grows).
        for (game::BuildingController* b : buildings) {
            // A block behind obstacles stays hidden until they are cleared, not for a while.
            const auto* block = dynamic_cast<const game::BuildingBlockController*>(b);
            if (block != nullptr && block->GetHarvestablesCount() > 0) continue;
            if (b->IsBuildingUnlocked() && !b->isMaxLevel && b->IsHidden()) {
                plan.kind = Plan::Kind::WaitShown;
                return plan;
            }
        }
    }
    // The harvest tasks bring experience while the orders wait.
    std::optional<std::string> taskItem = HarvestTaskItem();
    if (game::HarvestableController* nearest = taskItem ? NearestReady(*taskItem) : nullptr) {
        plan.kind = Plan::Kind::HarvestTask;
        plan.source = nearest;
        plan.item = nearest->Id;
        return plan;
    }
    if (regrowing != nullptr) {
        plan.kind = Plan::Kind::WaitRegrow;
        plan.building = regrowing;
        return plan;
    }
    for (game::BuildingController* b : buildings) {
        if (b->isUpgradeOngoing() && BoxUsable(*b)) {
            plan.kind = Plan::Kind::WaitConstruction;
            plan.building = b;
            return plan;
        }
    }
    for (game::BuildingController* b : buildings) {
        if (!b->isMaxLevel && b->IsBuildingUnlocked() && b->CachedCurrentOrder && !b->IsUnlocked()) {
            plan.why = " (" + BuildingName(*b) + "'s next order opens at player level " +
                       std::to_string(b->OrderUnlockLevel + 1) + ")";
            break;
        }
    }
    return plan;
}

game::DroppedEggController* CampAutoPlay::FindEgg() const {
    game::PlayerController* player = Player();
    if (player == nullptr || !player->IsAlive()) return nullptr;
    game::CircleLandController* circle = game::CircleLandController::Instance();
    for (game::DroppedEggController* egg : engine::FindObjectsOfType<game::DroppedEggController>()) {
        if (egg->IsHatched()) continue;
        if (auto it = unreachable_.find(egg->GetInstanceID()); it != unreachable_.end() && Now() < it->second) continue;
        if (circle != nullptr && !circle->IsInsideHealed(egg->transform()->position(), 0.0f)) continue;
        if (egg->PurchaseMethod == game::PurchaseMethod::HC) {
            const game::DinoData* data = game::DataLoader::Instance().GetDinoData(egg->DinoId);
            if (data == nullptr || Held("hc_item") < game::GameConfig::Current().GetRarityInfo(data->rarity).HCEggCost)
                continue;
        }
        return egg;
    }
    return nullptr;
}

bool CampAutoPlay::StartHatch() {
    if (game::DroppedEggController* egg = FindEgg()) {
        egg_ = engine::Ref<game::DroppedEggController>(egg);
        Say("walks to the egg of " + egg->DinoId + " at " + Coordinates(egg->transform()->position()) +
            " to hatch it");
        // The widget offers its buttons well before the egg itself: a few steps away will do.
        WalkTo(egg->transform()->position(), 3.0f, Step::Hatch);
        return true;
    }
    return false;
}

void CampAutoPlay::TickHatch() {
    game::DroppedEggController* egg = egg_.Get();
    if (egg == nullptr || egg->IsHatched() || SinceStep() > kWalkLimit) {
        if (egg != nullptr && !egg->IsHatched()) unreachable_[egg->GetInstanceID()] = Now() + kGiveUpFor;
        egg_ = {};
        Enter(Step::Decide);
        return;
    }
    if (Now() < nextTap_) return;
    auto* attacher = egg->GetComponent<game::ContextUIAttacher>();
    game::ContextUI* widget = attacher != nullptr ? attacher->contextUI() : nullptr;
    engine::Button* button = nullptr;
    if (auto* eggWidget = dynamic_cast<game::EggContextUI*>(widget)) {
        for (const auto& candidate : {eggWidget->HatchButton, eggWidget->RVHatchButton, eggWidget->HCHatchButton})
            if (Shown(candidate) && candidate->gameObject()->activeInHierarchy()) button = candidate.Get();
    } else if (auto* clone = dynamic_cast<game::EggCloneContextUI*>(widget)) {
        if (Shown(clone->HCHatchButton) && clone->HCHatchButton->gameObject()->activeInHierarchy())
            button = clone->HCHatchButton.Get();
    }
    if (button == nullptr) return; // the widget opens as the player stands by
    if (!engine::UI::TapElement(engine::UI::PathOf(button->gameObject()))) return;
    Say("hatches the egg of " + egg->DinoId);
    nextTap_ = Now() + kTapGap;
    egg_ = {};
    Enter(Step::Decide);
}

bool CampAutoPlay::TapButton(const engine::Ref<engine::Button>& button, const std::string& line) {
    if (!Shown(button)) return false;
    // By its place on the screen: the list's cards share one name.
    const engine::Vector2 at = engine::UI::ScreenCenterOf(engine::RectTransform::Of(button->gameObject()));
    const engine::GameObject* top = engine::UI::ElementAt(at);
    if (top == nullptr || !top->transform()->IsChildOf(button->transform())) return false;  // covered, or scrolled away
    engine::InputInjector::Tap(at);
    if (!line.empty()) Say(line);
    nextTap_ = Now() + kTapGap;
    return true;
}

namespace {
// The list's button in the camp's HUD, once the list is open to the player.
engine::Ref<engine::Button> DinoListButton() {
    for (game::DinoButtonHUD* hud : engine::FindObjectsOfType<game::DinoButtonHUD>())
        if (Shown(hud->Button)) return hud->Button;
    return {};
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
} // namespace

bool CampAutoPlay::StartGrowth() {
    if (!GrowTask() || !DinoListButton()) return false;
    const std::string id = GrowableDino();
    if (id.empty()) return false;
    growDino_ = id;
    growFrom_ = game::DinoInventoryController::Instance().Get(id)->stage;
    LiftFinger();
    Say("opens the dinosaur list to grow " + id + " for the tasks");
    Enter(Step::Grow);
    return true;
}

void CampAutoPlay::TickGrowth() {
    LiftFinger();
    if (Now() < nextTap_) return;
    game::DinoListPanelController* list = game::DinoListPanelController::Instance();
    game::DinoPanelController* panel = game::DinoPanelController::Instance();
    const game::DinoDataInstance* dino = game::DinoInventoryController::Instance().Get(growDino_);
    const bool grown = dino == nullptr || dino->stage > growFrom_;
    // A growth that neither starts nor ends in this long is left (the panels closed first).
    const bool late = SinceStep() > kGrowLimit;
    const bool leave = grown || late;
    if (panel != nullptr && panel->IsOpen()) {
        if (Active(panel->GrowthAnimationContainer)) return;  // the celebration plays out
        if (Active(panel->IapProgress)) {
            TapButton(panel->IapDeclineButton, "declines the paid adult growth of " + growDino_);
            return;
        }
        const bool ours = panel->dinoData() != nullptr && panel->dinoData()->id == growDino_;
        if (!leave && ours) {
            if (TapButton(panel->GrowStartButton, "taps Grow on " + growDino_ + " (stage " +
                                                       std::to_string(dino->stage + 1) + ")"))
                return;
            if (TapButton(panel->GrowCompleteButton, "taps Complete on " + growDino_)) return;
            if (Active(panel->TimerContainer)) {
                if (toldWait_) return;
                toldWait_ = true;
                Say("waits out the growth of " + growDino_ + " (" +
                        std::to_string(engine::Mathf::CeilToInt(static_cast<float>(dino->GetRemainingDuration()))) +
                        " s left)");
                return;
            }
            if (Active(panel->TimerCompleteContainer)) return;  // Complete comes with the next tick
        }
        if (!TapButton(panel->CloseButton, grown && ours ? "closes the dinosaur panel" : "")) panel->Close();
        return;
    }
    if (list != nullptr && list->IsOpen()) {
        if (!leave) {
            for (const auto& holder : list->holders()) {
                if (!holder || holder->data() == nullptr || holder->data()->id != growDino_) continue;
                if (TapButton(holder->Button, "taps the card of " + growDino_)) return;
            }
        }
        if (!TapButton(list->CloseButton, "closes the dinosaur list")) list->Close();
        return;
    }
    if (leave) {
        if (grown && dino != nullptr)
            Say("has grown " + growDino_ + " to stage " + std::to_string(dino->stage + 1));
        else
            Say("leaves the growth of " + growDino_);
        growDino_.clear();
        Enter(Step::Decide);
        return;
    }
    if (game::SceneCache::Instance().IsAnyPanelOpen()) return;  // another screen first
    const game::CameraHighlightController* highlight = game::CameraHighlightController::Instance();
    if (highlight != nullptr && highlight->IsAnimating()) return;  // the camera shows something first
    if (!TapButton(DinoListButton(), "taps the dinosaur list open")) {
        growDino_.clear();
        Enter(Step::Decide);
    }
}

void CampAutoPlay::Decide() {
    if (StartInvasionFight()) return;
    if (StartHatch()) return;
    if (StartChest()) return;
    if (StartTribe()) return;
    if (StartBoss()) return;
    if (StartArena()) return;
    if (StartGrowth()) return;
    if (StartHunt()) return;
    const Plan plan = Choose();
    game::BuildingController* b = plan.building;
    if (b != nullptr) building_ = engine::Ref<game::BuildingController>(b);
    switch (plan.kind) {
    case Plan::Kind::Collect:
        Say("walks to " + BuildingName(*b) + " to collect its construction");
        WalkTo(b->OrderBox->transform()->position(), kBoxReach, Step::Construct);
        return;
    case Plan::Kind::Harvest:
        source_ = engine::Ref<game::HarvestableController>(plan.source);
        item_ = plan.item;
        wanted_ = plan.missing;
        Say("walks to the " + HarvestableName(*plan.source) + " at " +
            Coordinates(plan.source->transform()->position()) + " for " + item_ + " (" + BuildingName(*b) +
            " needs " + std::to_string(plan.missing) + ", holds " + std::to_string(plan.held) + ")");
        WalkTo(plan.source->transform()->position(), kHarvestReach, Step::Harvest);
        return;
    case Plan::Kind::Deliver:
        Say("walks into the order box of " + BuildingName(*b) + (plan.covered ? "" : " with part of the order"));
        WalkTo(b->OrderBox->transform()->position(), kBoxReach, Step::Deliver);
        return;
    case Plan::Kind::CollectBox:
    {
        const auto it = plan.box->collectedHarvestProduce->find(plan.item);
        const int32_t stacked = it != plan.box->collectedHarvestProduce->end() ? it->second : 0;
        Say("walks into the stack box at " + Coordinates(plan.box->transform()->position()) + " for its " +
            std::to_string(stacked) + " " + plan.item + " (" + BuildingName(*b) + " needs it)");
    }
        waitUntil_ = std::numeric_limits<double>::max();
        WalkTo(plan.box->transform()->position(), kBoxReach, Step::Wait);
        return;
    case Plan::Kind::WaitShown:
        waitUntil_ = Now() + 0.5;
        Enter(Step::Wait);
        return;
    case Plan::Kind::HarvestTask:
        source_ = engine::Ref<game::HarvestableController>(plan.source);
        item_ = plan.item;
        wanted_ = std::numeric_limits<int32_t>::max();
        Say("walks to the " + HarvestableName(*plan.source) + " at " +
            Coordinates(plan.source->transform()->position()) + " to harvest for the tasks");
        WalkTo(plan.source->transform()->position(), kHarvestReach, Step::Harvest);
        return;
    case Plan::Kind::WaitRegrow:
        SayOnce("waits for what " + BuildingName(*b) + " needs to grow back");
        if (HandToIdle("waits for " + BuildingName(*b) + "'s items to grow back")) return;
        waitUntil_ = Now() + 3.0;
        Enter(Step::Wait);
        return;
    case Plan::Kind::WaitConstruction:
        Say("walks to " + BuildingName(*b) + " to wait out its construction");
        WalkTo(b->OrderBox->transform()->position(), kBoxReach, Step::Construct);
        return;
    case Plan::Kind::Idle:
        SayOnce("has no order to work on and waits" + plan.why);
        if (HandToIdle("has no order to work on")) return;
        waitUntil_ = Now() + 5.0;
        Enter(Step::Wait);
        return;
    }
}

void CampAutoPlay::TickWalk() {
    engine::Vector3 d = walkTarget_ - PlayerPosition();
    d.y = 0;
    const float distance = d.magnitude();
    if (distance <= walkReach_) {
        LiftFinger();
        // In a stack box the content moves at the next physics step: look again a moment later.
        if (afterWalk_ == Step::Wait) waitUntil_ = Now() + 0.5;
        Enter(afterWalk_);
        if (afterWalk_ == Step::Deliver && building_) {
            deliveredLast_ = OrderProgress(*building_).first;
            levelAtStart_ = building_->level;
            linesAtStart_.clear();
            for (const game::Order& line : *building_->CachedCurrentOrder) linesAtStart_.push_back(line.currentAmount);
            lastProgress_ = Now();
        }
        return;
    }
    if (afterWalk_ == Step::Harvest && !(source_ && source_->CanHarvest())) {
        LiftFinger();  // someone else felled it on the way: look again
        Enter(Step::Decide);
        return;
    }
    if (SinceStep() > kWalkLimit) {
        LiftFinger();
        Say("cannot get to " + Coordinates(walkTarget_) + " and gives up");
        if (afterWalk_ == Step::Harvest && source_) unreachable_[source_->GetInstanceID()] = Now() + kGiveUpFor;
        if (afterWalk_ == Step::Hatch && egg_) unreachable_[egg_->GetInstanceID()] = Now() + kGiveUpFor;
        if (afterWalk_ == Step::Tribe && tribe_) unreachable_[tribe_->GetInstanceID()] = Now() + kGiveUpFor;
        if (afterWalk_ == Step::Chest && chest_) unreachable_[chest_->GetInstanceID()] = Now() + kGiveUpFor;
        if (afterWalk_ == Step::Boss) bossNextTry_ = Now() + kGiveUpFor;
        if (afterWalk_ == Step::Arena) arenaNextTry_ = Now() + kGiveUpFor;
        Enter(Step::Decide);
        return;
    }
    // The finger steers round whatever holds the player back (a rock, a building).
    finger_.Aim(walkTarget_);
}

void CampAutoPlay::TickHarvest() {
    bool working = source_ && source_->CanHarvest() && Held(item_) < wanted_ && SinceStep() < kHarvestLimit;
    if (working) return;  // the harvester works while the player stands
    if (SinceStep() < kProduceSettle) return;
    Say("has " + std::to_string(Held(item_)) + " " + item_ + " after the harvest");
    Enter(Step::Decide);
}

void CampAutoPlay::TickDeliver() {
    if (!building_) {
        Enter(Step::Decide);
        return;
    }
    if (building_->level != levelAtStart_) {
        // The order filled and the level came at once: the next order stands in its place.
        Say("fills the order of " + BuildingName(*building_) + ": " + BuildingName(*building_).substr(4) +
            " level " + std::to_string(building_->level));
        Enter(Step::Decide);
        return;
    }
    int32_t now = OrderProgress(*building_).first;
    if (now != deliveredLast_) {
        deliveredLast_ = now;
        lastProgress_ = Now();
    }
    bool done = building_->IsOrderFull() || building_->isUpgradeOngoing();
    if (!done && Now() - lastProgress_ < kDeliveryStall) return;
    std::string delivered;
    const game::OrderList& lines = *building_->CachedCurrentOrder;
    for (size_t i = 0; i < lines.size() && i < linesAtStart_.size(); ++i) {
        int32_t amount = lines[i].currentAmount - linesAtStart_[i];
        if (amount <= 0) continue;
        delivered += (delivered.empty() ? "" : " and ") + std::to_string(amount) + " " + lines[i].itemId;
    }
    auto [have, need] = OrderProgress(*building_);
    Say("delivers " + (delivered.empty() ? std::string("nothing") : delivered) + " to " + BuildingName(*building_) +
        " (order " + std::to_string(have) + "/" + std::to_string(need) + ")");
    Enter(done ? Step::Construct : Step::Decide);
}

void CampAutoPlay::TickConstruct() {
    if (!building_ || (!building_->isUpgradeOngoing() && !building_->IsHighlight)) {
        Enter(Step::Decide);
        return;
    }
    game::BuildingInfoContextUI* widget = Widget(*building_);
    if (widget == nullptr) return;  // the widget appears once the camera has settled
    if (Shown(widget->ConstructionCompleteButton)) {
        // By its place on the screen: every building's widget has the same path.
        if (!TapButton(widget->ConstructionCompleteButton, "taps complete: " + BuildingName(*building_).substr(4) +
                                                               " level " + std::to_string(building_->level + 1)))
            return;
        waitUntil_ = Now() + 0.5;
        Enter(Step::Wait);
        return;
    }
    if (Shown(widget->ConstructionSkipButtonFree)) {
        TapButton(widget->ConstructionSkipButtonFree, "taps the free skip of " + BuildingName(*building_) + "'s construction");
        return;
    }
    if (Now() >= lookRoundAt_ && building_->GetRemainingUpgradeTime() > kStayForSeconds) {
        // A long construction leaves time for the other orders and the tasks.
        lookRoundAt_ = Now() + kLookRoundGap;
        const Plan next = Choose();
        const bool work = next.kind == Plan::Kind::Harvest || next.kind == Plan::Kind::Deliver ||
                          next.kind == Plan::Kind::HarvestTask || next.kind == Plan::Kind::CollectBox ||
                          (next.kind == Plan::Kind::Collect && next.building != building_.Get());
        if (work) {
            Enter(Step::Decide);
            return;
        }
    }
    if (toldWait_) {
        // Nothing else to do while the construction runs: the rider plays by itself meanwhile,
        // and the finished construction's Complete is work that takes it back.
        if (Now() >= nextTap_) HandToIdle("waits for " + BuildingName(*building_) + "'s construction");
        return;
    }
    toldWait_ = true;
    Say("waits for " + BuildingName(*building_) + "'s construction (" +
        std::to_string(engine::Mathf::CeilToInt(building_->GetRemainingUpgradeTime())) + " s left)");
}

} // namespace app
