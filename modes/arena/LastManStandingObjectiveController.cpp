/*
 * Turns deaths into a match result. Bots come in through AddEnemy, then Init makes the match live;
 * from there the HP delegates drive it. A bot's death shrinks enemies_ and an empty list leads to
 * WinMatch, while the player's death leads to LoseMatch. isActive_ lets only the first of those
 * outcomes count until a revive arms it again. The placement is left in the scene cache.
 */
#include "modes/arena/LastManStandingObjectiveController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "modes/arena/ArenaTravel.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/modes/ArenaOverlays.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
constexpr const char* kCampScene = "Game_Scene";
constexpr const char* kPowerGainWidget = "power_gain_context_ui";

} // namespace

void LastManStandingObjectiveController::AddEnemy(MultiplayerBotStatController* enemy) {
    if (enemy == nullptr) return;
    for (const auto& known : enemies_)
        if (known.Get() == enemy) return;
    enemies_.emplace_back(enemy);
    if (HPController* hp = enemy->GetComponent<HPController>())
        hp->onDeathDelegate.Add(this, &LastManStandingObjectiveController::OnEnemyDeath);
}

void LastManStandingObjectiveController::Init() {
    isActive_ = true;
    if (PlayerController* player = PlayerController::Instance()) {
        playerHP_ = player->GetComponent<HPController>();
        if (playerHP_) {
            playerHP_->onDeathDelegate.Add(this, &LastManStandingObjectiveController::OnPlayerDeath);
            playerHP_->onReviveDelegate.Add(this, &LastManStandingObjectiveController::OnPlayerRevive);
        }
    }
    // A snapshot, so it must follow the last AddEnemy; CurrentEnemies goes on shrinking.
    totalEnemies_ = CurrentEnemies();
    SceneCache::Instance().ActiveMultiplayer = std::make_shared<ActiveMultiplayerData>();
}

void LastManStandingObjectiveController::OnEnemyDeath(HPController& hpController, engine::GameObject* killer,
                                                      bool fromDestroy) {
    if (fromDestroy) return;
    auto* bot = hpController.GetComponent<MultiplayerBotStatController>();
    auto it = std::find_if(enemies_.begin(), enemies_.end(), [bot](const auto& e) { return e.Get() == bot; });
    // The null test is needed besides the search, as a null bot could match a reference whose bot
    // has gone. A bot already erased is not found, so a repeated death changes nothing.
    if (bot == nullptr || it == enemies_.end()) return;
    PlayerStatController* stats = killer ? killer->GetComponent<PlayerStatController>() : nullptr;
    if (stats != nullptr && stats->CanCollectPower) {
        // The text shows the measured gain, so a level rising from 12 to 17 reads +5.
        const int32_t before = stats->PowerLevel;
        stats->AddPowerFromKills(bot->PowerFromKills + GameConfig::Current().PowerLevelFromPlayerKills);
        Utils::DisplayFloatingText("+" + std::to_string(stats->PowerLevel - before), killer->transform()->position(),
                                   kPowerGainWidget, true);
    }
    // Erased before the event, so listeners already see the reduced count; the win test below
    // relies on it too.
    enemies_.erase(it);
    OnParticipantEliminated.Invoke(hpController.gameObject(), killer);
    if (enemies_.empty()) WinMatch();
}

void LastManStandingObjectiveController::OnPlayerDeath(HPController& hpController, engine::GameObject* killer,
                                                       bool fromDestroy) {
    if (fromDestroy) return;
    OnParticipantEliminated.Invoke(hpController.gameObject(), killer);
    LoseMatch();
}

void LastManStandingObjectiveController::OnPlayerRevive(HPController& hpController) {
    (void)hpController;
    isActive_ = true;
    // The last bot may have fallen while the player was down, when WinMatch did nothing because
    // isActive_ was false. No further bot death would come to trigger the win.
    if (enemies_.empty()) WinMatch();
}

void LastManStandingObjectiveController::LoseMatch() {
    if (!isActive_) return;
    isActive_ = false;
    // The bots still standing rank ahead: with 3 left the player is 4th.
    if (auto& result = SceneCache::Instance().ActiveMultiplayer) result->PlayerRank = CurrentEnemies() + 1;
}

void LastManStandingObjectiveController::WinMatch() {
    if (!isActive_) return;
    isActive_ = false;
    // Bound by reference, so a result made here lands in the scene cache itself.
    auto& result = SceneCache::Instance().ActiveMultiplayer;
    if (!result) result = std::make_shared<ActiveMultiplayerData>();
    result->PlayerRank = 1;
    DisplayLastManStandingWinOverlay();
    engine::Ref<LastManStandingObjectiveController> self(this);
    engine::Tweens::DelayedCall(LastManStandingWinOverlayDuration(), [self] {
        if (self) self->LoadMapScene();
    }).SetTarget(this);
}

void LastManStandingObjectiveController::LoadMapScene() {
    // The fade and load start only once, even if a revive arms a finished match again.
    if (leaving_) return;
    leaving_ = true;
    ArenaTravel::FadeSaveAndLoad(kCampScene, "loading");
}

void LastManStandingObjectiveController::OnDestroy() {
    // The delegates were given a pointer to this controller, so the bots still listed and the
    // player must drop it before it goes.
    for (const auto& enemy : enemies_)
        if (enemy)
            if (HPController* hp = enemy->GetComponent<HPController>())
                hp->onDeathDelegate.Remove(this, &LastManStandingObjectiveController::OnEnemyDeath);
    if (playerHP_) {
        playerHP_->onDeathDelegate.Remove(this, &LastManStandingObjectiveController::OnPlayerDeath);
        playerHP_->onReviveDelegate.Remove(this, &LastManStandingObjectiveController::OnPlayerRevive);
    }
}

STONECLAW_COMPONENT(LastManStandingObjectiveController);

} // namespace game
