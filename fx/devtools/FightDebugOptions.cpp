/*
 * Lets the console kill a chosen number of enemies around the player. SetKill checks the typed
 * text, calls KillNearest and stores the outcome in KillText, which the property's getter then
 * shows. KillNearest can also be called by itself and then returns 0 when there is no player.
 */
#include "fx/devtools/FightDebugOptions.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/ProcessLocal.h"
#include "engine/object/Find.h"
#include "platform/Platform.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"

namespace game::FightDebugOptions {

namespace {
std::string& KillText() {
    static ProcessLocal<std::string> text{"FightDebugOptions::kill"};
    return *text;
}

bool SetKill(const std::string& value, std::string& error) {
    int count = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, count);
    // from_chars stops at the first character that does not fit, so "3x" parses as 3 and only the
    // end check rejects it. Empty or overflowing text comes back as an error code.
    if (ec != std::errc() || ptr != end || count < 1) {
        error = "kill takes N: how many living enemies fall (a whole number from 1)";
        return false;
    }
    if (PlayerController::Instance() == nullptr) {
        error = "kill: there is no player";
        return false;
    }
    const int killed = KillNearest(count);
    KillText() = std::to_string(killed) + " killed";
    return true;
}
} // namespace

int KillNearest(int count) {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return 0;
    const engine::Vector3 at = player->transform()->position();
    std::vector<HPController*> living;
    for (NPCEnemyController* enemy : engine::FindObjectsOfType<NPCEnemyController>()) {
        // A disabled enemy is a picture (a portrait), not a fighter.
        HPController* hp = enemy->enabled() ? enemy->GetHPController() : nullptr;
        if (hp != nullptr && !hp->IsDead()) living.push_back(hp);
    }
    // Squared distances sort in the same order as real ones and need no square root; enemies at
    // equal distance keep the order they were found in.
    std::stable_sort(living.begin(), living.end(), [&](const HPController* a, const HPController* b) {
        return (a->transform()->position() - at).sqrMagnitude() < (b->transform()->position() - at).sqrMagnitude();
    });
    int killed = 0;
    for (HPController* hp : living) {
        if (killed >= count) break;
        // The list was gathered before the first hit, so an enemy that has died since is passed
        // over and does not use up the count.
        if (hp->IsDead()) continue;
        // The damage equals the health the enemy has left, and the player's object is passed as
        // the one who hit.
        hp->Hit(hp->GetCurrentHP(), player->gameObject());
        ++killed;
    }
    return killed;
}

void AddEntries(platform::DebugConsole& console) {
    console.AddProperty("Developer", kKill, [] { return KillText(); }, &SetKill);
}


} // namespace game::FightDebugOptions
