/*
 * Carries a building from a filled order through a timed construction to its next level. Awake
 * loads the saved level, takes its sheet row, hands the orders to the base class and resumes a
 * construction found in the save. StartUpgrade stores the end time and flag, then UpgradeAnimation
 * swaps the looks for scaffolding and runs a countdown. After that the building waits, flag still
 * set, until CompleteConstruction leads to CompleteUpgradeInternal, which pays out, raises the
 * level, loads the next row and raises the events. Many steps are virtual, so subclasses take part
 * even during Awake.
 */
#include "camp/buildings/BuildingController.h"

#include <algorithm>

#include "camp/CampFeedback.h"
#include "camp/buildings/BuildingRewards.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/localization/LocalizationService.h"
#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "core/session/PlayerData.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Clock.h"
#include "fx/audio/AudioController.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "world/camera/CameraHighlightController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
engine::Vector3 Down(float distance) { return engine::Vector3::down() * distance; }

// Builds a new list object on each call, so two buildings on the same row do not share one.
OrderListPtr FreshOrder(const BuildingUpgradeData& row) { return std::make_shared<OrderList>(row.CopyOrders()); }
} // namespace

// ---- saved state ----

void BuildingController::SetIsUpgradeOngoing(bool ongoing) {
    // The member changes even without a persistent id; only the write to the database is skipped.
    _isUpgradeOngoing = ongoing;
    if (HasSavedId()) Database::Instance().SetData(UpgradeOngoingKey(), ongoing, true);
}

void BuildingController::SetUpgradeEndTime(const engine::DateTime& end) {
    _upgradeEndTime = end;
    if (HasSavedId()) Database::Instance().SetData(UpgradeEndTimeKey(), end, true);
}

// ---- lifecycle ----

void BuildingController::Awake() {
    OrderController::Awake();
    LocalizationService::onLanguageChange->Add(this, &BuildingController::OnLanguageChange);
    // The order matters from here on: the unlock reads the row and level loaded now, and a resumed
    // construction comes last because it hides looks that UpdateLevelUnlock has just switched on.
    LoadSavedData();
    if (OrderBox) OrderBox->Init(*this);
    UpdateLevelUnlock();
    LoadOngoingUpgradeIfAny();
}

void BuildingController::Start() {
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &BuildingController::OnLevelUp);
    subscribedLevelUp_ = true;
}

void BuildingController::OnDestroy() {
    LocalizationService::onLanguageChange->Remove(this, &BuildingController::OnLanguageChange);
    // OnDestroy can come before Start has run, hence the flag. HasInstance is asked first so that
    // Instance() is not called on a controller that is already gone.
    if (subscribedLevelUp_ && PlayerLevelXPController::HasInstance()) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &BuildingController::OnLevelUp);
    }
    countdown_.Kill();
}

void BuildingController::LoadSavedData() {
    // A loaded row doubles as the "already loaded" mark. After ForceLoadSaveData has found a row,
    // the call from Awake returns here and leaves level and order as they are.
    if (CurrentBuildingUpgradeData != nullptr) return;
    if (HasSavedId()) {
        Database& db = Database::Instance();
        level = db.GetData(LevelKey(), int32_t{0});
        // From 0 to one past the last row (built out); a damaged or edited save is brought back.
        const auto& levels = DataLoader::Instance().GetBuildingUpgradeData(Id);
        // With a last row for level 4 the permitted range is 0 to 5, where 5 means built out. A
        // value that had to be corrected is written back at once.
        if (!levels.empty() && ClampSaved(LevelKey(), level, 0, levels.back().level + 1))
            db.SetData(LevelKey(), level, true);
        _isUpgradeOngoing = db.GetData(UpgradeOngoingKey(), false);
        _upgradeEndTime = db.GetData(UpgradeEndTimeKey(), engine::DateTime());
    }
    const DataLoader& data = DataLoader::Instance();
    // Max level and the current row come from two separate lookups, so a building at max level may
    // still hold a row. Code that needs to know whether it is built out must ask isMaxLevel, not
    // test the row for null.
    isMaxLevel = data.GetBuildingUpgradeData(Id, level, false) == nullptr;
    CurrentBuildingUpgradeData = data.GetBuildingUpgradeData(Id, level, true);
    if (CurrentBuildingUpgradeData != nullptr) {
        const BuildingUpgradeData& row = *CurrentBuildingUpgradeData;
        InitOrder(FreshOrder(row), OrderUnlockLevelOf(row), level, row.name);
    }
    // Taken from the loaded state so that the first UpdateLevelUnlock does not send the camera to
    // a building that was unlocked in an earlier session. Only a later change from locked to
    // unlocked does.
    wasUnlocked = IsBuildingUnlocked();
}

