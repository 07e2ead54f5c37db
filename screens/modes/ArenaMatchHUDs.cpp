/*
 * Turns match events and fighters' power into two sets of text rows. The feed is driven by events:
 * an elimination takes a pooled row or makes one, Setup starts its tweens, and their completion
 * callback returns the row to the pool. The ranking is polled: each frame it gathers the fighters,
 * sorts them and writes them into the rows it was given.
 */
#include "screens/modes/ArenaMatchHUDs.h"

#include <algorithm>

#include "core/data/DataLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

std::string ArenaPlayerDisplayName() {
    return "<color=#50BC31>" + DataLoader::Instance().GetLocalized("UI.Label.You") + "</color>";
}

// ---- a feed row ----

void LastManStandingEliminationComponent::Awake() {
    // The assigned group wins, then one already on the object, then a new one. Setup reads fade_,
    // so this has to run before it.
    fade_ = FadeGroup;
    if (!fade_) {
        auto* group = GetComponent<engine::CanvasGroup>();
        fade_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

std::string LastManStandingEliminationComponent::GetName(engine::GameObject* participant) {
    if (participant == nullptr) return "???";
    const PlayerController* player = PlayerController::Instance();
    // The player is recognised by object identity before the bot lookup.
    if (player != nullptr && player->gameObject() == participant) return ArenaPlayerDisplayName();
    if (const auto* bot = participant->GetComponent<MultiplayerBotStatController>())
        return bot->MultiplayerBotData().Name;
    return "???";
}

void LastManStandingEliminationComponent::Setup(engine::GameObject* victim, engine::GameObject* killer,
                                                std::function<void()> onComplete) {
    if (KillerName) KillerName->SetText(GetName(killer));
    if (VictimName) VictimName->SetText(GetName(victim));
    // A reused row starts over.
    engine::Tweens::KillTweensOf(gameObject());
    // Starts from nothing, since a reused row still has the full scale of its last showing.
    transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    // Both tweens are targeted at the game object, so the single kill above finds the pop as well
    // as the fade.
    engine::Tweens::Scale(*transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetTarget(gameObject());
    engine::Ref<engine::CanvasGroup> group = fade_;
    // With nothing to fade, the row completes at once, so it still gets back to the pool.
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    // The last fade left a reused row at alpha 0.
    group->SetAlpha(1.0f);
    // The delay runs from this call and so includes the pop: popped in by 0.2 s, fading from 2.0
    // s, complete at 3.0 s. The lambdas hold a Ref and test it, as the group may be destroyed
    // before then.
    engine::Tweens::Fade([group] { return group ? group->alpha() : 0.0f; },
                         [group](float a) {
                             if (group) group->SetAlpha(a);
                         },
                         0.0f, kFadeSeconds)
        .SetDelay(kHoldSeconds)
        .SetTarget(gameObject())
        .OnComplete(std::move(onComplete));
}

// ---- the feed ----

void LastManStandingEliminationHUD::Start() { Update(); }

void LastManStandingEliminationHUD::Update() {
    // Repeated every frame with the same handler, so Bind has to tolerate being called again;
    // Start calls it once early through Update.
    match_.Bind(this, &LastManStandingEliminationHUD::OnParticipantEliminated);
}

void LastManStandingEliminationHUD::OnDestroy() {
    match_.Unbind(this, &LastManStandingEliminationHUD::OnParticipantEliminated);
}

void LastManStandingEliminationHUD::OnParticipantEliminated(engine::GameObject* victim, engine::GameObject* killer) {
    LastManStandingEliminationComponent* row = nullptr;
    // Takes the row that has waited longest. Entries whose row has since been destroyed come out
    // null and are dropped on the way.
    while (!pool_.empty() && row == nullptr) {
        row = pool_.front().Get();
        pool_.erase(pool_.begin());
    }
    if (row != nullptr) {
        // Moves a reused row to the end of the layout, so the newest knock-out comes last, as a
        // newly made row does.
        row->transform()->SetAsLastSibling();
        row->gameObject()->SetActive(true);
    } else {
        engine::GameObject* made = engine::Prefabs::Instantiate(ComponentPrefab, LayoutParent.Get());
        row = made ? made->GetComponent<LastManStandingEliminationComponent>() : nullptr;
        if (row == nullptr) return;
        ++made_;
    }
    engine::Ref<LastManStandingEliminationHUD> self(this);
    engine::Ref<LastManStandingEliminationComponent> rowRef(row);
    // The callback fires seconds later, when the feed or the row may be gone; the Refs then make
    // it do nothing.
    row->Setup(victim, killer, [self, rowRef] {
        if (self && rowRef) self->ReturnToPool(rowRef.Get());
    });
}

void LastManStandingEliminationHUD::ReturnToPool(LastManStandingEliminationComponent* component) {
    if (component == nullptr) return;
    // Return a row once per showing: a second entry would hand the same row to two knock-outs.
    pool_.emplace_back(component);
    component->gameObject()->SetActive(false);
}

// ---- the ranking ----

void LastManStandingLeaderboardComponent::Refresh(const std::string& name, int32_t power) {
    // Called every frame: only a change is written.
    if (NameLabel && NameLabel->text() != name) NameLabel->SetText(name);
    // shownPower_ starts at -1, so a first power of 0 is still written.
    if (PowerLabel && power != shownPower_) PowerLabel->SetText(std::to_string(power));
    shownPower_ = power;
}

// Looked up once here, so the refresh each frame needs no localisation call.
void LastManStandingLeaderboardHUD::Awake() { playerName_ = ArenaPlayerDisplayName(); }

void LastManStandingLeaderboardHUD::Refresh() {
    // Clearing keeps the capacity. The raw pointers are used only within this call, as the list is
    // rebuilt on the next.
    list_.clear();
    if (const LastManStandingObjectiveController* match = LastManStandingObjectiveController::Instance())
        for (const auto& bot : match->Enemies())
            if (bot) list_.push_back(bot.Get());
    if (const PlayerController* player = PlayerController::Instance())
        if (const auto* stats = player->GetComponent<PlayerStatController>()) list_.push_back(stats);
    // Stable, so equal powers keep their order from frame to frame and rows don't flicker. The
    // player is added last and ranks below a bot of the same power: bots 30 and 50 with a player
    // at 50 give bot 50, player 50, bot 30.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const PlayerStatController* a, const PlayerStatController* b) { return a->PowerLevel > b->PowerLevel; });
    for (size_t i = 0; i < Components.size(); ++i) {
        LastManStandingLeaderboardComponent* row = Components[i].Get();
        if (row == nullptr) continue;
        // With five rows and three fighters, rows 0 to 2 are filled and rows 3 and 4 hidden.
        const bool shown = i < list_.size();
        if (row->gameObject()->activeSelf() != shown) row->gameObject()->SetActive(shown);
        if (!shown) continue;
        const PlayerStatController* entry = list_[i];
        // The list mixes bots and the player under one base type; an entry that fails this cast is
        // the player and takes the cached name.
        const auto* bot = dynamic_cast<const MultiplayerBotStatController*>(entry);
        row->Refresh(bot ? bot->MultiplayerBotData().Name : playerName_, entry->PowerLevel);
    }
}

STONECLAW_COMPONENT(LastManStandingEliminationComponent, FIELD(KillerName), FIELD(VictimName), FIELD(FadeGroup));
STONECLAW_COMPONENT(LastManStandingEliminationHUD, FIELD(ComponentPrefab), FIELD(LayoutParent));
STONECLAW_COMPONENT(LastManStandingLeaderboardComponent, FIELD(NameLabel), FIELD(PowerLabel));
STONECLAW_COMPONENT(LastManStandingLeaderboardHUD, FIELD(Components));

} // namespace game
