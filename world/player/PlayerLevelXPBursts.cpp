// The experience icon bursts toward the level badge.
#include "core/util/Utils.h"
#include "fx/audio/AudioController.h"
#include "ui/hud/PlayerLevelHUD.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
/// The badge, when the HUD exists in a loaded scene and the player can still level up.
PlayerLevelHUD* BurstTarget(const PlayerLevelXPController& levels) {
    PlayerLevelHUD* hud = PlayerLevelHUD::Instance();
    if (hud == nullptr || levels.isMax() || !hud->gameObject()->scene().isLoaded()) return nullptr;
    AudioController::TryPlay2D("success", true);
    return hud;
}
} // namespace

void PlayerLevelXPController::BurstXPIcons(const engine::Vector3& position, float AnimationTime) {
    if (PlayerLevelHUD* hud = BurstTarget(*this)) {
        Utils::BurstIcons("xp_icon", position, hud->transform(), hud->LevelIcon.Get(), kBurstIconCount, AnimationTime,
                          1.0f, "");
    }
}

void PlayerLevelXPController::BurstXPIconsFromWorld(const engine::Vector3& fromWorldPos, float AnimationTime) {
    if (PlayerLevelHUD* hud = BurstTarget(*this)) {
        Utils::BurstIconsFromWorld("xp_icon", fromWorldPos, hud->transform(), hud->LevelIcon.Get(), kBurstIconCount,
                                   AnimationTime, 1.0f, "");
    }
}

} // namespace game