void BuildingController::ForceLoadSaveData() {
    if (CurrentBuildingUpgradeData != nullptr) return;
    InitOrderController();
    LoadSavedData();
}

void BuildingController::LoadOngoingUpgradeIfAny() {
    if (_isUpgradeOngoing) {
        // The flag also stays set for a construction that is finished but not collected;
        // UpgradeAnimation tells the two apart by the remaining time.
        UpgradeAnimation(false);
    } else if (IsOrderFull()) {
        // A full order saved before its construction started starts now.
        StartUpgrade();
        UpgradeAnimation(true);
    }
}

// ---- unlock and looks ----

int32_t BuildingController::GetBuildingUnlockLevel() const {
    // A sheet level of 5 with an added 2 unlocks at 7. Without a row the -1 lets any player level
    // of 0 or more pass.
    return CurrentBuildingUpgradeData ? CurrentBuildingUpgradeData->unlockLevel + AddedUnlockLevel : -1;
}

int32_t BuildingController::GetLevelCheck() const { return PlayerLevelXPController::Instance().level(); }

bool BuildingController::IsLockedOrAnimating() const {
    // The qualified call runs the base class's own test. A plain IsHidden() would go to the
    // override, which calls this method again without end.
    return isAnimating || OrderController::IsHidden() || !IsBuildingUnlocked();
}

bool BuildingController::IsHidden() const { return isMaxLevel || IsLockedOrAnimating(); }

void BuildingController::OnLevelUp() { UpdateLevelUnlock(); }

void BuildingController::OnLanguageChange() {
    if (OrderBox) OrderBox->Refresh();
}

void BuildingController::RefreshBox(bool unlocked) {
    if (!OrderBox) return;
    if (unlocked) {
        OrderBox->Refresh();
        OrderBox->ShowContextUI();
    }
    engine::GameObject* box = OrderBox->gameObject();
    const bool active = unlocked && !isMaxLevel;
    if (box->activeSelf() != active) box->SetActive(active);
}

void BuildingController::UpdateLevelUnlock() {
    const bool unlocked = IsBuildingUnlocked();
    RefreshBox(unlocked);
    UpdateLevelRenders();
    if (unlocked && !wasUnlocked) {
        // Set even when there is no camera controller, so the highlight is tried once per unlock
        // and not repeated at each later level-up.
        wasUnlocked = true;
        if (CameraHighlightController* highlight = CameraHighlightController::Instance()) {
            highlight->Highlight(this, 1.0f);
        }
    }
}

engine::GameObject* BuildingController::LookAt(int32_t index) const {
    // Callers pass min(level, looks - 1), which is -1 when the list is empty; the range test turns
    // that into null.
    if (index < 0 || index >= static_cast<int32_t>(LevelRenders.size())) return nullptr;
    return LevelRenders[static_cast<size_t>(index)].Get();
}

