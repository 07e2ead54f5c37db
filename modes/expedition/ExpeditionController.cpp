/*
 * Decides which registered map pins offer an expedition and keeps their ids and the next reset
 * time in the save store. Start launches a coroutine that settles a returning expedition, restores
 * the saved pins or draws new ones, then plays the onboarding; only after that does Update watch
 * the reset time. activePins_ holds the pins drawn or restored in this scene, and a pin's own data
 * is loaded or dropped through its SetActive.
 */
#include "modes/expedition/ExpeditionController.h"

#include <algorithm>

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "modes/expedition/ExpeditionPinController.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {
namespace {

const GameConfig* Config() {
    return StaticScriptable<GameConfig>::Instance().get();
}

} // namespace

bool ExpeditionController::IsOnboardingActive() {
    return Database::Instance().GetData(kOnboarding, true);
}

void ExpeditionController::CompleteOnboarding() {
    Database::Instance().SetData(kOnboarding, false, true);
}

// Without a saved date the reset counts as a year past, so a first run draws its pins at once. The
// cast cuts fractions: 0.6 seconds left gives 0, which IsTimerExpired already takes as expired.
int ExpeditionController::GetTimer() {
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime reset = Database::Instance().GetData(kResetDate, now.AddYears(-1));
    return static_cast<int>((reset - now).TotalSeconds());
}

void ExpeditionController::ResetTimer() {
    // Date() is midnight of today, so a reset at 08:00 sets the next one 25 hours ahead, and one
    // at 23:00 only 10 hours ahead.
    Database::Instance().SetData(kResetDate, engine::Clock::Now().Date().AddDays(1).AddHours(9), true);
}

std::vector<uint32_t> ExpeditionController::GetActiveIds() {
    auto ids = Database::Instance().GetData(kActivePinIds, std::shared_ptr<std::vector<uint32_t>>());
    return ids ? *ids : std::vector<uint32_t>{};
}

std::vector<RewardMap> ExpeditionController::GetRewards(int rarity) {
    // Rarity 0 counts as 1, or it would pay no bones. With the fallback values, rarity 3 gives 30
    // "bone_0" and 30 "hc_item"; the meat comes from the player's multiplier for that rarity.
    const int r = std::max(rarity, 1);
    const GameConfig* config = Config();
    const int meatMult = config != nullptr ? config->MeatExpeditionRewardMult : 1;
    const int bone = config != nullptr ? config->BoneExpeditionReward : 10;
    const int gems = config != nullptr ? config->HCExpeditionReward : 10;
    const int meat = PlayerStatSingleton::Instance().GetMeatMultiplier(static_cast<float>(r)) * meatMult;
    return {RewardMap("meat", meat), RewardMap("bone_0", r * bone), RewardMap("hc_item", r * gems)};
}

void ExpeditionController::KeepStartedPin(const std::shared_ptr<ExpeditionPinData>& record) {
    if (record && record->UniqueId != 0) Database::Instance().SetData(kCompletedExpedition, record, true);
}

void ExpeditionController::RegisterPin(ExpeditionPinController* pin) {
    Pins.emplace_back(pin);
}

void ExpeditionController::Start() {
    StartCoroutine(StartUp(engine::Ref<ExpeditionController>(this)));
}

// The coroutine can outlive the controller, so it holds a Ref and tests it again after the wait.
engine::Routine ExpeditionController::StartUp(engine::Ref<ExpeditionController> self) {
    if (!self) co_return;
    self->CheckReturningExpedition();
    if (IsTimerExpired()) {
        // The ids are copied before ResetActivePins empties the saved list. Pins active in an
        // earlier run are not in activePins_ yet, so they are found by id and deactivated, which
        // drops their stored draws and lets the new draw start fresh.
        const auto ids = GetActiveIds();
        self->ResetActivePins();
        for (auto& pin : self->Pins) {
            if (pin && std::find(ids.begin(), ids.end(), pin->UniqueId()) != ids.end())
                pin->SetActive(false, false);
        }
        self->ActivateRandomPins();
        ResetTimer();
        self->SaveActivePins();
    } else {
        self->LoadActivePins();
        if (self->activePins_.empty()) {
            if (ExpeditionPinRefreshHUD* hud = ExpeditionPinRefreshHUD::Instance(); hud && hud->Container)
                GameUtils::FocusAnimateUI(hud->Container->transform(), nullptr);
        }
    }
    co_await Onboarding(self);
    if (self) self->started_ = true;
}

