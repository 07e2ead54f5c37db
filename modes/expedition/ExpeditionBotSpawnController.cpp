#include "modes/expedition/ExpeditionBotSpawnController.h"

#include <algorithm>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Clock.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionDraw.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

const GameConfig* Config() {
    return StaticScriptable<GameConfig>::Instance().get();
}

int32_t UnlockLevel() {
    return Config() != nullptr ? Config()->UnlockMapSceneAt : 19;
}

size_t MaxBots() {
    return static_cast<size_t>(std::max(Config() != nullptr ? Config()->ConcurrentExpeditionCount : 5, 0));
}

} // namespace

std::shared_ptr<ExpeditionBotSpawnController::Records> ExpeditionBotSpawnController::SavedRecords() {
    auto records = Database::Instance().GetData(kActiveExpeditions, std::shared_ptr<Records>());
    if (!records) return std::make_shared<Records>();
    std::erase(*records, nullptr);
    return records;
}

std::shared_ptr<ExpeditionPinData> ExpeditionBotSpawnController::GenerateRecord(bool onboarding) {
    auto record = std::make_shared<ExpeditionPinData>();
    const GameConfig* config = Config();
    const Rarity base = ExpeditionBaseRarity(onboarding, GameUtils::GetAverageRarityMount());
    std::vector<std::string> list;
    std::string target;
    if (onboarding && config != nullptr) {
        list = config->ExpeditionOnboardingPossibleDinos;
        target = config->ExpeditionOnboardingTargetId;
    }
    ExpeditionDraw draw = DrawExpedition(base, std::move(list), std::move(target), onboarding);
    record->BaseRarity = draw.BaseRarity;
    record->TargetRarity = draw.TargetRarity;
    record->PossibleDinoIds = std::move(draw.PossibleDinoIds);
    record->TargetDinoId = std::move(draw.TargetDinoId);
    record->ExpeditionType = ExpeditionType::HuntingGround;
    record->TerrainType = static_cast<TerrainType>(engine::Random::Range(0, 8));
    record->ExpirationDate =
        engine::Clock::Now().AddSeconds(config != nullptr ? config->ExpeditionExpirationTime : 3600);
    return record;
}

void ExpeditionBotSpawnController::Awake() {
    Restore();
    TrySpawnBot();
}

void ExpeditionBotSpawnController::Restore() {
    std::shared_ptr<Records> records = SavedRecords();
    if (records->empty()) return;
    const engine::DateTime now = engine::Clock::Now();
    Records kept;
    for (const auto& record : *records) {
        if (record->Completed) {
            ExpeditionController::CompleteOnboarding();
            // The bot's own record pays: it was saved won, so a restart in between loses nothing.
            if (ExpeditionRewardPanelController* panel = ExpeditionRewardPanelController::Instance())
                panel->Display(std::make_shared<ExpeditionPinData>(*record));
            SceneCache::Instance().ActiveExpedition.reset();
            continue;
        }
        if ((record->ExpirationDate - now).TotalSeconds() <= 0) continue;
        kept.push_back(record);
    }
    for (const auto& record : kept)
        SpawnBot(record);
    SaveBots();
}

void ExpeditionBotSpawnController::TrySpawnBot() {
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) {
        if (!subscribed_)
            PlayerLevelXPController::Instance().onLevelUp.Add(this, &ExpeditionBotSpawnController::OnLevelUp);
        subscribed_ = true;
        return;
    }
    const bool onboarding = ExpeditionController::IsOnboardingActive();
    if (bots_.size() >= MaxBots() || !(onboarding || IntervalPassed())) return;
    SpawnBot(GenerateRecord(onboarding));
    SaveBots();
    *SpawnExpeditionTimer = engine::Time::realtimeSinceStartup();
}

bool ExpeditionBotSpawnController::IntervalPassed() const {
    const float last = *SpawnExpeditionTimer;
    const float interval = Config() != nullptr ? static_cast<float>(Config()->ExpeditionSpawnTimer) : 300.0f;
    return last < 0.0f || engine::Time::realtimeSinceStartup() - last >= interval;
}