void BuildingController::UpdateLevelRenders() {
    const bool unlocked = IsBuildingUnlocked();
    const int32_t looks = static_cast<int32_t>(LevelRenders.size());
    for (int32_t i = 0; i < looks; ++i) {
        engine::GameObject* look = LookAt(i);
        if (look == nullptr) continue;
        // At level 2, unlocked and below max, the progressive mode shows looks 1 and 2, while the
        // other mode shows look 2 alone. Look 0 follows the second rule in both modes, so it shows
        // only at level 0.
        const bool active = (ProgressiveUnlockRenders && i > 0) ? (isMaxLevel || (unlocked && level >= i))
                                                                 : (!isMaxLevel && unlocked && i == level);
        look->SetActive(active);
    }
    // Levels beyond the list keep the last look. With 3 looks at level 5 the loop matches none and
    // turns all off, then look 2 is switched on again.
    if (!ProgressiveUnlockRenders && looks > 0 && (level >= looks || isMaxLevel)) {
        if (engine::GameObject* last = LookAt(looks - 1)) last->SetActive(true);
    }
}

void BuildingController::Highlight() {
    AudioController::TryPlay2D(GameConfig::Current().HighlightSFX, true);
    camp::Haptic(platform::HapticStrength::Medium);
}

// ---- construction ----

void BuildingController::CheckOrderCompletion() {
    if (IsOrderFull() && CanInteract()) {
        // StartUpgrade has to come first, because UpgradeAnimation works out the remaining time
        // from the end time it sets.
        StartUpgrade();
        UpgradeAnimation(true);
    }
}

void BuildingController::StartUpgrade() {
    SetUpgradeEndTime(engine::Clock::Now().AddSeconds(GetTotalUpgradeTime()));
    SetIsUpgradeOngoing(true);
    camp::Haptic(platform::HapticStrength::Heavy);
    AudioController::TryPlay2D(GameConfig::Current().ContructionSFX, true);
}

int32_t BuildingController::GetTotalUpgradeTime() const {
    return CurrentBuildingUpgradeData ? CurrentBuildingUpgradeData->upgradeTime : 0;
}

float BuildingController::GetRemainingUpgradeTime() const {
    if (_upgradeEndTime.Ticks() == 0) return 0.0f;
    const engine::DateTime now = engine::Clock::Now();
    if (_upgradeEndTime <= now) return 0.0f;
    return static_cast<float>((_upgradeEndTime - now).TotalSeconds());
}