void ExpeditionController::CheckReturningExpedition() {
    SceneCache& cache = SceneCache::Instance();
    Database& db = Database::Instance();
    std::shared_ptr<ExpeditionPinData> record = cache.ActiveExpedition;
    if (!record || record->UniqueId == 0)
        record = db.GetData(kCompletedExpedition, std::shared_ptr<ExpeditionPinData>());
    // Both places are cleared before the win is looked at, so a reward is paid once and an
    // expedition that was not won is dropped. The local shared_ptr keeps the record alive past
    // this.
    db.RemoveData(kCompletedExpedition);
    if (cache.ActiveExpedition && cache.ActiveExpedition->UniqueId != 0) cache.ActiveExpedition.reset();
    if (!record || record->UniqueId == 0 || !record->Completed) return;
    // The panel is handed the won record itself: nothing is read back after it is cleared.
    if (ExpeditionRewardPanelController* panel = ExpeditionRewardPanelController::Instance())
        panel->Display(std::make_shared<ExpeditionPinData>(*record));
    record->Completed = false;
    if (IsOnboardingActive()) {
        // The flag is lowered first because ActivateRandomPins reads it: the map then fills up to
        // ConcurrentExpeditionCount and not to one pin.
        CompleteOnboarding();
        ActivateRandomPins();
        SaveActivePins();
    }
}

engine::Routine ExpeditionController::Onboarding(engine::Ref<ExpeditionController> self) {
    if (!self || !IsOnboardingActive()) co_return;
    if (self->activePins_.empty()) {
        CompleteOnboarding();
        self->ActivateRandomPins();
        self->SaveActivePins();
        co_return;
    }
    Utils::SetInputState(false);
    if (DialogPanelController* dialog = DialogPanelController::Instance(); dialog && !self->DialogId.empty())
        dialog->PlayDialog(self->DialogId);
    co_await engine::Wait::Until([] {
        const CameraHighlightController* highlight = CameraHighlightController::Instance();
        return highlight == nullptr || !highlight->IsAnimating();
    });
    // The controller or its pins may have gone during the wait. Input was locked above, so this
    // exit gives it back.
    if (!self || self->activePins_.empty()) {
        Utils::SetInputState(true);
        co_return;
    }
    self->OnSelectPin(self->activePins_.front().Get());
}

void ExpeditionController::Update() {
    // started_ holds the redraw back until the start-up routine, with its wait for the camera
    // highlight, has ended.
    if (!started_ || GetTimer() > 0) return;
    ResetMap();
    ResetTimer();
}

void ExpeditionController::ActivateRandomPins() {
    // The live pins all join the pool, then random ones are dropped until n remain: of 12 pins
    // with a count of 5, seven go. Pins already active compete like the rest, and with fewer pins
    // than n none is dropped.
    for (auto& pin : Pins) {
        if (pin && std::find(activePins_.begin(), activePins_.end(), pin) == activePins_.end())
            activePins_.push_back(pin);
    }
    const GameConfig* config = Config();
    const size_t n = IsOnboardingActive()
                         ? 1
                         : static_cast<size_t>(std::max(config ? config->ConcurrentExpeditionCount : 5, 0));
    while (activePins_.size() > n) {
        const int i = engine::Random::Range(0, static_cast<int>(activePins_.size()));
        if (activePins_[i]) activePins_[i]->SetActive(false, false);
        activePins_.erase(activePins_.begin() + i);
    }
    const bool onboarding = IsOnboardingActive();
    for (auto& pin : activePins_)
        if (pin) pin->SetActive(true, onboarding);
}