int ExpeditionBotSpawnController::FreeSpawnPoint() const {
    std::vector<int> free;
    for (size_t i = 0; i < SpawnPoints.size(); ++i) {
        if (!SpawnPoints[i]) continue;
        const bool taken = std::any_of(bots_.begin(), bots_.end(), [&](const auto& bot) {
            return bot && bot->SpawnPoint() == SpawnPoints[i].Get();
        });
        if (!taken) free.push_back(static_cast<int>(i));
    }
    return free.empty() ? -1 : free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

bool ExpeditionBotSpawnController::SpawnBot(const std::shared_ptr<ExpeditionPinData>& record) {
    int index = record->SpawnPointIndex;
    if (index < 0 || index >= static_cast<int>(SpawnPoints.size()) || !SpawnPoints[index])
        index = FreeSpawnPoint();
    if (index < 0) return false;
    record->SpawnPointIndex = index;
    const GameConfig* config = Config();
    if (config == nullptr || config->ExpeditionBotController.empty()) return false;
    const engine::Vector3 at = SpawnPoints[index]->transform()->position();
    engine::Vector3 toOrigin = -at;
    toOrigin.y = 0.0f;
    const engine::Quaternion facing = toOrigin.sqrMagnitude() > 0.0f
                                          ? engine::Quaternion::LookRotation(toOrigin)
                                          : engine::Quaternion::identity();
    const std::string* templateId = PrefabConfig::FindPrefab(config->ExpeditionBotController);
    if (templateId == nullptr) return false; // logged by the lookup
    engine::GameObject* bot = engine::Prefabs::Instantiate(*templateId, at, facing);
    auto* stats = bot != nullptr ? bot->GetComponent<ExpeditionBotStatController>() : nullptr;
    if (stats == nullptr) {
        engine::Debug::LogError("the expedition bot template \"" + config->ExpeditionBotController +
                                "\" carries no ExpeditionBotStatController");
        if (bot != nullptr) engine::Destroy(bot);
        return false;
    }
    stats->LoadExpeditionPinData(record, SpawnPoints[index].Get());
    bots_.emplace_back(stats);
    return true;
}

void ExpeditionBotSpawnController::SaveBots() {
    auto records = std::make_shared<Records>();
    for (const auto& bot : bots_)
        if (bot && bot->ExpeditionPinData()) records->push_back(bot->ExpeditionPinData());
    Database::Instance().SetData(kActiveExpeditions, records, true);
}

void ExpeditionBotSpawnController::Update() {
    const engine::DateTime now = engine::Clock::Now();
    bool changed = false;
    for (size_t i = 0; i < bots_.size();) {
        ExpeditionBotStatController* bot = bots_[i].Get();
        const bool expired = bot == nullptr || !bot->ExpeditionPinData() ||
                             (bot->ExpeditionPinData()->ExpirationDate - now).TotalSeconds() <= 0;
        if (expired &&
            (bot == nullptr || (!bot->IsPlayerInside() && !Utils::IsVisible(bot->transform()->position())))) {
            if (bot != nullptr) engine::Destroy(bot->gameObject());
            bots_.erase(bots_.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            continue;
        }
        ++i;
    }
    if (changed) SaveBots();
    if (PlayerLevelXPController::Instance().level() >= UnlockLevel() && IntervalPassed()) TrySpawnBot();
}

void ExpeditionBotSpawnController::OnLevelUp() {
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &ExpeditionBotSpawnController::OnLevelUp);
    subscribed_ = false;
    TrySpawnBot();
    if (ExpeditionController::IsOnboardingActive())
        SceneAttachment::AttachCoroutine(Introduce(engine::Ref<ExpeditionBotSpawnController>(this)));
}

engine::Routine ExpeditionBotSpawnController::Introduce(engine::Ref<ExpeditionBotSpawnController> self) {
    co_await engine::Wait::While([] {
        const CameraHighlightController* highlight = CameraHighlightController::Instance();
        return (highlight != nullptr && highlight->IsAnimating()) ||
               CircleLandController::IsCircleAnimating();
    });
    if (!self || self->bots_.empty() || !self->bots_.front()) co_return;
    engine::GameObject* first = self->bots_.front()->gameObject();
    if (CameraHighlightController* highlight = CameraHighlightController::Instance())
        highlight->Highlight(first, 1.0f);
    if (DialogPanelController* dialog = DialogPanelController::Instance();
        dialog && !self->OnboardingDialog.empty())
        dialog->PlayDialog(self->OnboardingDialog);
    TutorialObjectIndicatorController::Point(first);
}

void ExpeditionBotSpawnController::OnDestroy() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &ExpeditionBotSpawnController::OnLevelUp);
}

STONECLAW_COMPONENT(ExpeditionBotSpawnController, FIELD(SpawnPoints), FIELD(OnboardingDialog));

} // namespace game