void BuildingController::UpgradeAnimation(bool justStarted) {
    float remaining = GetRemainingUpgradeTime();
    const int32_t looks = static_cast<int32_t>(LevelRenders.size());
    // With 3 looks, level 1 moves from look 1 to look 2. Level 2 and above give look 2 for both,
    // so from and to can be the same object.
    engine::GameObject* from = LookAt(std::min(level, looks - 1));
    engine::GameObject* to = LookAt(std::min(level + 1, looks - 1));
    if (from != nullptr && to != nullptr) {
        if (justStarted) {
            isAnimating = true;
            // The move outlives this call by a second, so the callback holds references it can
            // test instead of raw pointers.
            engine::Ref<engine::GameObject> fromRef(from);
            engine::Ref<engine::GameObject> toRef(to);
            engine::Ref<BuildingController> self(this);
            engine::Tweens::LocalMove(*from->transform(), from->transform()->localPosition() + Down(kLookTravel),
                                      kLookSeconds)
                .OnComplete([fromRef, toRef, self] {
                    // When old and new look are the same object it stays active, since the level
                    // gain will raise it again.
                    if (fromRef && fromRef != toRef) fromRef->SetActive(false);
                    if (self) self->isAnimating = false;
                });
        } else {
            // A resumed construction has no change to show, so both looks go off at once.
            from->SetActive(false);
            to->SetActive(false);
        }
    }
    if (OrderBox) OrderBox->Refresh();
    engine::Destroy(upgradeEffectSmoke);
    engine::Destroy(upgradeEffectScaffolding);
    // A construction of one second or less has no timer and no collecting: the level gain runs
    // inside this call. The call is virtual, so a subclass's additions run too.
    if (GetTotalUpgradeTime() <= 1) {
        CompleteUpgradeInternal();
        return;
    }
    // Anything up to one second counts as over. An expired construction has 0 left, is raised to 1
    // and goes straight to the finished state, as does one with 0.6 left; one with 30 left gets a
    // countdown.
    remaining = std::max(remaining, 1.0f);
    if (remaining <= 1.0f) {
        OnConstructionFinished();
        return;
    }
    const GameConfig& config = GameConfig::Current();
    const engine::Vector3 here = transform()->position();
    upgradeEffectSmoke = camp::SpawnEffect(config.BuildingSmokeVFX, here);
    upgradeEffectScaffolding = camp::SpawnEffect(config.BuildingConstructionVFX, here);
    if (engine::GameObject* scaffolding = upgradeEffectScaffolding.Get()) {
        engine::Transform& t = *scaffolding->transform();
        t.SetParent(transform(), true);
        t.SetLocalRotation(engine::Quaternion::identity());
        t.SetLocalPosition(Down(kLookTravel));
        // A new construction waits one second for the old look to sink before the scaffolding
        // rises; a resumed one has nothing to wait for.
        engine::Tweens::LocalMove(t, engine::Vector3::zero(), kLookSeconds).SetDelay(justStarted ? kLookSeconds : 0.0f);
    }
    // The countdown runs on the scaffolding when there is one, else on the building; each
    // step also reads the wall clock, so time spent away finishes it at once.
    engine::Ref<BuildingController> self(this);
    countdown_.Kill();
    // Runs from the remaining seconds to 0 over that same time, so the value is the seconds left.
    // The countdown before it is killed first, so that two never run together.
    countdown_ = engine::Tweens::Value(remaining, 0.0f, remaining, [self](float value) {
        if (!self) return;
        if (value <= 0.0f || self->upgradeEndTime() <= engine::Clock::Now()) {
            // Killed before finishing, so a further step cannot finish the construction a second
            // time.
            self->countdown_.Kill();
            self->OnConstructionFinished();
        }
    });
    // The target ties the countdown to an object, so that the KillTweensOf calls made on a level
    // gain can reach it.
    if (upgradeEffectScaffolding) {
        countdown_.SetTarget(upgradeEffectScaffolding);
    } else {
        countdown_.SetTarget(self);
    }
}

void BuildingController::OnConstructionFinished() {
    // The level and the saved flag are left alone here. A game closed before collecting therefore
    // comes back to this state through UpgradeAnimation.
    SetHighlightState(true);
    engine::Destroy(upgradeEffectScaffolding);
    engine::Destroy(upgradeEffectSmoke);
    // The "done" effect takes over the scaffolding's reference, so the level gain sinks and
    // destroys it by the same code.
    upgradeEffectScaffolding = camp::SpawnEffect(GameConfig::Current().BuildingConstructionDoneVFX,
                                                 transform()->position());
    if (engine::GameObject* done = upgradeEffectScaffolding.Get()) {
        done->transform()->SetParent(transform(), true);
        done->transform()->SetLocalRotation(engine::Quaternion::identity());
        if (auto* flasher = done->GetComponentInChildren<ToonMaterialFlasher>(true)) flasher->Flash(0.0f);
    }
}

void BuildingController::CompleteConstruction() {
    SetHighlightState(false);
    CompleteUpgradeInternal();
}

void BuildingController::ForceCompleteUpgrade() {
    if (IsUnlocked() && IsBuildingUnlocked()) CompleteUpgradeInternal();
}

// ---- level gain ----