void ExpeditionController::SaveActivePins() {
    // Ids already saved are kept and the missing ones added without doubles; a full redraw
    // therefore empties the list through ResetActivePins beforehand.
    auto ids = std::make_shared<std::vector<uint32_t>>(GetActiveIds());
    for (auto& pin : activePins_) {
        if (!pin) continue;
        if (std::find(ids->begin(), ids->end(), pin->UniqueId()) == ids->end())
            ids->push_back(pin->UniqueId());
    }
    Database::Instance().SetData(kActivePinIds, ids, true);
}

void ExpeditionController::LoadActivePins() {
    const bool onboarding = IsOnboardingActive();
    const auto ids = GetActiveIds();
    // The walk goes over the scene's pins, so a saved id that no pin carries is passed over.
    for (auto& pin : Pins) {
        if (!pin || std::find(ids.begin(), ids.end(), pin->UniqueId()) == ids.end()) continue;
        activePins_.push_back(pin);
        pin->SetActive(true, onboarding);
    }
}

void ExpeditionController::ResetActivePins() {
    // Deactivating a pin also deletes its stored draw, so its next activation offers a new
    // expedition.
    for (auto& pin : activePins_)
        if (pin) pin->SetActive(false, false);
    activePins_.clear();
    Database::Instance().SetData(kActivePinIds, std::make_shared<std::vector<uint32_t>>(), true);
}

void ExpeditionController::ResetMap() {
    // The panel may show a pin about to lose its expedition, so it closes first.
    if (ExpeditionPanelController* panel = ExpeditionPanelController::Instance()) panel->Close();
    ResetActivePins();
    ActivateRandomPins();
    SaveActivePins();
}

void ExpeditionController::RemoveActiveExpedition(uint32_t uniqueId) {
    auto ids = std::make_shared<std::vector<uint32_t>>(GetActiveIds());
    std::erase(*ids, uniqueId);
    Database::Instance().SetData(kActivePinIds, ids, true);
    for (auto& pin : activePins_) {
        if (pin && pin->UniqueId() == uniqueId) {
            pin->SetActive(false, false);
            break;
        }
    }
}

void ExpeditionController::OnSelectPin(ExpeditionPinController* pin) {
    if (pin == nullptr) return;
    // The camera takes time to arrive; the Ref lets the callback notice a pin destroyed meanwhile.
    engine::Ref<ExpeditionPinController> target(pin);
    Focus(pin, [target] {
        if (!target) return;
        if (ExpeditionPanelController* panel = ExpeditionPanelController::Instance())
            panel->Display(target->Data);
    });
}

void ExpeditionController::Focus(ExpeditionPinController* pin, std::function<void()> callback) {
    CameraController* rig = CameraController::Instance();
    if (pin == nullptr || rig == nullptr) {
        if (callback) callback();
        return;
    }
    const engine::Vector3 start = rig->transform()->position();
    const engine::Vector3 d = pin->transform()->position() - start;
    // This compares the squared length: an offset of (0.6, 0, 0.6) gives 0.72 and needs no tween.
    if (d.sqrMagnitude() <= 1.0f) {
        if (callback) callback();
        return;
    }
    Utils::SetInputState(false);
    engine::Ref<CameraController> rigRef(rig);
    engine::Ref<ExpeditionPinController> target(pin);
    engine::Tweens::Value(0.0f, 1.0f, 0.3f,
                          [rigRef, target, start](float v) {
                              if (!rigRef || !target) return;
                              v = std::clamp(v, 0.0f, 1.0f);
                              // Each step is measured from the fixed start while the pin's
                              // position is read anew, so the rig ends on the pin even if it
                              // moves.
                              rigRef->transform()->SetPosition(start +
                                                               (target->transform()->position() - start) * v);
                              rigRef->ForceUpgradeCameraBoundaries();
                          })
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([callback] {
            // Input returns before the callback, so a lock the callback may set is not undone.
            Utils::SetInputState(true);
            if (callback) callback();
        });
}

STONECLAW_COMPONENT(ExpeditionController, FIELD(DialogId));

} // namespace game