void BuildingController::CompleteUpgradeInternal() {
    // A return here leaves the level unchanged, and the overrides in subclasses compare the level
    // before and after to notice it.
    if (!IsAlive() || isMaxLevel || !HasSavedId()) return;
    countdown_.Kill();
    // Must run before the level is raised, because it picks the look at level + 1. From level 0 it
    // raises look 1; after the increment it would take look 2.
    CompleteUpgradeInternalVFX();
    SetIsUpgradeOngoing(false);
    TaskController::Instance().Track(TaskType::UpgradeBuilding, 1, std::nullopt);

    if (CurrentBuildingUpgradeData != nullptr) {
        // The rewards belong to the level being completed, so they are granted before level and
        // row move on.
        const BuildingUpgradeData finished = *CurrentBuildingUpgradeData;
        GrantLevelRewards(finished);
    }

    ++level;
    Database::Instance().SetData(LevelKey(), level, true);
    const DataLoader& data = DataLoader::Instance();
    CurrentBuildingUpgradeData = data.GetBuildingUpgradeData(Id, level, true);
    if (CurrentBuildingUpgradeData != nullptr) {
        const BuildingUpgradeData& row = *CurrentBuildingUpgradeData;
        OverrideOrder(FreshOrder(row), OrderUnlockLevelOf(row), level);
    }
    isMaxLevel = data.GetBuildingUpgradeData(Id, level, false) == nullptr;
    PlayerData::Save();

    if (OrderBox) {
        OrderBox->Refresh();
        OrderBox->ShowContextUI();
        engine::GameObject* box = OrderBox->gameObject();
        if (box->activeSelf() != !isMaxLevel) box->SetActive(!isMaxLevel);
    }
    UpdateLevelRenders();
    // The events come last, so listeners see the new level, row, order and looks.
    onUpgrade.Invoke(*this);
    staticOnUpgrade->Invoke(*this);
}

void BuildingController::GrantLevelRewards(const BuildingUpgradeData& finished) {
    const engine::Vector3 from = OrderBox ? OrderBox->transform()->position() : transform()->position();
    if (finished.xp > 0) {
        camp::BurstExperience(from);
        PlayerLevelXPController::Instance().AddXP(finished.xp);
    }
    camp::GiveBattlePassPoint(from);
    for (const RewardMap& reward : finished.rewards) camp::GiveReward(reward, from);
}

void BuildingController::CompleteUpgradeInternalVFX() {
    const GameConfig& config = GameConfig::Current();
    engine::GameObject* smoke = upgradeEffectSmoke.Get();
    // A level gain without a running construction has no smoke yet, so a short-lived one is made.
    if (smoke == nullptr) smoke = camp::SpawnEffect(config.BuildingSmokeVFX, transform()->position());
    if (smoke != nullptr) engine::Destroy(smoke, kLookSeconds);
    // Once its destruction is scheduled the effect is let go, so the next construction starts with
    // an empty reference.
    upgradeEffectSmoke.Reset();
    if (engine::GameObject* scaffolding = upgradeEffectScaffolding.Get()) {
        // The scaffolding may still be rising or carry the countdown; both must stop before it
        // sinks. The sinking and the delayed destruction each take one second.
        engine::Tweens::KillTweensOf(scaffolding->transform());
        engine::Tweens::KillTweensOf(scaffolding);
        engine::Tweens::LocalMove(*scaffolding->transform(), Down(kLookTravel), kLookSeconds);
        engine::Destroy(scaffolding, kLookSeconds);
    }
    upgradeEffectScaffolding.Reset();
    AudioController::TryPlay2D(config.HighlightSFX, true);
    engine::Tweens::KillTweensOf(transform());
    engine::Tweens::KillTweensOf(this);

    const int32_t looks = static_cast<int32_t>(LevelRenders.size());
    if (engine::GameObject* to = LookAt(std::min(level + 1, looks - 1))) {
        to->SetActive(true);
        engine::Transform& t = *to->transform();
        const engine::Vector3 rest = t.localPosition();
        t.SetLocalPosition(rest + Down(kLookTravel));
        isAnimating = true;
        engine::Ref<BuildingController> self(this);
        // The goal is local height 0, not the height found, because a look that serves both levels
        // may have sunk already. Found at -15, it is placed at -30 and still ends at 0.
        engine::Tweens::LocalMove(t, {rest.x, 0.0f, rest.z}, kLookSeconds).OnComplete([self] {
            if (self) self->isAnimating = false;
        });
    }
}

STONECLAW_COMPONENT_BASE(BuildingController, OrderController, FIELD(Id), FIELD(OrderBox), FIELD(AddedUnlockLevel),
                         FIELD(LevelRenders), FIELD(ProgressiveUnlockRenders));

} // namespace game
